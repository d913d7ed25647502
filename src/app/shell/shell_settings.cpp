/*
 * Keeps the shell's settings in the preferences store and calls the registered listeners after
 * each save. An empty background or time zone counts as unset both ways: saving removes its key,
 * and loading turns an empty string into no value.
 */
#include "app/shell/shell_settings.h"

#include "platform/preferences.h"

namespace zmk {

namespace {

std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

void writeOptional(PreferencesStore &store, const QString &key, const std::optional<QString> &value)
{
    if (value && !value->isEmpty())
        store.setString(key, *value);
    else
        store.remove(key);
}

} // namespace

ShellSettings ShellSettingsRepository::load() const
{
    ShellSettings s;
    s.backgroundImage = nonEmpty(m_store.getString(settingskeys::backgroundImage));
    s.backgroundImageDark = nonEmpty(m_store.getString(settingskeys::backgroundImageDark));
    s.timezone = nonEmpty(m_store.getString(settingskeys::timezone));
    const qint64 mode = m_store.getInt(settingskeys::themeMode).value_or(0);
    const auto modes = enumValues<ThemeMode>();
    // The mode is stored as its number and read back as an index: 2 gives dark, while -1 or 3
    // falls back to system.
    s.themeMode = mode >= 0 && mode < modes.size() ? modes[mode] : ThemeMode::system;
    s.themeColor = quint32(m_store.getInt(settingskeys::themeColor).value_or(0xFF2196F3));
    s.locale = m_store.getString(settingskeys::locale).value_or(QString());
    return s;
}

void ShellSettingsRepository::save(const ShellSettings &s)
{
    writeOptional(m_store, settingskeys::backgroundImage, s.backgroundImage);
    writeOptional(m_store, settingskeys::backgroundImageDark, s.backgroundImageDark);
    writeOptional(m_store, settingskeys::timezone, s.timezone);
    m_store.setInt(settingskeys::themeMode, qint64(s.themeMode));
    // Widened to 64 bits, so 0xFF2196F3 is stored as the positive 4280391411.
    m_store.setInt(settingskeys::themeColor, qint64(s.themeColor));
    m_store.setString(settingskeys::locale, s.locale);
    // Iterates over a copy, so a listener may add or remove listeners while it runs; one removed
    // midway is still called this round.
    const auto listeners = m_listeners;
    for (const auto &entry : listeners)
        entry.second();
}

int ShellSettingsRepository::addListener(Listener listener)
{
    // Ids start at 1 and are not reused after removal.
    m_listeners.emplace_back(++m_lastListener, std::move(listener));
    return m_lastListener;
}

void ShellSettingsRepository::removeListener(int id)
{
    std::erase_if(m_listeners, [id](const auto &entry) { return entry.first == id; });
}

} // namespace zmk
