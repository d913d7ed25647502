#pragma once

#include "model/assign.h"
#include "model/date_time.h"
#include "model/link_model.h"
#include "model/record.h"
#include "model/style_model.h"
#include "model/sync_model.h"
#include "model/uuid.h"
#include "platform/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

// What Task::create takes besides the date; everything left out has its default.
struct TaskCreateOptions
{
    std::optional<Uuid> planPk;
    QString content;
    std::optional<DateTime> startTime;
    // The IANA zone of an absolute task; none for a floating one.
    std::optional<QString> timezone;
    std::optional<StyleModel> style;
    Assign assign;
    qint64 seq = 0;
    QStringList tag;
    std::optional<Uuid> parentId;
    std::optional<Uuid> progressId;
    // Only kept with a progress id; `proposed` when a progress id comes without one.
    std::optional<PgReason> pgReason;
    bool enableSync = true;
};

// The prefix that marks a duplicate's text: "Clone - ".
const QString &clonePrefix();

// A real task of a day (a row of the independent tasks).
struct Task
{
    std::optional<Uuid> uuid;
    // The plan the task came from.
    std::optional<Uuid> planPk;
    LinkModel link;
    QString content;
    std::optional<DateTime> date;
    std::optional<DateTime> startTime;
    // The IANA zone of an absolute task; none for a floating one.
    std::optional<QString> timezone;
    qint64 scheduledTs = 0;
    std::optional<StyleModel> style;
    Assign assign;
    qint64 seq = 0;
    bool done = false;
    bool deleted = false;
    std::optional<DateTime> completedAt;
    std::optional<DateTime> updatedAt;
    DateTime createdAt;
    QStringList tag;
    std::optional<qint64> notificationId;
    SyncModel sync;
    ZMK_RECORD(Task, uuid, planPk, link, content, date, startTime, timezone, scheduledTs, style, assign, seq, done,
               deleted, completedAt, updatedAt, createdAt, tag, notificationId, sync)

    // A reminder needs a style asking for one, a date and a start time, and no parent: sub-tasks
    // never raise reminders (the zero parent id is no parent).
    bool needsReminder() const;
    bool isAssigned() const { return assign.to != AssignTarget::nobody; }

    // A new, unsaved task (no uuid; the store gives it one): not done, not deleted, no completion or
    // update time, created at the placeholder instant (1 January of year 0, 00:00 UTC), no reminder id,
    // sync version 0, pending, no last modifier. A progress id of none (or the zero id) keeps no reason.
    static Task create(std::optional<DateTime> date, TaskCreateOptions options = {});

    Json toJson() const;
    // "link", "content", "assign", "seq", "done", "deleted" and "created_at" are required (a type
    // error otherwise); an absent "sync" map reads as the defaults. "date" and "startTime" are
    // seen in the task's zone when it names one this device knows.
    static Task fromJson(const Json &map);

    // A new, unsaved task made from this one ("Copy"): copyOfTask, with the content behind clonePrefix()
    // unless `prefix` is false.
    Task clone(bool prefix = true) const;
};

// A task that a plan proposes for one day (a row of the potential tasks); it is not synced.
struct PTask
{
    std::optional<Uuid> uuid;
    Uuid planPk;
    std::optional<LinkModel> link;
    // The day it belongs to.
    DateTime whichDay;
    std::optional<QString> timezone;
    qint64 seq = 0;
    std::optional<DateTime> startTime;
    QString content;
    bool deleted = false;
    bool abandoned = false;
    bool changed = false;
    ZMK_RECORD(PTask, uuid, planPk, link, whichDay, timezone, seq, startTime, content, deleted, abandoned, changed)

    Json toJson() const;
};

inline void to_json(Json &j, const Task &v)
{
    j = v.toJson();
}

inline void to_json(Json &j, const PTask &v)
{
    j = v.toJson();
}

} // namespace zmk
