#pragma once

// The wire JSON of synced rows: one JSON object per row, keyed by the snake_case column names of its table in
// column order. Ids are the standard base64 text of their 16 bytes, the four time columns integers (milliseconds
// since the epoch), sync_status its name, truth values JSON booleans, numbers JSON numbers, texts (JSON held in a
// column included) JSON strings.
//
// The columns, their kinds and their nullness are the database's declarations (db::TableDecl); a wire table adds
// only what the wire knows: the table's sync name and, per column, how the full data set's reader reads its key.
// Every column of a declaration has exactly one rule, so a column added to a table cannot be forgotten here.

#include "database/app_database.h"
#include "database/row_mapping.h"
#include "database/schema.h"
#include "model/enums.h"
#include "model/uuid.h"
#include "platform/json.h"
#include "platform/sql/sql_row.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zmk {
class Logger;
}

namespace zmk::sync {

// How the full data set's reader reads the key of one column.
enum class WireRead {
    // By the column's declared kind: a text, a whole number, any number for a real column, a truth value, a time
    // (an integer or a text holding one; anything else gives nothing) or an id (a text; anything else gives
    // nothing). A value of another kind fails the import; one that gives nothing follows `whenAbsent`.
    value,
    // As `value`, but the key must be present with its kind.
    required,
    // The row's own id: an id text; anything else a new id (Uuid::random).
    rowKey,
    // An id the row cannot do without: a row whose key holds no text is skipped.
    skipRowWithout,
    // Any value: a text among `choices` stays, anything else is `fallback`.
    choice,
    // Any value: a text of at least one character, anything else null.
    nonEmptyText,
    // This device's own value: never written to the wire nor read from it.
    notOnWire,
};

// What a key that gives nothing writes.
enum class WireAbsent {
    null,     // NULL ("" in a column that stores a missing text that way)
    fallback, // the rule's fallback value
    leftOut,  // nothing: a new row takes the column's default, an existing row keeps its value
    now,      // the time of the import
};

struct WireColumn
{
    QString name;
    WireRead read = WireRead::value;
    WireAbsent whenAbsent = WireAbsent::null;
    sql::SqlValue fallback;
    QStringList choices;

    // The key as the JSON readers take it.
    QByteArray key() const { return name.toUtf8(); }
};

// One synced table on the wire.
struct WireTable
{
    // The sync name of the table ("independentTasks"), also its key in the full data set.
    QString name;
    const db::TableDecl *table = nullptr;
    // One rule per column of the declaration, in its order.
    QList<WireColumn> columns;

    const WireColumn *column(const QString &columnName) const;
};

// The ten synced tables, in the order of the full data set's export.
const QList<WireTable> &wireTables();
// The wire table of a sync name; nullptr for any other name.
const WireTable *wireTableNamed(const QString &name);

// The wire object of a stored row of `table` (read by column name, in the declaration's order): NULL as null, ids
// as base64 texts, truth values as booleans, integers and times as integers, reals as numbers, texts as texts.
Json normalizeWireRow(const db::TableDecl &table, const sql::SqlRow &row);
// The full data set's object of a stored row: normalizeWireRow without the columns that never go on the wire
// (a task's notification_id).
Json exportRowJson(const WireTable &table, const sql::SqlRow &row);
// A deep copy in which no map holds a null value; lists are copied item by item, other values as they are.
Json normalizeJsonValue(const Json &value);

// What the reader of a table writes besides its rows' own values.
struct RowImport
{
    ImportMode mode = ImportMode::serverCopy;
    // Logs the rows that replace another row holding their unique pair (a day's date and zone, an order's entity).
    Logger *logger = nullptr;
    // Rows for which this answers false are skipped before they are read.
    std::function<bool(const Json &object)> accepts;
    // As local changes: the versions the rows had before their table was emptied, by uuid.
    const QHash<Uuid, qint64> *previousVersions = nullptr;
};

// Writes the objects of a data set's list into the table, in one transaction (a savepoint inside the caller's):
// every object is read first, so nothing is written when one fails; then each row is inserted, or, when its uuid
// is stored, the stored row is updated with every value the object gives. A stored row that holds one of the
// table's unique pairs under another uuid is replaced (deleted, logged) before the row is written.
//
// As a server copy the rows are written as the data says (a missing sync_status reads as applied). As local
// changes they are this device's own writes: pending, updated now, no modifier; a new row has version 0, a stored
// row keeps its version.
//
// Fails with a FormatError naming the table, the key and the kind (never a value) for a required key that is
// missing or of the wrong kind, a key of the wrong kind, an id text that is no base64 (ArgumentError for one of
// other than 16 bytes) or a time text that is no decimal integer; an object that is no map fails too. Returns the
// uuids of the rows written, in order.
QList<Uuid> importRowsOf(db::AppDatabase &db, const WireTable &table, const Json &rows, const RowImport &how = {});

} // namespace zmk::sync
