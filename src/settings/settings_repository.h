#pragma once

#include "model/state_notifier.h"
#include "platform/preferences.h"
#include "settings/settings_model.h"

#include <functional>
#include <optional>

namespace zmk {

// The preference keys of the settings record.
namespace settingskeys {
inline constexpr auto themeMode = "settings_theme_mode";
inline constexpr auto themeColor = "settings_theme_color";
inline constexpr auto backgroundImage = "settings_background_image";
inline constexpr auto backgroundImageDark = "settings_background_image_dark";
inline constexpr auto locale = "settings_locale";
inline constexpr auto timezone = "settings_timezone";
inline constexpr auto latitude = "settings_location_lat";
inline constexpr auto longitude = "settings_location_lng";
inline constexpr auto exportTaskMinTimeTakenMinutes = "settings_export_task_min_time_taken_minutes";
inline constexpr auto logCleanupDays = "settings_log_cleanup_days";
inline constexpr auto trashCleanupDays = "settings_trash_cleanup_days";
inline constexpr auto separator = "settings_separator";
inline constexpr auto colon = "settings_colon";
inline constexpr auto dayStartTime = "settings_day_start_time";
inline constexpr auto autoGenerateTasks = "settings_auto_generate_tasks";
inline constexpr auto timelinePosition = "settings_timeline_position";
inline constexpr auto showFreeTimeOnTimeline = "settings_show_free_time_on_timeline";
inline constexpr auto minFreeTimeMinutes = "settings_min_free_time_minutes";
} // namespace settingskeys

// Reads the stored day start text "H:M" or "H:M:S" (decimal numbers). Fewer than two parts, or an hour or minute
// that is not a number, give no value; a second that is not a number reads as 0; further parts are ignored.
std::optional<DateTime> parseDayStartText(const QString &text);

// The only reader and writer of the settings' keys in the preferences store. It holds the store and nothing else.
class SettingsRepository
{
public:
    explicit SettingsRepository(PreferencesStore &store) : m_store(store) {}

    PreferencesStore &store() const { return m_store; }

    // A fresh record from the store. A value of another kind than its key stores, or an enumeration index outside
    // its values, reads as the default: loading never fails.
    SettingsModel load() const;
    // Writes every stored field in key order (`apiVersion` is not stored). Every write is attempted; when one
    // failed, the first failure is raised after the others have ended, and the keys written stay written.
    void save(const SettingsModel &settings) const;

private:
    PreferencesStore &m_store;
};

// The current settings of a context. Every change goes through `update`, which makes the new record the state at
// once (listeners are told before the save) and then stores it; a failed save leaves the new state in memory and
// raises to the caller.
class SettingsNotifier : public StateNotifier<SettingsModel>
{
public:
    explicit SettingsNotifier(const SettingsRepository &repository)
        : StateNotifier(repository.load()), m_repository(repository)
    {}

    void update(const std::function<SettingsModel(const SettingsModel &)> &change);

private:
    const SettingsRepository &m_repository;
};

} // namespace zmk
