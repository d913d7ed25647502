#pragma once

#include "model/record.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace zmk {

class PreferencesStore;

ZMK_ENUM(ThemeMode, system, light, dark)

// The settings the shell itself reads: language, theme, backgrounds and time zone. They are stored
// under the keys of the full settings record, so the settings repository reads what this one wrote.
struct ShellSettings
{
    QString locale;                         // a language code; empty follows the system
    ThemeMode themeMode = ThemeMode::system;
    quint32 themeColor = 0xFF2196F3;        // ARGB seed of both themes
    std::optional<QString> backgroundImage; // "assets/images/…" (built in) or a file path
    std::optional<QString> backgroundImageDark;
    std::optional<QString> timezone; // IANA name

    ZMK_RECORD(ShellSettings, locale, themeMode, themeColor, backgroundImage, backgroundImageDark, timezone)
};

namespace settingskeys {
inline const QString locale = QStringLiteral("settings_locale");
inline const QString themeMode = QStringLiteral("settings_theme_mode");
inline const QString themeColor = QStringLiteral("settings_theme_color");
inline const QString backgroundImage = QStringLiteral("settings_background_image");
inline const QString backgroundImageDark = QStringLiteral("settings_background_image_dark");
inline const QString timezone = QStringLiteral("settings_timezone");
} // namespace settingskeys

// Reads and writes the shell's settings in the preferences store. The settings repository of the
// settings area replaces it once that exists.
class ShellSettingsRepository
{
public:
    explicit ShellSettingsRepository(PreferencesStore &store) : m_store(store) {}

    ShellSettings load() const;
    // Writes the settings and tells the listeners, so that the shell follows every change.
    void save(const ShellSettings &settings);
    PreferencesStore &store() const { return m_store; }

    using Listener = std::function<void()>;
    int addListener(Listener listener);
    void removeListener(int id);

private:
    PreferencesStore &m_store;
    int m_lastListener = 0;
    std::vector<std::pair<int, Listener>> m_listeners;
};

} // namespace zmk
