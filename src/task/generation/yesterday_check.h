#pragma once

// Once a day, after the day start, the number of yesterday's tasks left undone.

#include "settings/settings_model.h"

#include <QString>
#include <memory>
#include <optional>

namespace zmk {

class PreferencesStore;

namespace db {
class AppDatabase;
}

// The preference key that holds the date-time of the last completed check.
inline constexpr auto lastYesterdayTasksCheckKey = "last_yesterday_tasks_check_date";

// The number of yesterday's tasks that are neither done nor deleted (sub-tasks and hidden ones too),
// yesterday being the previous calendar day in the settings' zone; none when the check is not due: before
// the day start, or when it already ran on this calendar day. The time of the check is stored only after
// the count, so a failed count is tried again at the next start.
std::optional<qint64> checkYesterdayTasks(db::AppDatabase &db, PreferencesStore &preferences,
                                          const SettingsModel &settings);

// The check on one database, preferences store and settings (`checkYesterdayTasksProvider` makes it; start-up runs
// it once and hands its count to the day view).
class YesterdayTasksChecker
{
public:
    YesterdayTasksChecker(db::AppDatabase &database, std::shared_ptr<PreferencesStore> preferences,
                          SettingsModel settings)
        : m_database(database), m_preferences(std::move(preferences)), m_settings(std::move(settings))
    {}

    std::optional<qint64> checkYesterdayTasks()
    {
        return zmk::checkYesterdayTasks(m_database, *m_preferences, m_settings);
    }

private:
    db::AppDatabase &m_database;
    std::shared_ptr<PreferencesStore> m_preferences;
    SettingsModel m_settings;
};

} // namespace zmk
