#pragma once

#include "platform/sql/connection.h"

namespace zmk::db {

// The three steps of the migration strategy. They run inside the transaction that the opening
// sequence holds (creation and upgrade) or right after it (the options).

// Creates the fourteen schema objects in order, then the three server rows in one batch.
void createSchema(sql::Connection &c);
// Brings a file from a stored version between 72 and 81 to the current version.
void upgradeSchema(sql::Connection &c, int from, int to);
// The five connection options: write-ahead log, normal sync, 5 s busy wait, memory temp store,
// about 2000 KiB of page cache.
void applyConnectionOptions(sql::Connection &c);
// The two indexes the tasks of a day are found by (the local date of floating tasks, the instant of zoned
// ones), created when missing on every open: a file written by a copy of the program without them gets
// them and nothing else (the tables and the stored version stay as they are).
void createDayIndexes(sql::Connection &c);

} // namespace zmk::db
