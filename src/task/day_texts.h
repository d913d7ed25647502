#pragma once

// The texts of a run of days, as the journal shows them day by day and copies a chosen range: each day's stored
// tasks as one summary text (task/day_summary.h), read through the day lists (task/day_tasks.h) in the settings'
// zone, and the export text that joins the days of a range under their dates.

#include "database/app_database.h"
#include "model/date_time.h"
#include "model/search_model.h"
#include "platform/logger.h"
#include "settings/settings_model.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <optional>

namespace zmk {

// The day texts of one database under one settings record.
class TaskTextExporter
{
public:
    // The logger (not owned, may be none) hears of task dates that are no dates.
    TaskTextExporter(db::AppDatabase &db, SettingsModel settings, Logger *logger = nullptr);

    // For each day from `from` up to, not including, `to` on which a stored task that is not deleted falls (in the
    // settings' zone): the summary text of the day's stored tasks, nested, timed and narrowed by the filter (none:
    // the default one), with the settings' minimum time taken and separator and the filter's show-hidden flag. A day
    // whose items are all left out gives ""; days without tasks have no entry. A long range hands the event loop a
    // turn now and then. A day whose tasks do not read fails the whole call.
    QCoro::Task<QMap<CivilDate, QString>> collectByDay(CivilDate from, CivilDate to,
                                                       std::optional<SearchModel> filter = std::nullopt) const;

private:
    db::AppDatabase *m_db;
    SettingsModel m_settings;
    Logger *m_logger;
};

// The text without the white space at its end (a day's text as the journal shows and exports it).
QString withoutTrailingSpace(const QString &text);

// The export of a range, `start` to `end` inclusive: each day with a text that is not blank, in order, as its date
// ("2024-03-05") on a line and then its text without trailing white space; days follow each other on the next line,
// with no blank line between them and no line break at the end. Empty when no day has a text.
QString journalExportText(const QMap<CivilDate, QString> &texts, const CivilDate &start, const CivilDate &end);

} // namespace zmk
