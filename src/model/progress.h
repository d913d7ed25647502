#pragma once

#include "model/date_time.h"
#include "model/enums.h"
#include "model/record.h"
#include "model/sync_model.h"
#include "model/uuid.h"
#include "platform/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk {

// One progress situation: a counter of times, of a duration, of an integer or of a decimal, with
// its current values and its running totals.
struct ProgressDebtModel
{
    Uuid uuid;
    QString name;
    QString desc;
    // Whole milliseconds are kept by the stored and JSON forms.
    Duration duration{0};
    std::optional<QString> unit;
    ProgressDebtMode mode = ProgressDebtMode::time;
    qint64 intValue = 0;
    std::optional<double> floatValue;
    ProgressDebtDirection direction = ProgressDebtDirection::reverse;
    qint64 seq = 0;
    bool deleted = false;
    qint64 times = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    SyncModel sync;
    qint64 intSum = 0;
    double floatSum = 0;
    // Milliseconds.
    qint64 durationSum = 0;
    qint64 timesSum = 0;
    ZMK_RECORD(ProgressDebtModel, uuid, name, desc, duration, unit, mode, intValue, floatValue, direction, seq, deleted,
               times, createdAt, updatedAt, sync, intSum, floatSum, durationSum, timesSum)

    // "duration" is written in whole milliseconds.
    Json toJson() const;
};

// One entry of a progress situation's log: a change of its counters, why, and what caused it.
struct TaskPgrLogModel
{
    Uuid uuid;
    // The progress situation.
    Uuid progressId;
    Duration delta4duration{0};
    std::optional<qint64> delta4int;
    std::optional<double> delta4float;
    qint64 delta4times = 0;
    ProgressLogReason reason = ProgressLogReason::manualAdjust;
    // The entry this one reverts.
    std::optional<Uuid> revertedLogId;
    // The task that caused the change.
    std::optional<Uuid> relatedTaskId;
    // Milliseconds since the epoch, as stored.
    qint64 createdAt = 0;
    ZMK_RECORD(TaskPgrLogModel, uuid, progressId, delta4duration, delta4int, delta4float, delta4times, reason,
               revertedLogId, relatedTaskId, createdAt)

    // "delta4duration" is written in whole microseconds, "createdAt" as decimal text.
    Json toJson() const;
};

inline void to_json(Json &j, const ProgressDebtModel &v)
{
    j = v.toJson();
}

inline void to_json(Json &j, const TaskPgrLogModel &v)
{
    j = v.toJson();
}

// The kind of value a log entry changes.
ZMK_ENUM(ProgressValueKind, times, duration, integer, decimal)

// Whether an entry changes values of `kind` (a non-zero delta of that kind); one entry may change
// several kinds.
bool logHasValueKind(const TaskPgrLogModel &log, ProgressValueKind kind);
// The entries that change values of `kind`, in their order.
QList<TaskPgrLogModel> filterLogsByValueKind(const QList<TaskPgrLogModel> &logs, ProgressValueKind kind);

} // namespace zmk
