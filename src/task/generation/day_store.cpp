/*
 * Writes the rows behind stored tasks and works out the order number a day's new task takes. A
 * task's place in its list lives in a separate order row, so an insert here writes the task and
 * its order row in one transaction. nextSeqForDay only looks for a number; when
 * seqAtInsertPosition asks for renumbering, it has renumberDay rewrite the day's order rows first.
 * No state is kept between calls: everything goes through the database handle passed in.
 */
#include "task/generation/day_store.h"

#include "database/app_database.h"
#include "database/dao.h"
#include "database/day_repositories.h"
#include "database/row_filters.h"
#include "database/record_rows.h"
#include "database/row_mapping.h"
#include "model/seq.h"
#include "plan/day_time.h"
#include "progress/progress_changes.h"
#include "progress/progress_repository.h"
#include "progress/task_progress.h"

#include <algorithm>

namespace zmk {

using db::Where;

namespace {

constexpr qint64 kFirstSeq = 128;

// The number after the last one: +1024, or the midpoint towards 2^32 near the top.
qint64 seqAfter(qint64 last)
{
    return seqBetween(last, std::nullopt).seq;
}

// Gives every order row of the day (tasks and potential tasks, deleted, done and abandoned included)
// evenly spaced numbers in their present order.
void renumberDay(db::AppDatabase &db, const DateTime &date, const std::optional<QString> &zone)
{
    // The same day filter is built twice, once for each alias, because the query below joins both
    // tables in one statement.
    const Where tasks = db::taskDayFilter(date, zone, QStringLiteral("t"));
    const Where ptasks = db::taskDayFilter(date, zone, QStringLiteral("p"));
    // The entity type sits in the join conditions, so an order row can match only the table of its
    // own kind. The WHERE clause then drops rows that matched neither table or belong to another
    // day. The two-argument arg() fills both places in one pass, so text inside the first filter
    // is never taken for a placeholder.
    const QString sql =
        QStringLiteral("SELECT o.\"uuid\" FROM \"global_orders\" AS o LEFT OUTER JOIN \"independent_tasks\" AS t ON "
                       "t.\"uuid\" = o.\"entity_uuid\" AND o.\"entity_type\" = ? LEFT OUTER JOIN \"potential_tasks\" "
                       "AS p ON p.\"uuid\" = o.\"entity_uuid\" AND o.\"entity_type\" = ? WHERE (t.\"uuid\" IS NOT "
                       "NULL AND %1) OR (p.\"uuid\" IS NOT NULL AND %2) ORDER BY o.\"seq\" ASC")
            .arg(tasks.sql, ptasks.sql);
    // The values must follow the question marks in the text: the two entity types of the joins,
    // then the task filter's values, then the potential tasks' values.
    const QList<sql::SqlRow> rows = db.select(
        sql, QList<sql::SqlValue>{enumName(db::OrderEntityType::task), enumName(db::OrderEntityType::pTask)} + tasks.args +
                 ptasks.args);
    const QList<qint64> seqs = spacedSeqValues(rows.size(), 0, db::kDayRenumberJitter);
    // One transaction for all rows, so a failure midway cannot leave old and new numbers mixed.
    db.transaction([&] {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            db::GlobalOrdersCompanion values;
            values.seq = seqs[i];
            values.syncStatus = SyncStatus::pending;
            db.update(values, Where::equals(QStringLiteral("uuid"), rows[i].at(0).toBlob()));
        }
    });
}

} // namespace

void addOrder(db::AppDatabase &db, db::OrderEntityType entityType, const Uuid &entityUuid, qint64 seq)
{
    db::GlobalOrdersCompanion values = db::GlobalOrdersCompanion::forInsert(Uuid::randomV4(), entityType, entityUuid, seq);
    values.syncStatus = SyncStatus::pending;
    values.lastModifiedBy = QString();
    values.enableSync = true;
    db.insert(values);
}

QList<Uuid> insertTaskCopies(db::AppDatabase &db, const QList<Task> &tasks)
{
    return db.transaction([&] {
        QList<Uuid> out;
        out.reserve(tasks.size());
        for (const Task &task : tasks) {
            // The companion carries the new row's id. The order row and the returned list take it
            // from here, not from the task passed in, and result i belongs to task i.
            const db::IndependentTasksCompanion values = db::buildTaskInsertCompanion(task);
            db.insert(values);
            addOrder(db, db::OrderEntityType::task, values.uuid.value(), task.seq);
            out << values.uuid.value();
        }
        return out;
    });
}

void setTaskNotificationId(db::AppDatabase &db, const Uuid &task, const std::optional<qint64> &notificationId)
{
    db::IndependentTasksCompanion values;
    values.notificationId = notificationId;
    values.updatedAt = db::currentTimeMillis();
    db.update(values, db::uuidIs(task));
}

void recordTaskProgress(db::AppDatabase &db, const Task &task, qint64 count, ProgressLogReason reason)
{
    if (!task.link.hasProgress())
        return;
    const Uuid account = *task.link.progressId;
    if (!ProgressRepository(db).findByUuid(account))
        return;
    // Time and count change together: a time taken of 30 with count -1 is recorded as -30 and -1.
    recordProgressChange(db, account, taskTimeTaken(task) * count, count, reason);
}

void removeAbandonedTask(db::AppDatabase &db, const Task &task)
{
    // The progress change and the deletion commit together, so a failure cannot leave the progress
    // taken back for a task that is still there.
    db.transaction([&] {
        recordTaskProgress(db, task, -1, ProgressLogReason::taskDeleted);
        db::IndependentTasksCompanion values;
        values.deleted = true;
        db.update(db::asLocalWrite(values), db::uuidOrParentIs(*task.uuid));
    });
}

qint64 nextSeqForDay(db::AppDatabase &db, const std::optional<DateTime> &date, const std::optional<QString> &zone)
{
    // The day's live top-level items by order number: stored tasks and, for a day, its proposals.
    struct Item
    {
        qint64 seq;
        bool open;
    };
    // Sub-tasks are left out, as only top-level items decide where a new task goes. Proposals have
    // no done state here and count as open.
    QList<Item> items;
    for (const TaskWrapper &w : db::TaskRepository::of(db).dayTasks(date, zone))
        if (!w.hasParent())
            items << Item{w.seq(), !w.asTask()->task.done};
    if (date) {
        for (const PTask &p : db.potentialTaskDao().listForDay(*date, zone))
            if (!p.deleted && !p.abandoned && !(p.link && p.link->hasParent()))
                items << Item{p.seq, true};
    }
    // Tasks and proposals were appended one after the other, and the search and the insert
    // position below need a single ascending list. On equal numbers the stable sort keeps stored
    // tasks ahead of proposals.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.seq < b.seq; });
    if (items.isEmpty())
        return kFirstSeq;
    // The undated list does not look at done or open items: the number follows the last one.
    if (!date)
        return seqAfter(items.last().seq);
    const auto firstOpen = std::find_if(items.cbegin(), items.cend(), [](const Item &i) { return i.open; });
    if (firstOpen == items.cend())
        return seqAfter(items.last().seq);
    QList<qint64> seqs;
    for (const Item &i : items)
        seqs << i.seq;
    // The new task asks for the place of the first open item. With done items at 1024 and 2048 and
    // an open one at 3072, the position is 2, between 2048 and 3072.
    const SeqPosition position = seqAtInsertPosition(seqs, firstOpen - items.cbegin());
    if (!position.renumber)
        return position.seq;
    renumberDay(db, *date, zone);
    return kFirstSeq;
}

} // namespace zmk
