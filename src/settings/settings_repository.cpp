/*
 * Maps the settings record to one preference key per stored field and back. Loading passes each
 * raw value through a check or a default, so a missing or unusable entry affects only its own
 * field. Saving sends the writes through a batch that remembers the first failure and raises it
 * once the grouped write has ended. The notifier starts from a loaded record and saves the state
 * after each change.
 */
#include "settings/settings_repository.h"

#include <QStringList>
#include <exception>

namespace zmk {

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// A missing or empty text is no value.
std::optional<QString> nonEmptyText(const PreferencesStore &store, const char *name)
{
    std::optional<QString> v = store.getString(key(name));
    if (v && v->isEmpty())
        return std::nullopt;
    return v;
}

// The stored number is cast straight to the enumeration, and save writes the value's own number,
// so this holds only for enumerations numbered from 0 without gaps. With three values, 2 is
// accepted, while 3 and -1 give the fallback. Renumbering an enumeration changes the meaning of
// settings already stored.
template<typename E> E enumAt(const std::optional<qint64> &index, E fallback)
{
    const qsizetype count = enumValues<E>().size();
    if (!index || *index < 0 || *index >= count)
        return fallback;
    return static_cast<E>(*index);
}

// Runs every write; the first failure is raised once all have ended.
class WriteBatch
{
public:
    explicit WriteBatch(PreferencesStore &store) : m_store(store) {}

    // No exception leaves this method, so one failing key cannot stop the writes after it. The
    // caller learns of a failure only through finish.
    template<typename F> void write(F &&f)
    {
        try {
            f(m_store);
        } catch (...) {
            if (!m_failure)
                m_failure = std::current_exception();
        }
    }
    // No value always removes the key. An empty text is removed only with removeEmpty; otherwise
    // it is stored and stays distinct from a missing key.
    void setOrRemoveText(const char *name, const std::optional<QString> &value, bool removeEmpty)
    {
        write([&](PreferencesStore &s) {
            if (!value || (removeEmpty && value->isEmpty()))
                s.remove(key(name));
            else
                s.setString(key(name), *value);
        });
    }
    void setOrRemoveDouble(const char *name, const std::optional<double> &value)
    {
        write([&](PreferencesStore &s) {
            if (value)
                s.setDouble(key(name), *value);
            else
                s.remove(key(name));
        });
    }
    void setInt(const char *name, qint64 value)
    {
        write([&](PreferencesStore &s) { s.setInt(key(name), value); });
    }
    void setBool(const char *name, bool value)
    {
        write([&](PreferencesStore &s) { s.setBool(key(name), value); });
    }
    void finish()
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    PreferencesStore &m_store;
    std::exception_ptr m_failure;
};

} // namespace

std::optional<DateTime> parseDayStartText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return std::nullopt;
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts[0].toInt(&hourOk);
    const int minute = parts[1].toInt(&minuteOk);
    if (!hourOk || !minuteOk)
        return std::nullopt;
    bool secondOk = false;
    // Both "6:30" and "6:30:x" end with second 0, because secondOk is false in either case. Ranges
    // are not checked here: "25:00" hands hour 25 to dayStartTimeOf.
    const int second = parts.size() > 2 ? parts[2].toInt(&secondOk) : 0;
    return dayStartTimeOf(hour, minute, secondOk ? second : 0);
}

SettingsModel SettingsRepository::load() const
{
    namespace k = settingskeys;
    const PreferencesStore &s = m_store;
    // The new record also supplies fallbacks: value_or(m.field) reads the field's default before
    // the assignment replaces it.
    SettingsModel m;
    m.backgroundImage = nonEmptyText(s, k::backgroundImage);
    m.backgroundImageDark = nonEmptyText(s, k::backgroundImageDark);
    m.timezone = nonEmptyText(s, k::timezone);
    m.themeMode = enumAt(s.getInt(key(k::themeMode)), ThemeMode::system);
    m.themeColor = quint32(s.getInt(key(k::themeColor)).value_or(m.themeColor));
    m.locale = s.getString(key(k::locale)).value_or(QString());
    m.latitude = s.getDouble(key(k::latitude));
    m.longitude = s.getDouble(key(k::longitude));
    m.exportTaskMinTimeTakenMinutes =
        s.getInt(key(k::exportTaskMinTimeTakenMinutes)).value_or(m.exportTaskMinTimeTakenMinutes);
    m.logCleanupDays = s.getInt(key(k::logCleanupDays)).value_or(m.logCleanupDays);
    m.trashCleanupDays = s.getInt(key(k::trashCleanupDays)).value_or(m.trashCleanupDays);
    // Unlike the texts read through nonEmptyText, an empty separator or colon is a value of its
    // own; save keeps it by passing false for removeEmpty.
    m.separator = s.getString(key(k::separator));
    m.colon = s.getString(key(k::colon));
    if (const auto text = s.getString(key(k::dayStartTime)))
        m.dayStartTime = parseDayStartText(*text);
    m.autoGenerateTasks = s.getBool(key(k::autoGenerateTasks)).value_or(true);
    m.timelinePosition = enumAt(s.getInt(key(k::timelinePosition)), TimelinePosition::none);
    m.showFreeTimeOnTimeline = s.getBool(key(k::showFreeTimeOnTimeline)).value_or(true);
    m.minFreeTimeMinutes = s.getInt(key(k::minFreeTimeMinutes)).value_or(m.minFreeTimeMinutes);
    return m;
}

void SettingsRepository::save(const SettingsModel &m) const
{
    namespace k = settingskeys;
    // Lives outside the grouped write, so a recorded failure outlasts it and can be raised
    // afterwards.
    WriteBatch batch(m_store);
    // One write of the file for the whole record.
    m_store.writeTogether([&] {
        batch.setInt(k::themeMode, qint64(m.themeMode));
        batch.setInt(k::themeColor, qint64(m.themeColor));
        batch.setOrRemoveText(k::backgroundImage, m.backgroundImage, true);
        batch.setOrRemoveText(k::backgroundImageDark, m.backgroundImageDark, true);
        batch.setOrRemoveText(k::locale, m.locale, false);
        batch.setOrRemoveText(k::timezone, m.timezone, true);
        batch.setOrRemoveDouble(k::latitude, m.latitude);
        batch.setOrRemoveDouble(k::longitude, m.longitude);
        batch.setInt(k::exportTaskMinTimeTakenMinutes, m.exportTaskMinTimeTakenMinutes);
        batch.setInt(k::logCleanupDays, m.logCleanupDays);
        batch.setInt(k::trashCleanupDays, m.trashCleanupDays);
        batch.setOrRemoveText(k::separator, m.separator, false);
        batch.setOrRemoveText(k::colon, m.colon, false);
        batch.setOrRemoveText(k::dayStartTime,
                              m.dayStartTime ? std::optional<QString>(formatHourMinute(*m.dayStartTime)) : std::nullopt,
                              false);
        batch.setBool(k::autoGenerateTasks, m.autoGenerateTasks);
        batch.setInt(k::timelinePosition, qint64(m.timelinePosition));
        batch.setBool(k::showFreeTimeOnTimeline, m.showFreeTimeOnTimeline);
        batch.setInt(k::minFreeTimeMinutes, m.minFreeTimeMinutes);
    });
    batch.finish();
}

// If the change function throws, neither the state nor the store is touched.
void SettingsNotifier::update(const std::function<SettingsModel(const SettingsModel &)> &change)
{
    setState(change(state()));
    // The state is read again because listeners have already run: if one of them made a further
    // update, its newer record is saved here, not the older one.
    m_repository.save(state());
}

} // namespace zmk
