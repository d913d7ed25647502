/*
 * Writes and reads the small JSON text that ties a notification to its task; reading looks members
 * up by name, so their order and any extra members do not matter.
 */
#include "service/notification_payload.h"

#include "platform/errors.h"
#include "platform/json.h"

namespace zmk {

QString notificationPayloadForTask(const Uuid &taskId)
{
    Json payload = Json::object();
    payload["type"] = "task";
    payload["id"] = toJson(taskId.toUrlText());
    return dumpJson(payload);
}

std::optional<Uuid> taskIdFromPayload(const std::optional<QString> &payload)
{
    if (!payload || payload->isEmpty())
        return std::nullopt;
    try {
        const Json value = parseJson(*payload);
        if (!value.is_object())
            return std::nullopt;
        const auto type = value.find("type");
        // The type is tested before the id, so a payload of another kind names no task even when
        // its id is a valid uuid.
        if (type == value.end() || !type->is_string() || *type != "task")
            return std::nullopt;
        const auto id = value.find("id");
        if (id == value.end() || !id->is_string())
            return std::nullopt;
        const QString text = jsonToQString(*id);
        if (text.isEmpty())
            return std::nullopt;
        const Uuid taskId = Uuid::fromUrlText(text);
        if (taskId.isZero())
            return std::nullopt;
        return taskId;
    } catch (const Error &) {
        // An Error from parsing the JSON or from reading the uuid counts as no task.
        return std::nullopt;
    }
}

QString taskEditLocation(const Uuid &taskId)
{
    return QStringLiteral("/task/") + taskId.toUrlText() + QStringLiteral("/edit");
}

} // namespace zmk
