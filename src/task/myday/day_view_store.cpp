/*
 * Connects the day view's write interface to the task store and the list rules. Adding and moving
 * go straight to the task store, which shares its database with the direct writes made here. A
 * drag goes through reorderDayItem with the renumbering supplied as a callback. A bulk delete
 * wraps deleteDayItems in the store's batch and hooks in the progress and reminder work for each
 * stored task.
 */
#include "task/myday/day_view_store.h"

#include "database/dao.h"
#include "task/myday/day_list_rules.h"
#include "task/store/task_store.h"

namespace zmk {

namespace {

// The day view's writes through the task store, so that reminders and progress accounts follow every change.
class StoreDayView final : public DayViewStore
{
public:
    explicit StoreDayView(db::AppDatabase &db) : m_db(db), m_store(db) {}

    Uuid addTask(const TempItemState &draft, const std::optional<QString> &zone,
                 const std::optional<DateTime> &defaultDate) override
    {
        return m_store.addTask(draft, zone, defaultDate);
    }

    void reorder(const QList<TaskWrapper> &rows, qsizetype from, qsizetype to, const std::optional<QString> &zone,
                 qint64 start) override
    {
        reorderDayItem(m_db, rows, from, to, zone, start,
                       [this](const std::optional<DateTime> &day, const std::optional<QString> &dayZone) {
                           m_db.taskDao().renumberDay(day, dayZone);
                       });
    }

    void deleteItems(const QSet<Uuid> &uuids) override
    {
        // The reminders are cancelled once the batch has committed: a rollback leaves them pending.
        m_store.writeTogether([&] {
            // The callback runs for stored tasks only; potential tasks are marked deleted without
            // a progress entry or a reminder to cancel.
            deleteDayItems(m_db, uuids, [this](const Task &task) {
                // The factor -1 goes with the taskDeleted reason, and the entry is recorded while
                // the task is not yet marked deleted.
                m_store.recordTaskProgress(task, -1, ProgressLogReason::taskDeleted);
                m_store.cancelTaskReminder(task);
            });
        });
    }

    void moveTasks(const QList<Uuid> &uuids, const std::optional<DateTime> &date,
                   const std::optional<QString> &zone) override
    {
        m_store.moveTasks(uuids, date, zone);
    }

private:
    db::AppDatabase &m_db;
    TaskStore m_store;
};

} // namespace

std::shared_ptr<DayViewStore> makeDatabaseDayViewStore(db::AppDatabase &db)
{
    return std::make_shared<StoreDayView>(db);
}

const Provider<std::shared_ptr<DayViewStore>> dayViewStoreProvider(
    QStringLiteral("dayViewStoreProvider"),
    [](Ref &ref) { return makeDatabaseDayViewStore(*ref.read(appDatabaseProvider)); });

} // namespace zmk
