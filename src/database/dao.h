#pragma once

// The data-access objects: the queries that the day generation, the plan and pack screens, the
// yesterday check, the clean-ups and the sync engine run. Each runs synchronously on the owning
// thread; an operation of several statements runs in one transaction, so a failure leaves nothing
// of it behind. Local writes set updated_at to now, sync_status to pending and last_modified_by to
// "" (the potential tasks and plan states have no sync columns).

#include "database/row_filters.h"
#include "database/row_records.h"
#include "database/table_managers.h"
#include "model/task.h"
#include "plan/plan.h"
#include "plan/plan_state.h"
#include "plan/task_wrapper.h"

#include <QList>
#include <QSet>
#include <optional>

namespace zmk::db {

class AppDatabase;

// A select in SQL text with its bound values and the tables it reads (for live queries).
struct RowSelect
{
    QString sql;
    QList<sql::SqlValue> args;
    QSet<QString> tables;
};

// The rows of a task-like table that `where` (its columns qualified by the table's name) selects, each
// left-joined with its order row of `entityType`, whose number is read as "global_orders.seq": ordered by
// that number, rows without an order row first, then by their own number.
RowSelect selectWithOrderRows(const TableInfo &table, OrderEntityType entityType, const Where &where);

// The potential tasks that `where` (over their qualified columns) selects that have an order row and a
// stored plan, each joined with both, by the order row's number (then by insertion).
RowSelect potentialTaskItemsQuery(AppDatabase &db, const Where &where);
// Each row of potentialTaskItemsQuery as a plan item: seq the order row's, the potential task read with
// that seq, the plan read from its row; no sub-items, no inferred time.
QList<TaskWrapper> potentialTaskItems(const QList<sql::SqlRow> &rows);
// Neither deleted nor abandoned (over the potential tasks' qualified columns).
Where livePotentialTask();

// A stored task with its order number: the number of its order row, or its own when it has none.
struct TaskRowWithOrder
{
    IndependentTask row;
    qint64 seq = 0;
    ZMK_RECORD(TaskRowWithOrder, row, seq)
};

// The tasks (independent_tasks).
class TaskDao
{
public:
    explicit TaskDao(AppDatabase &db) : m_db(db) {}
    AppDatabase &database() const { return m_db; }

    // Reports an insert of tasks without writing anything, so that every live list of tasks
    // reloads: the home-screen widget's context writes the same file, and its writes wake no
    // watcher here.
    void notifyTasksInserted();

    // New, unfiltered table managers over this database.
    TaskDaoManagers managers() const { return TaskDaoManagers(m_db); }
    // The task with that uuid and its order number; none when no task has it (no order row is
    // looked up then).
    std::optional<TaskRowWithOrder> findWithOrder(const Uuid &uuid) const;

    // Nests the task under `parent`, or moves it to the top with none (or the zero id).
    void setParentTask(const Uuid &task, const std::optional<Uuid> &parent);

    // The day's tasks that are neither done nor deleted (the yesterday check).
    qint64 countUnfinishedOfDay(const DateTime &date, const std::optional<QString> &zone);

    // Deletes the tasks for good, with every task below them and all their order rows, in one
    // transaction, so that no row is left pointing at a missing parent; returns how many tasks
    // were removed. Logs that name a removed task keep their reference. Every deletion for good
    // a user asks for goes through here.
    int purgeTasks(const QList<Uuid> &uuids);
    // The trash clean-up: deletes for good, with their order rows, the tasks that are themselves marked
    // deleted and last changed before `cutoff` (epoch milliseconds); a task below them that stays (not
    // deleted, or deleted later) moves to the top level as a local change, in the same transaction.
    // Returns how many tasks were removed (0 when none was old enough).
    int purgeDeleted(qint64 cutoff);
    // The deleted task with sync enabled that changed first (the oldest deletion still kept here), as its sync table
    // name ("independentTasks") and uuid; none when there is none. One read transaction.
    std::optional<std::pair<QString, Uuid>> earliestDeletedRecord();

    // The direct children of `parent`, deleted ones only when asked, in no particular order; each
    // with its own order number (not its order row's).
    QList<Task> childTasks(const Uuid &parent, bool includeDeleted = false);
    // Marks the task and its direct children deleted, in one update.
    void markDeleted(const Uuid &uuid);
    // Marks the tasks, then their direct children, deleted (the bulk delete of a selection), in one
    // transaction; nothing for none.
    void markDeletedWithChildren(const QList<Uuid> &uuids);
    // Takes the deleted mark off the task, then off its direct children, in one transaction.
    void markRestored(const Uuid &uuid);

    // Gives the tasks the calendar date of `date` (read in its own zone), or no date for none, in one
    // transaction; ids that name no task are skipped. A task keeps its time type, zone, clock time,
    // flags and order number:
    // - a floating task gets the date text, and the instant of that date at its clock time in the
    //   device's zone, as an insert writes it (0 without a date, so that it is undated);
    // - an absolute task without a date gets no instant and no date text (its clock time stays);
    // - an absolute task with a date gets the date at its clock time in its own zone (`zone`, else
    //   the device's zone, when it has none or one this device does not know). The clock time is
    //   its instant's, read in that same zone (hour, minute, second), or, without an instant, its
    //   clock text (midnight when none or unreadable).
    void moveToDate(const QList<Uuid> &uuids, const std::optional<DateTime> &date, const std::optional<QString> &zone);

    // Spreads the order numbers of a day's items evenly (spreadSeqs with a jitter of 16), keeping
    // their order: every order row of a task or potential task of the day (deleted, done, abandoned
    // and sub-items included), or of the undated tasks for none. Only seq and the sync status
    // (pending) change. One transaction.
    void renumberDay(const std::optional<DateTime> &date, const std::optional<QString> &zone);

    // The potential tasks of the day that have an order row and a stored plan, as day items by their
    // order number (the order row's), without the deleted and abandoned ones unless asked.
    QList<TaskWrapper> potentialTaskWrappersOfDay(const DateTime &date, const std::optional<QString> &zone,
                                                  bool includeDeleted = false);

private:
    AppDatabase &m_db;
};

// The potential tasks (potential_tasks) with their order rows.
class PotentialTaskDao
{
public:
    explicit PotentialTaskDao(AppDatabase &db) : m_db(db) {}

    // The day's potential tasks, deleted and abandoned ones included, by their order number: the
    // order row's, or their own when they have none (those first), then their own.
    QList<PTask> listForDay(const DateTime &date, const std::optional<QString> &zone);
    // Deletes the day's potential tasks and their order rows in one transaction; runs no delete
    // when the day has none.
    void deleteForDay(const DateTime &date, const std::optional<QString> &zone);
    // Deletes for good, with their order rows, the potential tasks marked deleted and last changed before
    // `cutoff`; one below them that stays moves to the top level. Returns how many were removed.
    int purgeDeleted(qint64 cutoff);

    // The potential task with its order number (its order row's, else its own); none when no row has
    // that uuid.
    std::optional<PTask> findPTask(const Uuid &uuid);
    // The direct children of `parent`, deleted and abandoned ones included, by their own order number.
    QList<PTask> pTasksOf(const Uuid &parent);
    // "Abandon": the potential task and its direct children abandoned and changed, in one update.
    void softDelete(const Uuid &uuid);
    // "Cancel": the potential task and its direct children deleted and changed, in one update.
    void markDeleted(const Uuid &uuid);
    // The potential tasks, then their direct children, deleted and changed, in one transaction; nothing
    // for none.
    void markDeletedWithChildren(const QList<Uuid> &uuids);
    // Neither deleted nor abandoned, and changed: the potential task, then its direct children, in one
    // transaction.
    void markRestored(const Uuid &uuid);

private:
    AppDatabase &m_db;
};

// The plans (plan_infos).
class PlanDao
{
public:
    explicit PlanDao(AppDatabase &db) : m_db(db) {}

    // The sub-plans of `parent` (the plans at the top for none or the zero id) by order number;
    // deleted ones only when asked.
    QList<Plan> listPlans(const std::optional<Uuid> &parent, bool includeDeleted = false);
    // Marks the plans and their direct sub-plans deleted, in one transaction.
    void softDeletePlans(const QList<Uuid> &uuids);
    // Sets the deleted flag of the plans, then of their direct sub-plans, in one transaction.
    void setDeletedWithSubPlans(const QList<Uuid> &uuids, bool deleted);
    // Deletes the plans for good in one transaction: their potential tasks with their order rows,
    // their day states and the plans themselves; their sub-plans that are not deleted with them
    // move to the top (no parent, a local write). Tasks made from the plans keep their plan key.
    void purgePlans(const QList<Uuid> &uuids);
    // Spreads the order numbers of every plan (deleted ones and every category included) evenly
    // (spreadSeqs with a jitter of 16), keeping their order, as local writes in one transaction.
    void renumberPlans();

private:
    AppDatabase &m_db;
};

// The states of the plans on a day (plan_state_in_days).
class PlanStateDao
{
public:
    explicit PlanStateDao(AppDatabase &db) : m_db(db) {}

    // Replaces the day's plan states by one row per plan, in one transaction: the state at the
    // same position as its plan (a plan given twice keeps the later state). ArgumentError
    // "plans 和 stateList 长度必须一致" when the lists differ in length, before anything is written.
    void saveStatesForDay(const DateTime &date, const QList<Plan> &plans, const QList<PlanState> &states);

private:
    AppDatabase &m_db;
};

// The plan packs (plan_packages).
class PlanPackDao
{
public:
    explicit PlanPackDao(AppDatabase &db) : m_db(db) {}

    void softDelete(const Uuid &uuid);

private:
    AppDatabase &m_db;
};

// The order rows (global_orders).
class GlobalOrderDao
{
public:
    explicit GlobalOrderDao(AppDatabase &db) : m_db(db) {}

    // Adds the order row of an entity (newOrderRow).
    void addOrder(OrderEntityType entityType, const Uuid &entityUuid, qint64 seq);
    // Gives the entity's order row the number (a pending local write; the row keeps its identity), or
    // adds one (newOrderRow) when it has none.
    void upsertSeq(OrderEntityType entityType, const Uuid &entityUuid, qint64 seq);

    // Deletes the order rows of those entities; nothing runs for an empty list.
    void deleteForEntities(OrderEntityType entityType, const QList<Uuid> &uuids);
    // Deletes the order rows whose task or potential task no longer exists; returns how many.
    int purgeOrphans();

private:
    AppDatabase &m_db;
};

// The progress logs (task_progress_logs).
class ProgressLogDao
{
public:
    explicit ProgressLogDao(AppDatabase &db) : m_db(db) {}

    // Deletes the log entries created before `cutoff` (epoch milliseconds); returns how many.
    int purgeBefore(qint64 cutoff);

private:
    AppDatabase &m_db;
};

// The devices rows that the sync engine writes.
class ServerDao
{
public:
    explicit ServerDao(AppDatabase &db) : m_db(db) {}

    // The two sync markers of the row of an identity: on "me" the start times of this device's last
    // upload and download, on "syncServer" the server's upload and download cursors. Not a synced table: nothing
    // else changes.
    void setLastDownloadAt(const QString &identity, qint64 value);
    void setLastUploadAt(const QString &identity, qint64 value);

    // The row that a cursor or upload-time write of sync goes to: the devices row whose app id is `appId`, or, for
    // the empty id, this device's own row (identity "me").
    static Where rowOfAppId(const QString &appId);
    // The download cursor (last_download_at) and the last upload time (last_upload_at) of that row; every other
    // column stays, and no matching row changes nothing.
    void setDownloadCursor(qint64 value, const QString &appId);
    void setLastUploadAt(qint64 value, const QString &appId);
    // The sync server's own markers, to the row of the sync client's app id (the app id comes from the sync server's
    // row). A client without an app id writes them to the row of identity "syncServer", where they are read, and
    // never by the empty id's rule: that row is this device's, and the server's cursor there would replace this
    // device's upload and download times while the server's own cursor stayed behind.
    void setServerDownloadCursor(qint64 cursor, const QString &appId);
    void setServerUploadCursor(qint64 cursor, const QString &appId);

    // The devices rows of the sync account: this device's ("me", its app id the client id the server gave it) and
    // the others' ("client", app id and name as the server lists them).

    // This device's row; none before it registered.
    std::optional<Device> findMe();
    // Keeps a client id given to this device, in one transaction: a new id becomes the one "me" row (an older "me"
    // row loses its identity); a row that already holds the id gets an empty name and uri.
    void saveClientId(const QString &clientId);
    // The rows of identity "client" or "me", in row order.
    QList<Device> listClientRows();
    // The account's devices as the server listed them, in one transaction: each other device's row is added or
    // renamed, found by its app id; rows of devices missing from the list stay. This device is left out.
    void upsertClients(const QList<std::pair<QString, QString>> &clientsIdAndName);
    // Forgets this device's registration: every "me" row goes.
    void deleteMe();
    // Forgets a device of the account: the rows with that app id go.
    void deleteClientRow(const QString &clientId);

private:
    AppDatabase &m_db;
};

// The insert values of a new order row: a new random uuid, pending, no last modifier, synced.
GlobalOrdersCompanion newOrderRow(OrderEntityType entityType, const Uuid &entityUuid, qint64 seq);

// The columns every local write of a synced table sets: updated_at now, sync_status pending and
// last_modified_by "".
template<typename C> C asLocalWrite(C values)
{
    values.updatedAt = currentTimeMillis();
    values.syncStatus = SyncStatus::pending;
    values.lastModifiedBy = QString();
    return values;
}

} // namespace zmk::db
