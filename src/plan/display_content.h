#pragma once

// What a task shows: its content with the time placeholder, the variable "at" between "{{" and "}}", filled.

#include "model/date_time.h"
#include "model/task.h"

#include <QString>
#include <optional>

namespace zmk {

// The content rendered leniently with "at" = the time as "HH:MM" when it holds both "{{" and "}}"; the time is
// `at`, else the task's own start time. Without a time, without markup, when rendering fails or when it goes past
// the display budget (renderDisplayText: 50 ms of work), the content as stored (other undefined placeholders stay
// as written). The text of a task with an id is kept until its content or its time changes.
QString displayContent(const Task &task, const std::optional<DateTime> &at = std::nullopt);
QString displayContent(const PTask &task, const std::optional<DateTime> &at = std::nullopt);

} // namespace zmk
