#pragma once

#include "model/uuid.h"

#include <QString>
#include <optional>

namespace zmk {

// The payload of every notification that belongs to a task (reminders and countdown ends): the compact
// JSON text {"type":"task","id":<the task's uuid in URL text>}, members in that order. Every place that
// builds a payload calls this one function.
QString notificationPayloadForTask(const Uuid &taskId);

// The task a payload names: an object whose "type" is "task" and whose "id" is the URL text of a uuid.
// Anything else (no text, not JSON, another type, an id that is missing, empty, not text, not a uuid or
// the zero id) names no task; nothing is raised.
std::optional<Uuid> taskIdFromPayload(const std::optional<QString> &payload);

// The location of a task's editor, which a tap on its notification opens: "/task/<URL text>/edit".
QString taskEditLocation(const Uuid &taskId);

} // namespace zmk
