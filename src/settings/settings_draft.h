#pragma once

// The settings page's working copy and the rules of its fields.
//
// `SettingsDraftNotifier` holds the settings the page opened with and the working copy the user changes. Two kinds
// of field exist:
// - stored at once: language, time zone, day start time, theme mode and colour, the two backgrounds and the
//   automatic generation. Their setters change the working copy and, in the same step, hand the stored settings
//   with only that field replaced to the settings updater (the scope's `SettingsNotifier::update`); the other fields
//   pending in the working copy are not stored by that step.
// - kept for Save: the location, the task summary texts, the clean-up days and the timeline. Only these count as
//   unsaved changes (`hasChanges`), and `saveDraft` stores the whole working copy.
//
// The text rules of the page's fields (`parseRetentionDays`, `parseMinFreeTimeMinutes`, `readCoordinate`) live here
// too, so that the page and its tests share them. Everything is Qt Core.

#include "model/draft.h"
#include "settings/settings_model.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zmk {

using SettingsChange = std::function<SettingsModel(const SettingsModel &)>;
// Stores a change of the current settings: the scope's `SettingsNotifier::update`. A failed save raises.
using SettingsUpdater = std::function<void(const SettingsChange &)>;

// The largest count the clean-up days and the minimum time taken take: the span of the program's dates in days. A
// larger one cannot be computed with (a clean-up reaching back further would wrap round), so the page refuses it.
inline constexpr qint64 maxRetentionCount = 100'000'000;

// A whole number from 0 to maxRetentionCount ("0", "12"); none for an absent or empty text, a sign, a fraction,
// letters or a larger number.
std::optional<qint64> parseRetentionDays(const std::optional<QString> &text);
// Why such a text does not read: a whole number above maxRetentionCount, or anything else that is no whole number
// of at least 0. `ok` for one that reads.
enum class RetentionTextProblem { ok, notANumber, tooLarge };
RetentionTextProblem retentionTextProblem(const std::optional<QString> &text);

// The minimum free time of the timeline: a whole number from 1 to 120; none otherwise (an empty text included).
std::optional<qint64> parseMinFreeTimeMinutes(const QString &text);

// What a typed latitude or longitude does to the working copy.
struct CoordinateEntry
{
    // Whether the working copy takes `value` (false: it keeps what it holds, as for letters).
    bool changes = false;
    // The new value; none clears the field (an empty text).
    std::optional<double> value;
    // The field shows "Invalid": a text that does not read as a number, or one outside -bound..bound.
    bool invalid = false;
};

// An empty text clears the value; a decimal number is taken whether in range or not (the page's Save refuses one
// outside it); anything else leaves the value as it is. `bound` is 90 for the latitude and 180 for the longitude.
CoordinateEntry readCoordinate(const QString &text, double bound);

// The zone names of `zones` whose lower-case form contains the lower-case `search`, in the order given; every name
// for an empty search.
QStringList filterZoneNames(const QStringList &zones, const QString &search);

class SettingsDraftNotifier : public DraftNotifier<SettingsModel>
{
public:
    SettingsDraftNotifier(SettingsModel initial, SettingsUpdater updater);

    // The settings the page opened with; they never change.
    const SettingsModel &initial() const { return m_initial; }

    // Whether a field kept for Save differs between the working copy and the settings the page opened with:
    // latitude, longitude, the minimum time taken, both clean-up days, separator, colon, the timeline position, the
    // free-time switch and the minimum free time.
    bool hasChanges() const;

    // Stored at once (the updater may raise after the working copy changed).
    void setLocale(const QString &locale);
    void setTimezone(const QString &zone);
    void setDayStartTime(const DateTime &time);
    void setThemeMode(ThemeMode mode);
    void setThemeColor(quint32 argb);
    // None clears the side.
    void setBackgroundImage(const std::optional<QString> &value);
    void setBackgroundImageDark(const std::optional<QString> &value);
    void setAutoGenerateTasks(bool on);

    // The working copy only.
    void setLatitude(const std::optional<double> &value);
    void setLongitude(const std::optional<double> &value);
    // The field's text: taken when `parseRetentionDays` reads it, else nothing changes.
    void setExportTaskMinTimeTakenMinutes(const QString &text);
    // The two clean-up days: taken when `parseRetentionDays` reads the text, else nothing changes.
    void setLogCleanupDays(const QString &text);
    void setTrashCleanupDays(const QString &text);
    // An empty text makes the value absent.
    void setSeparator(const QString &text);
    void setColon(const QString &text);
    void setTimelinePosition(TimelinePosition position);
    void setShowFreeTimeOnTimeline(bool on);
    // The field's text: taken when `parseMinFreeTimeMinutes` reads it, else nothing changes.
    void setMinFreeTimeMinutes(const QString &text);

    // Stores the whole working copy, the fields stored at once included.
    void saveDraft() const;

private:
    // The working copy with `change` applied, and the stored settings with the same change.
    void applyAtOnce(const std::function<void(SettingsModel &)> &change);
    void applyToDraft(const std::function<void(SettingsModel &)> &change);

    SettingsModel m_initial;
    SettingsUpdater m_updater;
};

} // namespace zmk
