#include "task/generation/task_import.h"

#include "database/app_database.h"
#include "database/day_repositories.h"
#include "database/row_filters.h"
#include "model/seq.h"
#include "platform/stream.h"
#include "task/store/task_store.h"

#include <QSet>
#include <functional>

namespace zmk {

namespace {

qint64 advance(qint64 n)
{
    return seqBetween(n, std::nullopt).seq;
}

// Clears the reminder ids that a stored task, or an earlier task of the batch, already holds.
QList<Task> withoutTakenNotificationIds(db::AppDatabase &db, QList<Task> tasks)
{
    QList<sql::SqlValue> ids;
    for (const Task &task : tasks)
        if (task.notificationId)
            ids << *task.notificationId;
    if (ids.isEmpty())
        return tasks;
    QSet<qint64> taken;
    const db::Where held = db::Where::isIn(QStringLiteral("notification_id"), ids);
    for (const sql::SqlRow &row :
         db.select(QStringLiteral("SELECT \"notification_id\" FROM \"independent_tasks\" WHERE ") + held.sql, held.args))
        taken.insert(row.at(0).toInt64());
    for (Task &task : tasks) {
        if (!task.notificationId)
            continue;
        if (taken.contains(*task.notificationId))
            task.notificationId = std::nullopt;
        else
            taken.insert(*task.notificationId);
    }
    return tasks;
}

// Stores the tasks, numbered by `number` inside the same transaction, and schedules the reminder of each one that
// is due one (neither done nor deleted) after the import has committed, as a task added by hand gets its own.
void store(db::AppDatabase &db, QList<Task> tasks, const std::function<void(QList<Task> &)> &number)
{
    TaskStore taskStore(db);
    taskStore.writeTogether([&] {
        number(tasks);
        tasks = withoutTakenNotificationIds(db, std::move(tasks));
        const QList<Uuid> uuids = taskStore.tasks().insertTasks(tasks);
        for (qsizetype i = 0; i < tasks.size(); ++i) {
            Task stored = tasks[i];
            stored.uuid = uuids[i];
            if (!stored.done && !stored.deleted)
                taskStore.scheduleTaskReminder(stored);
        }
    });
}

// Numbers the tasks of one day in list order from the day's next number, 1024 apart.
std::function<void(QList<Task> &)> numberedFrom(db::AppDatabase &db, const std::optional<DateTime> &day,
                                                const std::optional<QString> &zone)
{
    return [&db, day, zone](QList<Task> &tasks) {
        qint64 n = TaskStore(db).nextSeqForDay(day, zone);
        for (Task &task : tasks) {
            task.seq = n;
            n = advance(n);
        }
    };
}

// The day of an imported object: its own when it names one (also none), else the day shown.
std::optional<DateTime> dayOf(const Json &object, const Task &task, const DateTime &shown)
{
    return object.contains("date") ? task.date : std::optional<DateTime>(shown);
}

} // namespace

std::optional<QString> importTasksFromText(db::AppDatabase &db, const QString &text, const DateTime &day,
                                           const std::optional<QString> &zone)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Empty input");

    std::optional<Json> value;
    const bool textLiteral = t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'));
    if (!textLiteral) {
        try {
            value = parseJson(t);
        } catch (const std::exception &) {
            value.reset();
        }
    }

    if (!value) {
        QList<Task> tasks;
        for (const QString &raw : t.split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (line.isEmpty())
                continue;
            TaskCreateOptions options;
            options.content = line;
            tasks << Task::create(day, options);
        }
        store(db, tasks, numberedFrom(db, day, zone));
        return std::nullopt;
    }

    if (value->is_object()) {
        try {
            // Its id and order number are read but never stored.
            Task task = Task::fromJson(*value);
            task.date = dayOf(*value, task, day);
            store(db, {task}, numberedFrom(db, task.date, zone));
        } catch (const std::exception &) {
            return QStringLiteral("Invalid task format: ") + describeError(std::current_exception());
        }
        return std::nullopt;
    }

    if (value->is_array()) {
        QList<Task> tasks;
        QStringList errors;
        int number = 0;
        for (const Json &item : *value) {
            ++number;
            if (!item.is_object()) {
                errors << QStringLiteral("Task %1: Not a valid object").arg(number);
                continue;
            }
            try {
                Task task = Task::fromJson(item);
                task.date = dayOf(item, task, day);
                tasks << task;
            } catch (const std::exception &) {
                errors << QStringLiteral("Task %1: %2").arg(number).arg(describeError(std::current_exception()));
            }
        }
        if (!errors.isEmpty())
            return errors.join(QStringLiteral("; "));
        // The list's tasks are numbered from the shown day's next number, whatever day each one names.
        store(db, tasks, numberedFrom(db, day, zone));
        return std::nullopt;
    }

    return QStringLiteral("Invalid format: expected string, map, or list");
}

} // namespace zmk
