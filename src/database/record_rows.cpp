/*
 * Converts between the records the program works with and the stored rows of tasks, potential
 * tasks and progress. On writing, a task's date, start time and zone are spread over five columns;
 * on reading, one shared function puts them together again for both task tables. The update values
 * are the insert values with a few columns replaced or left out, so a change to the insert values
 * reaches updates too. Lists read their rows through a wrapper that drops and logs a row that
 * fails, while the single-row reader throws.
 */
#include "database/record_rows.h"

#include "database/app_database.h"
#include "database/row_mapping.h"
#include "database/schema.h"
#include "model/date_time.h"
#include "model/duration.h"
#include "platform/errors.h"
#include "platform/logger.h"

#include <QSet>
#include <algorithm>

namespace zmk::db {

namespace {

// Each part is padded to two digits, so 7:05:03 gives "07:05:03"; fractions of a second are
// dropped.
QString timeOfDayText(const DateTime &t)
{
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

ProgressDebtMode progressModeFromStored(const QString &text)
{
    if (text == QLatin1String("count"))
        return ProgressDebtMode::count;
    if (text == QLatin1String("custom_int"))
        return ProgressDebtMode::customInt;
    if (text == QLatin1String("custom_float"))
        return ProgressDebtMode::customFloat;
    // Reached for "time" and for any text not matched above, so an unknown mode never fails the
    // read.
    return ProgressDebtMode::time;
}

} // namespace

// The texts must match those in progressModeFromStored: a mode written here without a branch there
// would read back as `time`.
QString progressModeToStored(ProgressDebtMode mode)
{
    switch (mode) {
    case ProgressDebtMode::count:
        return QStringLiteral("count");
    case ProgressDebtMode::customInt:
        return QStringLiteral("custom_int");
    case ProgressDebtMode::customFloat:
        return QStringLiteral("custom_float");
    case ProgressDebtMode::time:
        break;
    }
    return QStringLiteral("time");
}

// Without a date, the start time is ignored: both texts stay unset and the instant stays 0. An
// empty zone name counts as no zone.
IndependentTasksCompanion buildTaskInsertCompanion(const Task &task)
{
    const bool absolute = task.timezone && !task.timezone->isEmpty();
    qint64 startAtUtc = 0;
    std::optional<QString> localDate;
    std::optional<QString> localTime;
    if (task.date) {
        const CivilDate day = task.date->date();
        localDate = day.toText();
        if (task.startTime)
            localTime = timeOfDayText(*task.startTime);
        if (absolute) {
            // A zone this device does not know still gives a start: the device's own zone.
            const Zone zone = Zone::tryNamed(*task.timezone).value_or(Zone::local());
            // A zoned date without a start time keeps the instant 0. storedDayTime takes 0 as "no
            // instant" and reads the date text; storing midnight here would turn the task into one
            // that starts at 00:00.
            if (task.startTime)
                startAtUtc = DateTime::fromCivil(zone, day, task.startTime->microsOfDay()).epochMillis();
        } else {
            // Here the instant is filled in even without a start time, but storedDayTime does not
            // use it for floating rows: they are read from their texts. For a start at 09:30,
            // microsOfDay is 34,200,000,000.
            startAtUtc = DateTime::fromCivil(Zone::local(), day, task.startTime ? task.startTime->microsOfDay() : 0)
                             .epochMillis();
        }
    }

    // The task's own uuid is not used here; taskUpdateCompanion puts it back for an update.
    IndependentTasksCompanion values = IndependentTasksCompanion::forInsert(
        Uuid::randomV4(), task.timezone, absolute ? QStringLiteral("absolute") : QStringLiteral("floating"), startAtUtc,
        localDate, localTime, task.seq, task.content, AssignText{dumpJson(task.assign.toJson())},
        task.tag.join(QLatin1Char(',')), task.done, task.deleted);
    values.planPk = task.planPk;
    values.progressId = task.link.progressId;
    values.parentId = task.link.parentId;
    values.notificationId = task.notificationId;
    values.style = task.style ? std::optional<QString>(dumpJson(task.style->toJson())) : std::nullopt;
    values.completedAt = task.completedAt ? std::optional<qint64>(task.completedAt->epochMillis()) : std::nullopt;
    values.pgReason = task.link.pgReason == PgReason::planned ? QStringLiteral("planned") : QStringLiteral("proposed");
    values.lastModifiedBy = QString();
    values.enableSync = task.sync.enableSync;
    return values;
}

namespace {

// A named zone this device knows, else none (the device's zone).
std::optional<QString> knownZone(const std::optional<QString> &zone)
{
    if (zone && !zone->isEmpty() && Zone::tryNamed(*zone))
        return zone;
    return std::nullopt;
}

// The date and time of a stored row of either task table; both store them in the same five columns.
template<typename Row> ZonedDayTime storedDayTime(const Row &row)
{
    // The type decides how the row is read: only an absolute row may use its instant, while a
    // floating one keeps its wall-clock reading wherever the device is.
    if (row.timeType == QLatin1String("absolute")) {
        const std::optional<QString> zone = knownZone(row.timezone);
        // This tests the stored zone, not the known one: a row whose zone name is unknown here
        // still has a valid instant, which is then shown without a named zone.
        if (row.timezone && row.startAtUtc != 0) {
            // The clamp keeps a damaged or extreme instant within the range of dates, so one such
            // value does not make the row unreadable.
            return ZonedDayTime::fromEpochMillis(std::clamp(row.startAtUtc, -kMaxEpochMillis, kMaxEpochMillis), zone);
        }
        return ZonedDayTime::parse(row.localDate, row.localTime, zone);
    }
    return ZonedDayTime::parse(row.localDate, row.localTime);
}

} // namespace

ZonedDayTime potentialTaskTime(const PotentialTask &row)
{
    return storedDayTime(row);
}

ZonedDayTime taskRowTime(const IndependentTask &row)
{
    return storedDayTime(row);
}

// Errors from the style, the assignment or the times pass to the caller. Use readableTaskFromRow
// where one bad row must not stop the rest.
Task taskFromRow(const IndependentTask &row, std::optional<qint64> seq)
{
    const ZonedDayTime time = taskRowTime(row);
    const auto localTime = [](qint64 millis) { return zonedFromEpochMillis(Zone::local(), millis); };
    Task t;
    t.uuid = row.uuid;
    t.planPk = row.planPk;
    t.link = linkFromRow(row);
    t.content = row.content;
    t.date = time.datedValue();
    t.startTime = time.dateTime();
    t.timezone = row.timezone;
    // The raw stored instant, without the clamp that storedDayTime applies; it is 0 for a zoned
    // task that has a date but no time.
    t.scheduledTs = row.startAtUtc;
    t.style = StyleModel::fromJsonText(row.style);
    t.assign = Assign::fromJson(parseJson(row.assign.json));
    // A given number wins even when it is 0; only an absent one falls back to the row's own.
    t.seq = seq.value_or(row.seq);
    t.done = row.done;
    t.deleted = row.deleted;
    if (row.completedAt)
        t.completedAt = localTime(*row.completedAt);
    t.updatedAt = localTime(row.updatedAt);
    t.createdAt = localTime(row.createdAt);
    // Every item between two commas is a tag, the empty one too; only an empty text has none.
    if (!row.tagsJoined.isEmpty())
        t.tag = row.tagsJoined.split(QLatin1Char(','));
    t.notificationId = row.notificationId;
    t.sync = SyncModel{row.version, row.syncStatus, row.lastModifiedBy, row.enableSync};
    return t;
}

namespace {

// The task rows of one database that a list could not read, so that each is logged once, not on every run of
// every list that holds it.
class UnreadableTaskRows
{
public:
    explicit UnreadableTaskRows(AppDatabase &) {}
    // The insert runs only when the uuid is not yet in the set, and the comma expression then
    // yields true. The first call for a uuid thus returns true and later ones false.
    bool firstTime(const Uuid &uuid) { return !m_logged.contains(uuid) && (m_logged.insert(uuid), true); }

private:
    QSet<Uuid> m_logged;
};

} // namespace

// Only the program's own Error type is turned into an empty result; other exceptions pass through.
std::optional<Task> readableTaskFromRow(AppDatabase &db, const IndependentTask &row, std::optional<qint64> seq)
{
    try {
        return taskFromRow(row, seq);
    } catch (const Error &) {
        // The reader's message may quote what it read: only the uuid is logged.
        if (db.attached<UnreadableTaskRows>().firstTime(row.uuid) && db.logger())
            db.logger()->error(QStringLiteral("The stored task %1 cannot be read (its style, assignment or times); "
                                              "it is left out of the lists")
                                   .arg(row.uuid.toCanonicalText()),
                               QStringLiteral("database"));
        return std::nullopt;
    }
}

// The result can be shorter than `rows`, so its indexes must not be matched with those of the
// rows.
QList<Task> readableTasks(AppDatabase &db, const QList<IndependentTask> &rows)
{
    QList<Task> out;
    out.reserve(rows.size());
    for (const IndependentTask &row : rows)
        if (std::optional<Task> task = readableTaskFromRow(db, row))
            out << std::move(*task);
    return out;
}

IndependentTasksCompanion taskUpdateCompanion(const Task &task)
{
    if (!task.uuid)
        throw ArgumentError(QStringLiteral("Task id cannot be null when updating"));
    IndependentTasksCompanion values = buildTaskInsertCompanion(task);
    // Replaces the random uuid that the insert values carry; without this the update would give
    // the stored row a new identity.
    values.uuid = *task.uuid;
    // Left as stored: when and by which version the row was made, and whether it is synced.
    values.createdAt = Value<qint64>::absent();
    values.version = Value<qint64>::absent();
    values.enableSync = Value<bool>::absent();
    return asLocalWrite(values);
}

// The zone name is copied as stored, even when this device does not know it, so that saving the
// task again does not lose it.
PTask ptaskFromRow(const PotentialTask &row, std::optional<qint64> seqOverride)
{
    const ZonedDayTime time = potentialTaskTime(row);
    PTask t;
    t.uuid = row.uuid;
    t.planPk = row.planPk;
    // The link stays empty for a task without a parent, so code that reads it must test for it
    // first, as ptaskUpdateCompanion does.
    if (row.parentId)
        t.link = LinkModel{row.parentId, std::nullopt, std::nullopt};
    // `whichDay` needs a value, unlike the date of a Task, so a row without a usable date gets the
    // placeholder.
    t.whichDay = time.datedValue().value_or(placeholderInstant());
    t.timezone = row.timezone;
    t.seq = seqOverride.value_or(row.seq);
    t.startTime = time.dateTime();
    t.content = row.content;
    t.deleted = row.deleted;
    t.abandoned = row.abandoned;
    t.changed = row.changed;
    return t;
}

PTask readPotentialTaskWithOrder(const sql::SqlRow &row)
{
    // Both joined tables have a `seq` column, so the columns are read by table prefix to keep the
    // two apart.
    const PotentialTask task = readRow<PotentialTask>(row, potentialTasksTable().name);
    // The order number is required in its table, so NULL here means no order row joined.
    return ptaskFromRow(task,
                        row.read<std::optional<qint64>>(columnKey(globalOrdersTable().name, QStringLiteral("seq"))));
}

ProgressDebtModel progressDebtFromRow(const TaskProgressSituation &row)
{
    ProgressDebtModel m;
    m.uuid = row.uuid;
    m.name = row.name;
    m.desc = row.desc;
    m.duration = durationFromMillis(row.duration);
    m.unit = row.unit;
    m.mode = progressModeFromStored(row.mode);
    // A missing integer value becomes 0, while the float value below is passed on as stored.
    m.intValue = row.intValue.value_or(0);
    m.floatValue = row.floatValue;
    // Only the exact text "forward" counts; anything else, an empty text included, is reverse.
    m.direction =
        row.direction == QLatin1String("forward") ? ProgressDebtDirection::forward : ProgressDebtDirection::reverse;
    m.seq = row.seq;
    m.deleted = row.deleted;
    m.times = row.times;
    m.createdAt = DateTime::fromEpochMillis(row.createdAt, Zone::local());
    m.updatedAt = DateTime::fromEpochMillis(row.updatedAt, Zone::local());
    m.sync = SyncModel{row.version, row.syncStatus, row.lastModifiedBy, row.enableSync};
    // The sums are taken from the row, not computed from the log entries. `durationSum` is copied
    // without the conversion that `duration` gets above.
    m.intSum = row.intSum;
    m.floatSum = row.floatSum;
    m.durationSum = row.durationSum;
    m.timesSum = row.timesSum;
    return m;
}

TaskPgrLogModel progressLogFromRow(const TaskProgressLog &row)
{
    TaskPgrLogModel m;
    m.uuid = row.uuid;
    m.progressId = row.progressId;
    m.delta4duration = durationFromMillis(row.delta4duration);
    m.delta4int = row.delta4int;
    m.delta4float = row.delta4float;
    m.delta4times = row.delta4times;
    // An unknown reason does not make the entry unreadable, so its deltas are still available to
    // the caller.
    m.reason = tryEnumFromName<ProgressLogReason>(row.reason).value_or(ProgressLogReason::manualAdjust);
    m.revertedLogId = row.revertedLogId;
    m.relatedTaskId = row.relatedTaskId;
    // Passed on as the stored number, unlike the creation time of a progress situation, which
    // becomes a local date-time.
    m.createdAt = row.createdAt;
    return m;
}

} // namespace zmk::db
