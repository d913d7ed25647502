/*
 * Walks the days that have stored tasks, builds one text per day into a date-ordered map, and
 * joins a slice of such a map into one export string. The map from collectByDay may hold blank
 * texts, which journalExportText drops, and its sorted keys give the export its order.
 */
#include "task/day_texts.h"

#include "database/day_repositories.h"
#include "task/day_summary.h"
#include "task/day_tasks.h"

#include <QCoro/QCoroTimer>
#include <chrono>

namespace zmk {

namespace {

// Days read between two turns of the event loop.
constexpr int kDaysPerTurn = 16;

} // namespace

TaskTextExporter::TaskTextExporter(db::AppDatabase &db, SettingsModel settings, Logger *logger)
    : m_db(&db), m_settings(std::move(settings)), m_logger(logger)
{}

QCoro::Task<QMap<CivilDate, QString>> TaskTextExporter::collectByDay(CivilDate from, CivilDate to,
                                                                     std::optional<SearchModel> filter) const
{
    // Copies: the exporter may be gone while the loop has its turn.
    db::AppDatabase *database = m_db;
    const SettingsModel settings = m_settings;
    const SearchModel used = filter.value_or(SearchModel());
    const QString zoneName = settings.timezone.value_or(QString());
    const Zone zone = Zone::fromSetting(zoneName);

    QMap<CivilDate, QString> texts;
    // An empty or reversed range ends here, before the database is read.
    if (!(from < to))
        co_return texts;
    const QList<CivilDate> days = db::TaskRepository::of(*database).daysWithTasks(from, to, zoneName, m_logger);
    const DayTasksService service(*database, settings);
    const std::chrono::milliseconds aTurn(0);
    int read = 0;
    for (const CivilDate &day : days) {
        // The pause falls before day 17, 33 and so on, so 16 days or fewer finish without
        // yielding.
        if (read > 0 && read % kDaysPerTurn == 0)
            co_await QCoro::sleepFor(aTurn);
        ++read;
        const QList<TaskWrapper> items = service.storedTasksOfDay(DateTime::fromCivil(zone, day), used);
        texts.insert(day, buildTaskSummaryText(items, settings, used.showHidden));
    }
    co_return texts;
}

QString withoutTrailingSpace(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

QString journalExportText(const QMap<CivilDate, QString> &texts, const CivilDate &start, const CivilDate &end)
{
    QString out;
    // Starts at the first key not before start, so neither bound needs an entry of its own; a
    // start after end gives an empty text.
    for (auto it = texts.lowerBound(start); it != texts.cend() && !(end < it.key()); ++it) {
        if (it.value().trimmed().isEmpty())
            continue;
        // The break precedes each written day but the first, so skipped days leave no gap.
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += it.key().toText() + QLatin1Char('\n') + withoutTrailingSpace(it.value());
    }
    return out;
}

} // namespace zmk
