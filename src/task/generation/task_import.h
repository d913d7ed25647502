#pragma once

// Tasks imported from pasted text: a JSON object (one task), a JSON list of objects, or plain text with one
// task per line. Every import is all-or-nothing.

#include "model/date_time.h"
#include "model/task.h"
#include "platform/json.h"

#include <QString>
#include <optional>

namespace zmk {

namespace db {
class AppDatabase;
}

// Imports the tasks of `text` into `day` (the day shown) in `zone`; none on success, else the text to show.
// Plain lines (and a JSON text literal, kept with its quotes) become floating tasks of the day. An object or
// a list item takes its own date when it has the key "date" (null: undated), else the day. The tasks take
// the next order numbers of their day, 1024 apart. Messages: "Empty input"; "Invalid task format: <error>"
// for an object; "Task <n>: Not a valid object" or "Task <n>: <error>" per list item, joined by "; ", with
// nothing stored; "Invalid format: expected string, map, or list" for other JSON. A reminder id that another
// stored or imported task holds is not taken over: two tasks with one id would withdraw each other's
// reminders. The numbering and the inserts are one transaction; after it commits, each imported task that is due
// a reminder (and neither done nor deleted) has it scheduled, as a task added by hand does. A database failure
// while storing plain lines or a list is raised.
std::optional<QString> importTasksFromText(db::AppDatabase &db, const QString &text, const DateTime &day,
                                           const std::optional<QString> &zone);

} // namespace zmk
