/*
 * Chooses where a day's items come from and passes them through prepareDayList. The live path goes
 * from watchDay through sourceOf to the stored tasks, to today's generation followed by them, or
 * to the merge with the proposals; the one-time reads take the first list of the same sources.
 * Today's generation must end before the stored tasks are read, because it is what stores them.
 * The database is held by plain pointer in the sources and stream mappings, so it must outlive
 * them.
 */
#include "task/day_tasks.h"

#include "database/day_repositories.h"
#include "database/plan_rows.h"
#include "database/record_rows.h"
#include "database/row_filters.h"
#include "model/date_helpers.h"
#include "settings/today.h"
#include "task/day_list.h"

#include <algorithm>
#include <memory>

namespace zmk {

using db::qualifiedColumn;
using db::Where;
using sql::SqlValue;

namespace {

const QString &ordersName()
{
    return db::globalOrdersTable().name;
}
const QString &pTasksName()
{
    return db::potentialTasksTable().name;
}
const QString &tasksName()
{
    return db::independentTasksTable().name;
}

Where notDeletedTask()
{
    return {qualifiedColumn(tasksName(), QStringLiteral("deleted")) + QStringLiteral(" = ?"), {false}};
}

// The proposals that `where` (over the potential tasks' qualified columns) selects, live.
Stream<QList<TaskWrapper>> watchProposals(db::AppDatabase &db, const Where &where)
{
    // The query brings its own table names along, so the watch covers the joined tables and not
    // just the proposals.
    const db::RowSelect query = db::potentialTaskItemsQuery(db, where);
    return db.watchSql(query.sql, query.args, query.tables).map(&db::potentialTaskItems);
}

// The first result a stream gives while it is subscribed (live queries give theirs at once), or its error.
template<typename T> T firstResult(const Stream<T> &stream)
{
    // Only what arrives during subscribe() counts, as the subscription is cancelled right after
    // it. That also ends the use of the two locals, which the callbacks hold by reference.
    std::optional<T> value;
    std::exception_ptr error;
    Subscription sub = stream.subscribe(
        [&](const T &v) {
            // The first event decides: a value after an error, or an error after a value, is
            // ignored.
            if (!value && !error)
                value = v;
        },
        [&](const std::exception_ptr &e) {
            if (!value && !error)
                error = e;
        });
    sub.cancel();
    if (error)
        std::rethrow_exception(error);
    // Reached when the stream delivered neither a list nor an error while subscribing; waiting for
    // a later one is not possible here.
    if (!value)
        throw StateError(QStringLiteral("The day's list gave no result"));
    return *value;
}

// Runs the generation of `date`, then `then` with its failure (null when it succeeded). The caller keeps no
// handle: the task ends on its own. The frame holds its own copy of the generation, so that whatever that
// function holds lives as long as the run.
QCoro::Task<void> generateThen(DayGeneration generation, DateTime date, std::function<void(std::exception_ptr)> then)
{
    std::exception_ptr failure;
    try {
        co_await generation(date);
    } catch (...) {
        failure = std::current_exception();
    }
    // Called outside the try block, so that an exception thrown by `then` is not handed back to it
    // as a failure of the generation.
    then(failure);
}

} // namespace

Stream<QList<TaskWrapper>> watchSubTasks(db::AppDatabase &db, const Uuid &parent)
{
    // Children without an order row are not listed.
    const Where children{QStringLiteral("%1 = ? AND %2 IS NOT NULL")
                             .arg(qualifiedColumn(tasksName(), QStringLiteral("parent_id")),
                                  qualifiedColumn(ordersName(), QStringLiteral("seq"))),
                         {parent.toBytes()}};
    const db::RowSelect query =
        db::selectWithOrderRows(db.independentTasks(), db::OrderEntityType::task, children && notDeletedTask());
    // The mapping runs again for later results, long after this call has returned, so it captures
    // a pointer to the database and not the parameter.
    db::AppDatabase *database = &db;
    return db.watchSql(query.sql, query.args, query.tables).map([database](const QList<sql::SqlRow> &rows) {
        QList<db::TaskRowWithOrder> tasks;
        tasks.reserve(rows.size());
        // Each joined row yields two things: the task from the task table's columns and the seq
        // from the order table's. The seq can be read as a plain number because the condition
        // above excludes null.
        for (const sql::SqlRow &row : rows)
            tasks.append({db::readRow<db::IndependentTask>(row, tasksName()),
                          row.read<qint64>(db::columnKey(ordersName(), QStringLiteral("seq")))});
        return db::mapTaskWrappers(*database, tasks);
    });
}

Stream<QList<TaskWrapper>> watchDayPTasks(db::AppDatabase &db, const DateTime &date, const std::optional<QString> &zone,
                                          bool includeDeleted)
{
    // The filter is given the table name because the proposals query joins further tables, where
    // bare column names could be ambiguous.
    Where where = db::taskDayFilter(date, zone, pTasksName());
    if (!includeDeleted)
        where = where && db::livePotentialTask();
    return watchProposals(db, where);
}

Stream<QList<TaskWrapper>> watchSubPTasks(db::AppDatabase &db, const Uuid &parent)
{
    const Where ofParent{qualifiedColumn(pTasksName(), QStringLiteral("parent_id")) + QStringLiteral(" = ?"),
                         {parent.toBytes()}};
    return watchProposals(db, ofParent && db::livePotentialTask());
}

Stream<bool> watchDayNotGenerated(db::AppDatabase &db, const DateTime &date)
{
    return db.watchRows<db::EventsInDayData>(db::dayRecordOf(formatLocalDate(date)), QStringLiteral("rowid"))
        .map([](const QList<db::EventsInDayData> &records) {
            // A missing record counts as not generated, and of several records only the first is
            // looked at.
            return records.isEmpty() || !records.first().planIsUpdated;
        })
        .distinct();
}

Stream<bool> watchDayWithoutPTasks(db::AppDatabase &db, const DateTime &date, const std::optional<QString> &zone)
{
    // No condition on deletion is added, so a day whose proposals were all deleted still counts as
    // having some. One row is enough to answer, hence the LIMIT.
    const Where day = db::taskDayFilter(date, zone);
    return db
        .watchSql(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(db::quoteIdentifier(pTasksName()), day.sql),
                  day.args, {pTasksName()})
        .map([](const QList<sql::SqlRow> &rows) { return rows.isEmpty(); })
        .distinct();
}

DayItemSources DayItemSources::of(db::AppDatabase &db)
{
    // The functions below outlive this call, so they capture a pointer to the database and not the
    // parameter.
    db::AppDatabase *database = &db;
    DayItemSources sources;
    sources.storedTasks = [database](const std::optional<DateTime> &date, const std::optional<QString> &zone,
                                     bool includeDeleted) {
        return db::TaskRepository::of(*database).watchDayTasks(date, zone, includeDeleted);
    };
    sources.proposals = [database](const DateTime &date, const std::optional<QString> &zone, bool includeDeleted) {
        return watchDayPTasks(*database, date, zone, includeDeleted);
    };
    return sources;
}

DayKind dayKindOf(const std::optional<DateTime> &date, const SettingsModel &settings, const DateTime &now)
{
    // Must come first, as the rest dereferences the date.
    if (!date)
        return DayKind::undated;
    // Only calendar dates are compared, so the time of day has no influence: with today on 10
    // March, 10 March at 23:59 is still today, the 9th is past and the 11th is future.
    const CivilDate day = date->date();
    const CivilDate today = calendarToday(settings, now).date();
    if (day == today)
        return DayKind::today;
    return day < today ? DayKind::past : DayKind::future;
}

QList<TaskWrapper> mergeBySeq(const QList<TaskWrapper> &stored, const QList<TaskWrapper> &proposals)
{
    QList<TaskWrapper> out = stored + proposals;
    // The sort has to be stable to keep stored items ahead of proposals with the same number:
    // stored 1, 3 and proposals 1, 2 give stored 1, proposal 1, proposal 2, stored 3.
    std::stable_sort(out.begin(), out.end(),
                     [](const TaskWrapper &a, const TaskWrapper &b) { return a.seq() < b.seq(); });
    return out;
}

Stream<QList<TaskWrapper>> watchFutureDay(const DayItemSources &sources, const DateTime &date,
                                          const std::optional<QString> &zone, bool includeDeleted)
{
    const Stream<QList<TaskWrapper>> stored = sources.storedTasks(date, zone, includeDeleted);
    const Stream<QList<TaskWrapper>> proposals = sources.proposals(date, zone, includeDeleted);
    return latestOfTwo(stored, proposals, &mergeBySeq);
}

DayTasksService::DayTasksService(db::AppDatabase &db, SettingsModel settings, DayGeneration generation)
    : DayTasksService(DayItemSources::of(db), std::move(settings), std::move(generation))
{}

DayTasksService::DayTasksService(DayItemSources sources, SettingsModel settings, DayGeneration generation)
    : m_sources(std::move(sources)), m_settings(std::move(settings)), m_generation(std::move(generation))
{}

Stream<QList<TaskWrapper>> DayTasksService::sourceOf(const std::optional<DateTime> &date, bool includeDeleted) const
{
    // The kind is decided once, when the stream is made. A stream kept past midnight stays with
    // the source chosen here until watchDay is called again.
    switch (dayKindOf(date, m_settings, DateTime::now(Zone::utc()))) {
    case DayKind::undated:
        return m_sources.storedTasks(std::nullopt, m_settings.timezone, includeDeleted);
    case DayKind::today:
        return watchToday(*date, includeDeleted);
    case DayKind::past:
        return m_sources.storedTasks(date, m_settings.timezone, includeDeleted);
    case DayKind::future:
        // Leaves the switch so that the return below serves future days and also ends the function
        // on every path.
        break;
    }
    return watchFutureDay(m_sources, *date, m_settings.timezone, includeDeleted);
}

Stream<QList<TaskWrapper>> DayTasksService::watchDay(const std::optional<DateTime> &date,
                                                     const std::optional<SearchModel> &filter) const
{
    const SearchModel used = filter.value_or(SearchModel());
    const bool inferTimes = date.has_value();
    // The whole preparation runs again for each list the source gives. The filter and the flag are
    // captured by value, so the stream does not depend on the service.
    return sourceOf(date, used.includeDeleted).map([used, inferTimes](const QList<TaskWrapper> &items) {
        return prepareDayList(items, used, inferTimes);
    });
}

Stream<QList<TaskWrapper>> DayTasksService::watchToday(const DateTime &date, bool includeDeleted) const
{
    // An empty generation function means there is nothing to wait for, so the stored tasks are
    // watched directly.
    if (!m_generation)
        return m_sources.storedTasks(date, m_settings.timezone, includeDeleted);
    // Everything the stream needs is copied into the lambda, including the function that reads the
    // stored tasks; capturing `this` would tie the stream to the life of the service.
    return Stream<QList<TaskWrapper>>([generation = m_generation, stored = m_sources.storedTasks, date,
                                       zone = m_settings.timezone,
                                       includeDeleted](StreamSink<QList<TaskWrapper>> sink) -> std::function<void()> {
        // Lives while the subscription does; the generation's end finds it gone after a cancel.
        auto forwarding = std::make_shared<Subscription>();
        // The callback holds only a weak pointer, so a generation still running does not keep a
        // cancelled subscription alive. If the generation ends without suspending, the callback
        // runs inside generateThen, while the local `forwarding` still keeps the target alive.
        std::weak_ptr<Subscription> weak = forwarding;
        generateThen(generation, date,
                     [weak, sink, stored, date, zone, includeDeleted](const std::exception_ptr &failure) {
                         // The generation is not stopped by a cancel, so its end has to check that
                         // somebody still listens before it reads anything.
                         const auto target = weak.lock();
                         if (!target || !sink.isActive())
                             return;
                         // The failure goes to the subscriber as an error, and the stored tasks
                         // are not read.
                         if (failure) {
                             sink.addError(failure);
                             return;
                         }
                         *target = stored(date, zone, includeDeleted)
                                       .subscribe([sink](const QList<TaskWrapper> &items) { sink.add(items); },
                                                  [sink](const std::exception_ptr &error) { sink.addError(error); },
                                                  [sink] { sink.close(); });
                     });
        // This function holds the lasting strong reference to the subscription, so dropping it
        // lets the callback's lock() fail. It cancels the forwarding when that has begun.
        return [forwarding] { forwarding->cancel(); };
    });
}

QCoro::Task<QList<TaskWrapper>> DayTasksService::tasksOfDay(std::optional<DateTime> date) const
{
    // Copies: the service may be gone once the generation has been waited for.
    const DayItemSources sources = m_sources;
    const std::optional<QString> zone = m_settings.timezone;
    const DayGeneration generation = m_generation;
    // Decided before the wait, so a generation that runs past midnight does not change which
    // source is read.
    const DayKind kind = dayKindOf(date, m_settings, DateTime::now(Zone::utc()));
    if (kind == DayKind::today && generation)
        co_await generation(*date);
    QList<TaskWrapper> items;
    // Everything from here on runs without suspending, so the list must come from the sources at
    // once, as firstResult requires.
    if (kind == DayKind::future)
        items = firstResult(watchFutureDay(sources, *date, zone, false));
    else
        items = firstResult(sources.storedTasks(kind == DayKind::undated ? std::nullopt : date, zone, false));
    // Undated items are given no inferred times, the same rule as in watchDay.
    co_return prepareDayList(items, SearchModel(), kind != DayKind::undated);
}

QList<TaskWrapper> DayTasksService::storedTasksOfDay(const DateTime &date, const SearchModel &filter) const
{
    // Goes straight to the stored tasks without asking for the kind of the day, which is why a
    // future day shows no proposals here and today is read as it stands.
    const QList<TaskWrapper> items = firstResult(m_sources.storedTasks(date, m_settings.timezone, filter.includeDeleted));
    return prepareDayList(items, filter, true);
}

} // namespace zmk
