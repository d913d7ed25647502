/*
 * Converts rows between the local tables and the JSON exchanged in sync, driven by one rule per
 * column that says how its key is read and what an absent key means. The rules are built and
 * checked against the table declarations on first use, and one index then serves the rules, the
 * declared columns, the keys and the cells of a row. Export turns a stored row into an object and
 * drops the columns that stay local. Import first reads the accepted objects into cells, then
 * writes them in one transaction, clearing away stored rows that hold the same unique values under
 * another uuid.
 */
#include "service/sync/wire_rows.h"

#include "database/column_values.h"
#include "model/json_fields.h"
#include "platform/logger.h"

#include <QHash>
#include <QSet>

namespace zmk::sync {

using db::ColumnConverter;
using db::ColumnDecl;
using db::ColumnKind;
using db::TableDecl;
using sql::SqlValue;

namespace {

// --- the rules -------------------------------------------------------------------------------------------------

WireColumn rule(const char *name, WireRead read, WireAbsent absent, SqlValue fallback = {}, QStringList choices = {})
{
    return WireColumn{QString::fromLatin1(name), read, absent, std::move(fallback), std::move(choices)};
}

// Text, numbers and booleans go through the strict readers and do not reach the absent rule. The
// null applies to times and ids, which are read leniently even here.
WireColumn required(const char *name)
{
    return rule(name, WireRead::required, WireAbsent::null);
}

WireColumn orNull(const char *name)
{
    return rule(name, WireRead::value, WireAbsent::null);
}

// The fallback stands in only when the key gives nothing; a value that is present goes through the
// reader of the column's kind.
WireColumn orDefault(const char *name, SqlValue fallback)
{
    return rule(name, WireRead::value, WireAbsent::fallback, std::move(fallback));
}

// A text outside the choices is replaced and raises no error: a "mode" of "weekly" is stored as
// "time". The fallback itself is not checked, so it has to be one of the choices.
WireColumn choice(const char *name, QStringList choices, const char *fallback)
{
    return rule(name, WireRead::choice, WireAbsent::fallback, SqlValue(fallback), std::move(choices));
}

// For ids without which the row means nothing: a progress log without its progress or an order
// without its entity is dropped, and the import goes on.
WireColumn skipRowWithout(const char *name)
{
    return rule(name, WireRead::skipRowWithout, WireAbsent::null);
}

// The seven sync columns. A full data set without times leaves them to the column defaults (now for a new row, the
// stored ones for an existing row); progress logs take the time of the import.
QList<WireColumn> syncRules(WireAbsent timesAbsent = WireAbsent::leftOut)
{
    // Taken from the enum, so a new status is accepted here without a change.
    QStringList statuses;
    for (const SyncStatus s : enumValues<SyncStatus>())
        statuses << enumName(s);
    // These come first in every table and in this order, because wireTable compares rules and
    // columns position by position.
    return {
        rule("uuid", WireRead::rowKey, WireAbsent::null),
        rule("updated_at", WireRead::value, timesAbsent),
        rule("created_at", WireRead::value, timesAbsent),
        orDefault("version", 0),
        choice("sync_status", statuses, "applied"),
        orDefault("last_modified_by", ""),
        orDefault("enable_sync", false),
    };
}

// A table's rules, checked against its declaration: one rule per declared column, in the declared order.
WireTable wireTable(const char *name, const TableDecl &table, const QList<WireColumn> &own,
                    WireAbsent timesAbsent = WireAbsent::leftOut)
{
    // The given name is the table's name on the wire, kept apart from the database name in the
    // declaration. The sync rules go in front of the table's own.
    WireTable t{QString::fromLatin1(name), &table, syncRules(timesAbsent) + own};
    // The sizes are compared first because the loop below indexes both lists. eventsInDay, for
    // example, has 7 + 3 = 10 rules, so an eleventh declared column without a rule raises here.
    if (t.columns.size() != table.columns.size())
        throw StateError(QStringLiteral("The wire rules of %1 do not cover the columns of %2").arg(t.name, table.name));
    // Equal counts are not enough: with two rules swapped, readRow would store each value in the
    // other's column.
    for (qsizetype i = 0; i < t.columns.size(); ++i)
        if (t.columns[i].name != table.columns[i].name)
            throw StateError(QStringLiteral("The wire rule of %1.%2 stands where the column %3 is")
                                 .arg(t.name, t.columns[i].name, table.columns[i].name));
    return t;
}

// A column added to a table declaration needs its rule here at the same position, or the first use
// of the wire tables raises. notification_id belongs to this device: it is neither exported nor
// imported, so an import leaves it out of the write. An empty style is stored as NULL, and
// progress logs that come without times get the time of the import.
QList<WireTable> buildWireTables()
{
    const QStringList progressReasons = [] {
        QStringList names;
        for (const ProgressLogReason r : enumValues<ProgressLogReason>())
            names << enumName(r);
        return names;
    }();
    return {
        wireTable("eventsInDay", db::eventsInDayTable(),
                  {orNull("timezone"), required("date"), required("plan_is_updated")}),
        wireTable("planCategories", db::planCategoriesTable(),
                  {required("name"), required("desc"), required("seq"), required("closed"), orDefault("deleted", false),
                   orNull("plan_pack_id"), orDefault("variables_json", "{}")}),
        wireTable("taskProgressSituations", db::taskProgressSituationsTable(),
                  {required("name"), required("desc"), required("duration"), required("times"), orNull("int_value"),
                   orNull("float_value"), orDefault("int_sum", 0), orDefault("float_sum", 0.0),
                   orDefault("duration_sum", 0), orDefault("times_sum", 0), orNull("unit"),
                   choice("mode", {"time", "custom_int", "custom_float", "count"}, "time"),
                   choice("direction", {"reverse", "forward"}, "reverse"), required("seq"),
                   orDefault("deleted", false)}),
        wireTable("taskProgressLogs", db::taskProgressLogsTable(),
                  {skipRowWithout("progress_id"), required("delta4duration"), orNull("delta4int"),
                   orNull("delta4float"), orDefault("delta4times", 0), choice("reason", progressReasons, "manualAdjust"),
                   orNull("reverted_log_id"), orNull("related_task_id")},
                  WireAbsent::now),
        wireTable("planInfos", db::planInfosTable(),
                  {orNull("timezone"), required("seq"), required("json"), required("tags_joined"), orNull("category"),
                   orDefault("off", false), orDefault("deleted", false), required("comment"),
                   orDefault("pack_plan_path", ""), orNull("progress_id"), orNull("parent_id"),
                   orDefault("pg_reason", "planned")}),
        wireTable("independentTasks", db::independentTasksTable(),
                  {orNull("timezone"), required("time_type"), orDefault("start_at_utc", 0), orNull("local_date"),
                   orNull("local_time"), orNull("plan_pk"), required("seq"), required("content"), required("assign"),
                   rule("style", WireRead::nonEmptyText, WireAbsent::null), required("tags_joined"), required("done"),
                   orDefault("deleted", false), orNull("progress_id"), orNull("parent_id"),
                   rule("notification_id", WireRead::notOnWire, WireAbsent::leftOut), orNull("completed_at"),
                   orDefault("pg_reason", "proposed")}),
        wireTable("globalOrders", db::globalOrdersTable(),
                  {choice("entity_type", {"pTask", "task"}, "task"), skipRowWithout("entity_uuid"), required("seq")}),
        wireTable("clippingCategories", db::clippingCategoriesTable(),
                  {orDefault("name", ""), orDefault("rules", "[]"), orDefault("dedup", true),
                   orDefault("should_process", true), orDefault("seq", 1), orDefault("deleted", false)}),
        wireTable("clippingItems", db::clippingItemsTable(),
                  {orDefault("content", ""), orDefault("number", 1), orDefault("used", 0), orNull("category_id"),
                   orDefault("processed_status", "unprocessed"), orDefault("info", "{}"), orDefault("seq", 1),
                   orDefault("deleted", false)}),
        wireTable("planPackages", db::planPackagesTable(),
                  {orDefault("name", ""), orDefault("description", ""), orDefault("format_version", 1),
                   orDefault("package_version", "0.0.0"), orDefault("author", ""), orDefault("idempotent", true),
                   orDefault("variables_json", "[]"), orDefault("plans_json", "[]"),
                   orDefault("public_tags_json", "[]"), orDefault("seq", 0), orDefault("deleted", false)}),
    };
}

} // namespace

// The pointer leads into this table's own list and is valid only as long as that list is
// unchanged. Null when no rule has the name.
const WireColumn *WireTable::column(const QString &columnName) const
{
    for (const WireColumn &c : columns)
        if (c.name == columnName)
            return &c;
    return nullptr;
}

// Built on the first call and kept until the program ends, so pointers to its tables may be held.
// When the check raises, nothing is kept and the next call builds again.
const QList<WireTable> &wireTables()
{
    static const QList<WireTable> tables = buildWireTables();
    return tables;
}

// Looks for the name on the wire, not the database table's name; null for an unknown one, which
// callers must expect.
const WireTable *wireTableNamed(const QString &name)
{
    for (const WireTable &t : wireTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

// --- the writer --------------------------------------------------------------------------------------------------

namespace {

// The declared kind decides the JSON type, not the type in which the value happens to be stored.
// Blobs travel as base64 text, so a 16-byte id becomes 24 characters. NULL stays an explicit null.
Json wireValue(const ColumnDecl &column, const SqlValue &stored)
{
    if (stored.isNull())
        return nullptr;
    switch (column.kind) {
    case ColumnKind::Blob:
        return QString::fromLatin1(stored.toBlob().toBase64()).toStdString();
    case ColumnKind::Boolean:
        return stored.toBool();
    case ColumnKind::Integer:
    case ColumnKind::BigInt:
        return stored.toInt64();
    case ColumnKind::Real:
        return stored.toDouble();
    case ColumnKind::Text:
        return toJson(stored.toText());
    }
    return nullptr;
}

} // namespace

// Gives each declared column a key, null ones and local-only ones included. Cells are fetched by
// name, so the order of the columns in the query does not matter.
Json normalizeWireRow(const TableDecl &table, const sql::SqlRow &row)
{
    Json out = Json::object();
    for (const ColumnDecl &column : table.columns)
        out[column.name.toStdString()] = wireValue(column, row.value(column.name));
    return out;
}

// Starts from the full row and takes out what the rules keep off the wire, so a new column is
// exported unless its rule says otherwise.
Json exportRowJson(const WireTable &table, const sql::SqlRow &row)
{
    Json out = normalizeWireRow(*table.table, row);
    for (const WireColumn &c : table.columns)
        if (c.read == WireRead::notOnWire)
            out.erase(c.name.toStdString());
    return out;
}

// Removes null members from objects at every depth, so that a key with null and a missing key come
// out alike. Nulls in arrays stay, since dropping them would shift the items after them:
// {"a":null,"b":[null,{"c":null}]} becomes {"b":[null,{}]}.
Json normalizeJsonValue(const Json &value)
{
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            if (!it->is_null())
                out[it.key()] = normalizeJsonValue(*it);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &item : value)
            out.push_back(normalizeJsonValue(item));
        return out;
    }
    return value;
}

// --- the reader --------------------------------------------------------------------------------------------------

namespace {

// The failure of converting one key's value, with the table and the key in front of the converter's message (which
// names no value either).
template<typename F> auto withContext(const WireTable &table, const WireColumn &column, F &&convert)
{
    const auto context = [&] { return QStringLiteral("Format error in %1: \"%2\": ").arg(table.name, column.name); };
    // The context is added without changing the error's type, so handlers for either type still
    // work. Other errors pass through as they are.
    try {
        return convert();
    } catch (const ArgumentError &e) {
        throw ArgumentError(context() + e.message());
    } catch (const FormatError &e) {
        throw FormatError(context() + e.message());
    }
}

// Where the column may not be NULL a zero id is kept as its bytes, because a NULL there would make
// the write fail.
SqlValue storedId(const ColumnDecl &column, const Uuid &id)
{
    // "No id" is NULL where the column may hold none.
    if (id.isZero() && column.nullable)
        return SqlValue();
    return id.toBytes();
}

// The value a column's key gives by its declared kind; none when it gives nothing.
std::optional<SqlValue> readByKind(const WireTable &table, const WireColumn &rule, const ColumnDecl &column,
                                   const JsonFields &f, const QByteArray &key, bool required)
{
    const char *k = key.constData();
    if (required) {
        switch (column.kind) {
        case ColumnKind::Text:
            return SqlValue(f.requiredText(k));
        case ColumnKind::Integer:
            return SqlValue(f.requiredWholeNumber(k));
        case ColumnKind::Real:
            return SqlValue(f.requiredReal(k));
        case ColumnKind::Boolean:
            return SqlValue(f.requiredBool(k));
        case ColumnKind::BigInt:
        case ColumnKind::Blob:
            break; // no time or id is required: they read leniently below
        }
    }
    // The dereferences below rely on this look-up: once the key is found, the optional reader must
    // either hold a value or raise.
    const Json *v = f.find(k);
    if (!v)
        return std::nullopt;
    switch (column.kind) {
    case ColumnKind::Text:
        return SqlValue(*f.optionalText(k));
    case ColumnKind::Integer:
        return SqlValue(*f.optionalWholeNumber(k));
    case ColumnKind::Real:
        return SqlValue(*f.optionalReal(k));
    case ColumnKind::Boolean:
        return SqlValue(*f.optionalBool(k));
    // Times and ids have converters of their own, which are handed no table or key, so withContext
    // adds both to their errors. A converter that gives none counts as an absent key, and the
    // column's absent rule applies.
    case ColumnKind::BigInt: {
        const std::optional<qint64> time = withContext(table, rule, [&] { return bigIntFromJson(*v); });
        return time ? std::optional<SqlValue>(*time) : std::nullopt;
    }
    case ColumnKind::Blob: {
        const std::optional<Uuid> id = withContext(table, rule, [&] { return db::uuidFromJson(*v); });
        return id ? std::optional<SqlValue>(storedId(column, *id)) : std::nullopt;
    }
    }
    return std::nullopt;
}

// The stored value of a key that gives nothing; none for a column left out.
std::optional<SqlValue> absentValue(const WireColumn &rule, const ColumnDecl &column)
{
    // Two kinds of nothing must be kept apart: an empty SqlValue is written as NULL and overwrites
    // what is stored, while no value at all keeps the column out of the write.
    switch (rule.whenAbsent) {
    case WireAbsent::null:
        // A column with the EmptyText converter holds an empty text where others hold NULL.
        return column.converter == ColumnConverter::EmptyText ? SqlValue(QString()) : SqlValue();
    case WireAbsent::fallback:
        return rule.fallback;
    case WireAbsent::leftOut:
        return std::nullopt;
    case WireAbsent::now:
        return SqlValue(db::currentTimeMillis());
    }
    return std::nullopt;
}

// The positions of the sync columns every synced table opens with.
struct SyncColumns
{
    // Found by name and then used to index the cells without a check. That holds because wireTable
    // has already refused a table that lacks one of these columns; -1 would mean a missing one.
    int uuid = -1;
    int updatedAt = -1;
    int version = -1;
    int syncStatus = -1;
    int lastModifiedBy = -1;

    explicit SyncColumns(const TableDecl &table)
    {
        const QStringList names = table.columnNames();
        uuid = int(names.indexOf(QStringLiteral("uuid")));
        updatedAt = int(names.indexOf(QStringLiteral("updated_at")));
        version = int(names.indexOf(QStringLiteral("version")));
        syncStatus = int(names.indexOf(QStringLiteral("sync_status")));
        lastModifiedBy = int(names.indexOf(QStringLiteral("last_modified_by")));
    }
};

struct ReadRow
{
    // The same id as in the uuid cell, kept decoded for the version look-up, the search for unique
    // pairs and the returned list.
    Uuid uuid;
    // One cell per declared column, at the same position. An empty cell is left out of the write;
    // a cell holding a NULL value writes NULL.
    QList<std::optional<SqlValue>> cells;
};

// One object as the cells of its row (none: the column is left out); none when the object is skipped.
std::optional<ReadRow> readRow(const WireTable &table, const QByteArray &recordName, const QList<QByteArray> &keys,
                               const SyncColumns &sync, const Json &object, qsizetype index, const RowImport &how)
{
    // One entry that is no object fails the import of the whole table. The message counts from
    // one, so index 2 is reported as row 3.
    if (!object.is_object())
        throw FormatError(QStringLiteral("Type error in %1: row %2 must be a map").arg(table.name).arg(index + 1));
    const JsonFields f(object, recordName.constData());
    ReadRow row;
    // All cells start empty, so a column skipped with `continue` below stays out of the write.
    row.cells.resize(table.columns.size());
    for (qsizetype i = 0; i < table.columns.size(); ++i) {
        const WireColumn &rule = table.columns[i];
        const ColumnDecl &column = table.table->columns[i];
        const QByteArray &key = keys[i];
        std::optional<SqlValue> value;
        switch (rule.read) {
        case WireRead::notOnWire:
            continue;
        case WireRead::value:
        case WireRead::required:
            value = readByKind(table, rule, column, f, key, rule.read == WireRead::required);
            if (!value)
                value = absentValue(rule, column);
            break;
        case WireRead::rowKey: {
            const Json *v = f.find(key.constData());
            // An object without a text id becomes a new row under a random uuid, so importing the
            // same object twice gives two rows. A text id is converted, and an error in it is
            // raised with the table and the key.
            const Uuid id = v && v->is_string() ? withContext(table, rule, [&] { return Uuid::fromJsonValue(*v); })
                                                : Uuid::random();
            value = SqlValue(id.toBytes());
            break;
        }
        case WireRead::skipRowWithout: {
            const Json *v = f.find(key.constData());
            // Leaves the object out altogether, without an error. Only a missing or non-text id
            // does this; a text goes through the converter, whose errors are raised.
            if (!v || !v->is_string())
                return std::nullopt;
            value = storedId(column, withContext(table, rule, [&] { return Uuid::fromJsonValue(*v); }));
            break;
        }
        case WireRead::choice: {
            const Json *v = f.find(key.constData());
            const QString text = v && v->is_string() ? jsonToQString(*v) : QString();
            // The comparison is exact, so a text that differs only in case also gets the fallback.
            value = v && v->is_string() && rule.choices.contains(text) ? SqlValue(text) : rule.fallback;
            break;
        }
        case WireRead::nonEmptyText: {
            // A missing key is passed on as null. The cell is set in either case, so an absent
            // text overwrites a stored one with NULL, unlike a column that is left out.
            const std::optional<QString> text = db::nonEmptyStringOrNull(object.value(key.toStdString(), Json()));
            value = text ? SqlValue(*text) : SqlValue();
            break;
        }
        }
        row.cells[i] = std::move(value);
    }
    // This cell is always set, because the rowKey rule either converts an id or makes one.
    row.uuid = Uuid::fromBytes(row.cells[sync.uuid]->toBlob());

    // In this mode the object's own status, author, update time and version are discarded,
    // whatever it says; created_at is kept as read.
    if (how.mode == ImportMode::localChanges) {
        // This device's own write: it waits for the next upload.
        row.cells[sync.syncStatus] = SqlValue(enumName(SyncStatus::pending));
        row.cells[sync.lastModifiedBy] = SqlValue(QString());
        row.cells[sync.updatedAt] = SqlValue(db::currentTimeMillis());
        // A row known at version 7 goes on with 7, and one that the map does not list, or an
        // import without a map, starts at 0.
        const qint64 previous = how.previousVersions ? how.previousVersions->value(row.uuid, 0) : 0;
        row.cells[sync.version] = SqlValue(previous);
    }
    return row;
}

// Pairs each filled cell with its column position and drops the empty ones. `without` names one
// more position to drop, with -1 for none: cells [a, none, c] without 2 give only (0, a). The
// result points to the table declaration, which must outlive it.
db::WriteValues writeValuesOf(const TableDecl &table, const QList<std::optional<SqlValue>> &cells, int without = -1)
{
    db::WriteValues out;
    out.table = &table;
    for (qsizetype i = 0; i < cells.size(); ++i)
        if (cells[i] && i != without)
            out.values.append({int(i), *cells[i]});
    return out;
}

// A look-up of the rows that hold a unique pair under another uuid.
struct UniqueKeyLookup
{
    // Cell positions in the order of the placeholders in the statement. The row's own uuid is
    // bound after them.
    QList<int> columns;
    QString names;
    QString sql;
};

// Makes the statements once per import instead of once per row. A unique key (a, b) of table t
// gives SELECT "uuid" FROM "t" WHERE "a" = ? AND "b" = ? AND "uuid" <> ?.
QList<UniqueKeyLookup> uniqueKeyLookups(const TableDecl &table)
{
    QList<UniqueKeyLookup> out;
    const QStringList names = table.columnNames();
    for (const QStringList &key : table.uniqueKeys) {
        UniqueKeyLookup lookup;
        QStringList conditions;
        for (const QString &column : key) {
            lookup.columns << int(names.indexOf(column));
            conditions << db::quoteIdentifier(column) + QStringLiteral(" = ?");
        }
        lookup.names = key.join(QStringLiteral(", "));
        lookup.sql = QStringLiteral("SELECT \"uuid\" FROM ") + db::quoteIdentifier(table.name) + QStringLiteral(" WHERE ") +
                     conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" AND \"uuid\" <> ?");
        out << lookup;
    }
    return out;
}

// Deletes the stored rows that hold one of the row's unique pairs under another uuid, so that the row can take their
// place. Looked up here rather than left to ON CONFLICT: files made before the unique clauses have none.
void replaceHoldersOfUniquePairs(db::AppDatabase &db, const WireTable &table, const QList<UniqueKeyLookup> &lookups,
                                 const ReadRow &row, const RowImport &how)
{
    for (const UniqueKeyLookup &lookup : lookups) {
        QList<SqlValue> args;
        for (const int column : lookup.columns) {
            if (!row.cells[column])
                return;
            // A NULL value finds no holder, since in SQL nothing equals NULL; rows with NULL in a
            // unique key do not replace each other.
            args << *row.cells[column];
        }
        // Keeps the row's own stored version out of the matches: that one is to be updated by the
        // write that follows, not deleted.
        args << row.uuid.toBytes();
        for (const sql::SqlRow &holder : db.select(lookup.sql, args)) {
            const QByteArray other = holder.at(0).toBlob();
            // Deleted by the holder's raw id, so a stored id of unusual length is matched too. The
            // touched table is passed along with the statement, which is plain SQL text.
            db.customStatement(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(table.table->name) +
                                   QStringLiteral(" WHERE \"uuid\" = ?"),
                               {other}, {sql::TableUpdate{table.table->name, sql::UpdateKind::Delete}});
            // Only a 16-byte id can be shown as a uuid; any other length is logged as "(no id)".
            if (how.logger)
                how.logger->info(QStringLiteral("%1: the imported row %2 replaces the stored row %3, which held the "
                                                "same %4")
                                     .arg(table.name, row.uuid.toCanonicalText(),
                                          other.size() == 16 ? Uuid::fromBytes(other).toCanonicalText()
                                                             : QStringLiteral("(no id)"),
                                          lookup.names),
                                 QStringLiteral("sync.import"));
        }
    }
}

} // namespace

// Returns the ids of the written rows in the order of the input, without refused or skipped
// objects. Anything but an array gives an empty list and leaves the table alone. When two objects
// carry the same uuid, both are written in turn and the id is listed twice, so the later object's
// values win.
QList<Uuid> importRowsOf(db::AppDatabase &db, const WireTable &table, const Json &rows, const RowImport &how)
{
    if (!rows.is_array())
        return {};
    const TableDecl &decl = *table.table;
    const SyncColumns sync(decl);
    const QByteArray recordName = table.name.toUtf8();
    // These keys and the record name live here for the whole read because readRow passes pointers
    // into their bytes on to the JSON readers.
    QList<QByteArray> keys;
    for (const WireColumn &c : table.columns)
        keys << c.key();

    // Every object is read before anything is written.
    QList<ReadRow> read;
    read.reserve(qsizetype(rows.size()));
    qsizetype index = 0;
    for (const Json &object : rows) {
        // The filter sees the raw object before any conversion, so a refused object cannot raise a
        // format error.
        if (!how.accepts || how.accepts(object))
            if (std::optional<ReadRow> row = readRow(table, recordName, keys, sync, object, index, how))
                read << std::move(*row);
        // Counts refused objects too, so that an error names the place in the array: with the
        // first object refused, a bad second one is still row 2.
        ++index;
    }

    const QList<UniqueKeyLookup> lookups = uniqueKeyLookups(decl);
    QList<Uuid> written;
    written.reserve(read.size());
    // Deletes and inserts share one transaction, so a failure cannot leave a stored row deleted
    // without the row that was to replace it.
    db.transaction([&] {
        for (const ReadRow &row : read) {
            // Has to come before the insert, which could otherwise clash with the row that still
            // holds the unique values.
            replaceHoldersOfUniquePairs(db, table, lookups, row, how);
            const db::WriteValues values = writeValuesOf(decl, row.cells);
            if (how.mode == ImportMode::localChanges) {
                // A stored row keeps its version; the insert gives a new one its version.
                const db::WriteValues update = writeValuesOf(decl, row.cells, sync.version);
                // With the version missing from the update part, a stored row at version 7 keeps 7
                // even when the caller gave no previous versions and the insert part says 0.
                db.insertOnConflictUpdateValues(values, &update);
            } else {
                // Here the version comes from the object, or is 0 without one, and overwrites the
                // stored one.
                db.insertOnConflictUpdateValues(values);
            }
            written << row.uuid;
        }
    });
    return written;
}

} // namespace zmk::sync
