/*
 * Creates tasks from options, from JSON or from another task, and writes tasks and plan proposals
 * as JSON. Task::fromJson looks up the keys that Task::toJson writes, so the two must change
 * together. A new task gets neither id nor real creation time here.
 */
#include "model/task.h"

#include "model/edit_draft.h"
#include "model/json_fields.h"

namespace zmk {

bool Task::needsReminder() const
{
    // The style is tested before it is dereferenced.
    return style && style->reminder == true && date && startTime && !link.hasParent();
}

Task Task::create(std::optional<DateTime> date, TaskCreateOptions options)
{
    // A fixed instant instead of the clock, so the result depends on the arguments alone.
    static const DateTime placeholder = DateTime::fromCivil(Zone::utc(), 0, 1, 1);
    Task t;
    t.planPk = options.planPk;
    t.content = std::move(options.content);
    t.date = std::move(date);
    t.startTime = std::move(options.startTime);
    t.timezone = std::move(options.timezone);
    t.style = std::move(options.style);
    t.link.parentId = options.parentId;
    t.link.progressId = options.progressId;
    // Must follow the assignment of progressId, which this test depends on. A reason passed
    // without a progress id is dropped.
    if (t.link.hasProgress())
        t.link.pgReason = options.pgReason.value_or(PgReason::proposed);
    t.assign = std::move(options.assign);
    t.seq = options.seq;
    t.createdAt = placeholder;
    t.tag = std::move(options.tag);
    t.sync.enableSync = options.enableSync;
    return t;
}

Json Task::toJson() const
{
    Json j = Json::object();
    j["uuid"] = uuidToBase64(uuid);
    j["planPk"] = uuidToBase64(planPk);
    j["link"] = link.toJson();
    j["content"] = zmk::toJson(content);
    j["date"] = dateTimeToJson(date);
    j["startTime"] = dateTimeToJson(startTime);
    j["timezone"] = zmk::toJson(timezone);
    j["scheduledTs"] = scheduledTs;
    j["style"] = StyleModel::toJsonOrNull(style);
    j["assign"] = assign.toJson();
    j["seq"] = seq;
    j["done"] = done;
    j["deleted"] = deleted;
    // Key spelling is mixed (startTime, but completed_at), and fromJson expects exactly these
    // spellings.
    j["completed_at"] = dateTimeToJson(completedAt);
    j["updated_at"] = dateTimeToJson(updatedAt);
    j["created_at"] = zmk::toJson(createdAt.toIsoString());
    // Starting from an explicit array makes a task without tags write [] and not null.
    Json tags = Json::array();
    for (const QString &t : tag)
        tags.push_back(zmk::toJson(t));
    j["tag"] = std::move(tags);
    j["notification_id"] = optionalToJson(notificationId);
    j["sync"] = sync.toJson();
    return j;
}

Task Task::fromJson(const Json &map)
{
    const JsonFields f(map, "Task");
    Task t;
    t.uuid = f.id("uuid");
    t.planPk = f.id("planPk");
    t.link = LinkModel::fromJson(f.requiredMap("link"));
    t.content = f.requiredText("content");
    t.timezone = f.optionalText("timezone");
    // Has to be known before the two dates below are read. The completion, update and creation
    // times are read without it.
    const std::optional<Zone> zone = zoneOfRecord(t.timezone);
    t.date = f.optionalDateTime("date", zone);
    t.startTime = f.optionalDateTime("startTime", zone);
    t.scheduledTs = f.integerOr("scheduledTs", 0);
    if (const Json *style = f.optionalMap("style"))
        t.style = StyleModel::fromJson(*style);
    t.assign = Assign::fromJson(f.requiredMap("assign"));
    t.seq = f.requiredInteger("seq");
    t.done = f.requiredBool("done");
    t.deleted = f.requiredBool("deleted");
    t.completedAt = f.optionalDateTime("completed_at");
    t.updatedAt = f.optionalDateTime("updated_at");
    t.createdAt = f.requiredDateTime("created_at");
    t.tag = f.textList("tag");
    t.notificationId = f.optionalInteger("notification_id");
    // A missing map arrives as a null pointer, which is why the pointer overload is used.
    t.sync = SyncModel::fromJsonOrDefault(f.optionalMap("sync"));
    return t;
}

const QString &clonePrefix()
{
    static const QString prefix = QStringLiteral("Clone - ");
    return prefix;
}

Task Task::clone(bool prefix) const
{
    // copyOfTask decides which fields carry over. The prefix goes before this task's own content
    // and is not checked for, so copying "Clone - Milk" gives "Clone - Clone - Milk".
    Task copy = copyOfTask(*this);
    if (prefix)
        copy.content = clonePrefix() + content;
    return copy;
}

Json PTask::toJson() const
{
    Json j = Json::object();
    j["uuid"] = uuidToBase64(uuid);
    j["planPk"] = planPk.toJson();
    // The link is optional here, unlike a task's, so null is a possible value.
    j["link"] = link ? link->toJson() : Json(nullptr);
    j["whichDay"] = zmk::toJson(whichDay.toIsoString());
    j["timezone"] = zmk::toJson(timezone);
    j["seq"] = seq;
    j["startTime"] = dateTimeToJson(startTime);
    j["content"] = zmk::toJson(content);
    j["deleted"] = deleted;
    j["abandoned"] = abandoned;
    j["changed"] = changed;
    return j;
}

} // namespace zmk
