#pragma once

// Tasks imported from pasted text: a JSON object (one task), a JSON list of objects, or plain text with one
// task per line. Every import is all-or-nothing.

#include "model/date_time.h"
#include "model/task.h"
#include "platform/json.h"

#include <QCoroTask>
#include <QString>
#include <functional>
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
//
// One import takes at most maxImportedTasks tasks (lines or list items) and maxImportTextBytes of text: a larger
// one stores nothing and answers, in the interface's language, how much it held and what the limit is, before
// anything is parsed. `progress` hears, now and then, how many tasks were read of how many the text holds.
using ImportProgress = std::function<void(qsizetype done, qsizetype total)>;
std::optional<QString> importTasksFromText(db::AppDatabase &db, const QString &text, const DateTime &day,
                                           const std::optional<QString> &zone, const ImportProgress &progress = {});

// The most one import takes.
inline constexpr qsizetype maxImportedTasks = 10000;
inline constexpr qsizetype maxImportTextBytes = 4 * 1024 * 1024;

// importTasksFromText on a worker thread with a connection of its own to the database file `databasePath`, so that
// a long import does not hold the window; the progress reaches `progress` on the calling thread's event loop. The
// worker's writes are told to `announceTo` (the caller's connection), so that its live queries run again. A failure
// of the worker (the database) is raised.
QCoro::Task<std::optional<QString>> importTasksInWorker(db::AppDatabase &announceTo, QString databasePath,
                                                        QString text, DateTime day, std::optional<QString> zone,
                                                        ImportProgress progress = {});

} // namespace zmk
