/*
 * Counts yesterday's unfinished tasks at most once per calendar day, with a stored date-time as
 * the mark of the last check.
 */
#include "task/generation/yesterday_check.h"

#include "database/app_database.h"
#include "database/dao.h"
#include "model/date_helpers.h"
#include "platform/preferences.h"

namespace zmk {

std::optional<qint64> checkYesterdayTasks(db::AppDatabase &db, PreferencesStore &preferences,
                                          const SettingsModel &settings)
{
    const DateTime now = nowInZone(settings.timezone.value_or(QString()));
    if (!settings.isAfterDayStart(now))
        return std::nullopt;
    const QString key = QString::fromLatin1(lastYesterdayTasksCheckKey);
    if (const std::optional<QString> stored = preferences.getString(key)) {
        const std::optional<DateTime> last = DateTime::tryParseIso(*stored);
        // The stored moment is moved into the current zone before the days are compared: 23:30 UTC
        // on 1 May is already 2 May at UTC+2. A text that does not parse counts as no check.
        if (last && formatLocalDate(last->inZone(now.zone())) == formatLocalDate(now))
            return std::nullopt;
    }
    const qint64 count = db.taskDao().countUnfinishedOfDay(now.addDays(-1), settings.timezone);
    preferences.setString(key, now.toIsoString());
    return count;
}

} // namespace zmk
