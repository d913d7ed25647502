#include "task/generation/task_import.h"

#include "database/app_database.h"
#include "database/day_repositories.h"
#include "database/row_filters.h"
#include "model/seq.h"
#include "database/worker_connection.h"
#include "platform/stream.h"
#include "task/store/task_store.h"

#include <QCoreApplication>
#include <QSet>
#include <functional>
#include <atomic>
#include <memory>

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
// is due one (neither done nor deleted) after the import has committed, as a task added by hand gets its own. With
// `remindLater` (an import on a worker thread, away from the reminders' timers) those tasks are handed back instead,
// for the window's thread to schedule.
void store(db::AppDatabase &db, QList<Task> tasks, const std::function<void(QList<Task> &)> &number,
           QList<Task> *remindLater)
{
    TaskStore taskStore(db);
    QList<Task> due;
    taskStore.writeTogether([&] {
        number(tasks);
        tasks = withoutTakenNotificationIds(db, std::move(tasks));
        const QList<Uuid> uuids = taskStore.tasks().insertTasks(tasks);
        for (qsizetype i = 0; i < tasks.size(); ++i) {
            Task stored = tasks[i];
            stored.uuid = uuids[i];
            if (stored.done || stored.deleted)
                continue;
            if (remindLater)
                due << stored;
            else
                taskStore.scheduleTaskReminder(stored);
        }
    });
    if (remindLater)
        *remindLater << due;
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

QString tooMuchText(qsizetype bytes)
{
    return QCoreApplication::translate("TaskImport",
                                       "The text is too long to import at once: %1 KB, at most %2 KB. Import it in "
                                       "parts.")
        .arg((bytes + 1023) / 1024)
        .arg(maxImportTextBytes / 1024);
}

QString tooManyTasks(qsizetype count)
{
    return QCoreApplication::translate("TaskImport",
                                       "The text holds %1 tasks, more than the %2 one import takes. Import it in "
                                       "parts.")
        .arg(count)
        .arg(maxImportedTasks);
}

// Tells the progress every so many tasks, and at the end.
class ProgressTeller
{
public:
    ProgressTeller(const ImportProgress &progress, qsizetype total) : m_progress(progress), m_total(total) {}
    void read(qsizetype done)
    {
        if (m_progress && (done % 256 == 0 || done == m_total))
            m_progress(done, m_total);
    }

private:
    const ImportProgress &m_progress;
    qsizetype m_total;
};

std::optional<QString> importText(db::AppDatabase &db, const QString &text, const DateTime &day,
                                  const std::optional<QString> &zone, const ImportProgress &progress,
                                  QList<Task> *remindLater)
{
    // The bounds come before any parsing: a million lines must not cost a million tasks first.
    if (const qsizetype bytes = QStringView(text).toUtf8().size(); bytes > maxImportTextBytes)
        return tooMuchText(bytes);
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
        const QList<QStringView> lines = QStringView(t).split(QLatin1Char('\n'));
        qsizetype count = 0;
        for (const QStringView raw : lines)
            count += raw.trimmed().isEmpty() ? 0 : 1;
        if (count > maxImportedTasks)
            return tooManyTasks(count);
        ProgressTeller teller(progress, count);
        QList<Task> tasks;
        tasks.reserve(count);
        for (const QStringView raw : lines) {
            const QString line = raw.trimmed().toString();
            if (line.isEmpty())
                continue;
            TaskCreateOptions options;
            options.content = line;
            tasks << Task::create(day, options);
            teller.read(tasks.size());
        }
        store(db, tasks, numberedFrom(db, day, zone), remindLater);
        return std::nullopt;
    }

    if (value->is_object()) {
        try {
            // Its id and order number are read but never stored.
            Task task = Task::fromJson(*value);
            task.date = dayOf(*value, task, day);
            store(db, {task}, numberedFrom(db, task.date, zone), remindLater);
        } catch (const std::exception &) {
            return QStringLiteral("Invalid task format: ") + describeError(std::current_exception());
        }
        return std::nullopt;
    }

    if (value->is_array()) {
        if (qsizetype(value->size()) > maxImportedTasks)
            return tooManyTasks(qsizetype(value->size()));
        ProgressTeller teller(progress, qsizetype(value->size()));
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
            teller.read(number);
        }
        if (!errors.isEmpty())
            return errors.join(QStringLiteral("; "));
        // The list's tasks are numbered from the shown day's next number, whatever day each one names.
        store(db, tasks, numberedFrom(db, day, zone), remindLater);
        return std::nullopt;
    }

    return QStringLiteral("Invalid format: expected string, map, or list");
}

} // namespace

std::optional<QString> importTasksFromText(db::AppDatabase &db, const QString &text, const DateTime &day,
                                           const std::optional<QString> &zone, const ImportProgress &progress)
{
    return importText(db, text, day, zone, progress, nullptr);
}

QCoro::Task<std::optional<QString>> importTasksInWorker(db::AppDatabase &announceTo, QString databasePath,
                                                        QString text, DateTime day, std::optional<QString> zone,
                                                        ImportProgress progress)
{
    auto answer = std::make_shared<std::optional<QString>>();
    auto remindLater = std::make_shared<QList<Task>>();
    // The progress crosses back to this thread's event loop; a late one after the end is dropped.
    auto alive = std::make_shared<std::atomic<bool>>(true);
    QObject *home = QCoreApplication::instance();
    const ImportProgress report = [progress, alive, home](qsizetype done, qsizetype total) {
        if (!progress)
            return;
        QMetaObject::invokeMethod(
            home,
            [progress, alive, done, total] {
                if (*alive)
                    progress(done, total);
            },
            Qt::QueuedConnection);
    };
    // Only values cross into the worker: the text, the day and the zone.
    std::function<void(db::AppDatabase &)> work = [answer, remindLater, text, day, zone, report](db::AppDatabase &own) {
        *answer = importText(own, text, day, zone, report, remindLater.get());
    };
    std::exception_ptr failure;
    try {
        co_await db::onOwnConnection(databasePath, std::move(work));
    } catch (...) {
        failure = std::current_exception();
    }
    *alive = false;
    // The worker wrote through its own connection: the live queries of this one hear of it here.
    sql::TableUpdates updates;
    updates.insert(sql::TableUpdate{QStringLiteral("independent_tasks"), sql::UpdateKind::Insert});
    updates.insert(sql::TableUpdate{QStringLiteral("global_orders"), sql::UpdateKind::Insert});
    announceTo.announceTableUpdates(updates);
    if (failure)
        std::rethrow_exception(failure);
    // The reminders of the committed import, scheduled here where their timers live.
    if (!remindLater->isEmpty()) {
        TaskStore taskStore(announceTo);
        for (const Task &task : *remindLater)
            taskStore.scheduleTaskReminder(task);
    }
    co_return *answer;
}

} // namespace zmk
