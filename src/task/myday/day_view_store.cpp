#include "task/myday/day_view_store.h"

#include "database/dao.h"
#include "database/row_filters.h"
#include "platform/clock.h"
#include "task/generation/day_store.h"
#include "task/myday/day_list_rules.h"

namespace zmk {

namespace {

class DatabaseDayViewStore final : public DayViewStore
{
public:
    explicit DatabaseDayViewStore(db::AppDatabase &db) : m_db(db) {}

    Uuid addTask(const TempItemState &draft, const std::optional<QString> &zone,
                 const std::optional<DateTime> &defaultDate) override
    {
        const std::optional<DateTime> date =
            draft.selectedDate == TempItemState::unsetDateMarker() ? defaultDate : draft.selectedDate;
        TaskCreateOptions options;
        options.content = draft.content;
        if (draft.selectedTime)
            options.startTime = date ? withDate(*draft.selectedTime, date->date().year, date->date().month, date->date().day)
                                     : *draft.selectedTime;
        options.timezone = draft.timezone;
        StyleModel style;
        style.timeTaken = draft.timeTaken;
        style.reminder = draft.reminder;
        options.style = style;
        options.progressId = draft.progressId;
        options.pgReason = draft.pgReason;
        options.enableSync = draft.enableSync;
        options.seq = nextSeqForDay(m_db, date, zone);
        const Task task = Task::create(date, options);
        const Uuid uuid = insertTaskCopies(m_db, {task}).constFirst();
        recordTaskProgress(m_db, task.copyWith([&](Task &t) { t.uuid = uuid; }), 1,
                           task.link.pgReason == PgReason::planned ? ProgressLogReason::planned
                                                                   : ProgressLogReason::proposed);
        return uuid;
    }

    void toggleDone(const TaskWrapper &item) override
    {
        const WrappedTask *task = item.asTask();
        if (!task || !task->task.uuid)
            return;
        db::IndependentTasksCompanion values;
        values.done = !task->task.done;
        values.completedAt = task->task.done ? std::nullopt : std::optional<qint64>(currentMillis());
        m_db.update(db::asLocalWrite(values), db::uuidIs(*task->task.uuid));
    }

    void reorder(const QList<TaskWrapper> &rows, qsizetype from, qsizetype to, const std::optional<QString> &zone,
                 qint64 start) override
    {
        reorderDayItem(m_db, rows, from, to, zone, start, {});
    }

    void deleteItems(const QSet<Uuid> &uuids) override
    {
        deleteDayItems(m_db, uuids,
                       [this](const Task &task) { recordTaskProgress(m_db, task, -1, ProgressLogReason::taskDeleted); });
    }

    void moveTasks(const QList<Uuid> &, const std::optional<DateTime> &, const std::optional<QString> &) override
    {
        throw StateError(QStringLiteral("Moving tasks needs the task store"));
    }

private:
    static qint64 currentMillis() { return appClock().nowMicros() / 1000; }

    db::AppDatabase &m_db;
};

} // namespace

std::shared_ptr<DayViewStore> makeDatabaseDayViewStore(db::AppDatabase &db)
{
    return std::make_shared<DatabaseDayViewStore>(db);
}

const Provider<std::shared_ptr<DayViewStore>> dayViewStoreProvider(
    QStringLiteral("dayViewStoreProvider"),
    [](Ref &ref) { return makeDatabaseDayViewStore(*ref.read(appDatabaseProvider)); });

} // namespace zmk
