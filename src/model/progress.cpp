/*
 * Writes progress counters and their log entries as JSON, and picks out the log entries that
 * change a given kind of value. The two JSON forms use different units and types for similar
 * fields, so a reader of one cannot be reused for the other.
 */
#include "model/progress.h"

#include "model/json_fields.h"

#include <chrono>

namespace zmk {

Json ProgressDebtModel::toJson() const
{
    Json j = Json::object();
    j["uuid"] = uuid.toJson();
    j["name"] = zmk::toJson(name);
    j["desc"] = zmk::toJson(desc);
    // The cast drops what is below a millisecond, towards zero: 1999 microseconds are written as
    // 1.
    j["duration"] = qint64(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
    j["unit"] = zmk::toJson(unit);
    j["mode"] = zmk::toJson(enumName(mode));
    j["intValue"] = intValue;
    j["floatValue"] = optionalToJson(floatValue);
    j["direction"] = zmk::toJson(enumName(direction));
    j["seq"] = seq;
    j["deleted"] = deleted;
    j["times"] = times;
    j["createdAt"] = dateTimeToJson(createdAt);
    j["updatedAt"] = dateTimeToJson(updatedAt);
    j["sync"] = sync.toJson();
    j["intSum"] = intSum;
    j["floatSum"] = floatSum;
    j["durationSum"] = durationSum;
    j["timesSum"] = timesSum;
    return j;
}

Json TaskPgrLogModel::toJson() const
{
    Json j = Json::object();
    j["uuid"] = uuid.toJson();
    j["progressId"] = progressId.toJson();
    // The raw count is in microseconds, so 1.5 seconds is 1500000 here but 1500 in the counter's
    // "duration".
    j["delta4duration"] = qint64(delta4duration.count());
    j["delta4int"] = optionalToJson(delta4int);
    j["delta4float"] = optionalToJson(delta4float);
    j["delta4times"] = delta4times;
    j["reason"] = zmk::toJson(enumName(reason));
    j["revertedLogId"] = uuidToBase64(revertedLogId);
    j["relatedTaskId"] = uuidToBase64(relatedTaskId);
    j["createdAt"] = zmk::toJson(QString::number(createdAt));
    return j;
}

bool logHasValueKind(const TaskPgrLogModel &log, ProgressValueKind kind)
{
    switch (kind) {
    case ProgressValueKind::times:
        return log.delta4times != 0;
    case ProgressValueKind::duration:
        return log.delta4duration != Duration::zero();
    case ProgressValueKind::integer:
        // An unset delta and a delta of 0 both count as no change; -2 counts as one.
        return log.delta4int && *log.delta4int != 0;
    case ProgressValueKind::decimal:
        return log.delta4float && *log.delta4float != 0.0;
    }
    return false;
}

QList<TaskPgrLogModel> filterLogsByValueKind(const QList<TaskPgrLogModel> &logs, ProgressValueKind kind)
{
    QList<TaskPgrLogModel> out;
    for (const TaskPgrLogModel &log : logs)
        if (logHasValueKind(log, kind))
            out << log;
    return out;
}

} // namespace zmk
