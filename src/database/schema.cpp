/*
 * Declares the whole SQLite schema as data and renders it into SQL text. Column factories make a
 * plain NOT NULL column, chained builders return altered copies, and the table functions gather
 * these into declarations that are built on first use and then shared. createSql() joins the text
 * of the columns with the keys, and schemaEntities() lists the resulting statements in creation
 * order. Callers hold pointers and references into these static declarations, so the declarations
 * must stay unchanged once built.
 */
#include "database/schema.h"

#include "platform/clock.h"

#include <QHash>

namespace zmk::db {

using sql::SqlValue;

// Tests whether a default is present, not what it holds: version with DEFAULT 0 and author with
// DEFAULT '' are both optional on insert. A column marked by defaultsToNow() is optional too,
// although its SQL has no DEFAULT clause.
bool ColumnDecl::requiredOnInsert() const
{
    return !nullable && !sqlDefault && clientDefault == ClientDefault::None && !autoIncrement;
}

// Drops each underscore and raises the character after it. Names without underscores pass
// unchanged, so delta4int stays delta4int, and two underscores in a row act as one.
QString ColumnDecl::fieldName() const
{
    QString out;
    out.reserve(name.size());
    bool upper = false;
    // For "seq_no" the underscore sets the flag, 'n' comes out as 'N' and clears it, and 'o' is
    // copied, giving "seqNo".
    for (const QChar c : name) {
        if (c == QLatin1Char('_')) {
            upper = true;
            continue;
        }
        out += upper ? c.toUpper() : c;
        upper = false;
    }
    return out;
}

QString ColumnDecl::sqlType() const
{
    // The switch has no default label, so a compiler can warn when a new kind is not handled here.
    // Integer, BigInt and Boolean share one storage type; what sets them apart is the CHECK and
    // the way the program uses them.
    switch (kind) {
    case ColumnKind::Text:
        return QStringLiteral("TEXT");
    case ColumnKind::Integer:
    case ColumnKind::BigInt:
    case ColumnKind::Boolean:
        return QStringLiteral("INTEGER");
    case ColumnKind::Blob:
        return QStringLiteral("BLOB");
    case ColumnKind::Real:
        return QStringLiteral("REAL");
    }
    return {};
}

// The parts follow a fixed order: name, type, nullability, DEFAULT, CHECK, then the free
// constraint. For idempotent this gives "idempotent" INTEGER NOT NULL DEFAULT 1 CHECK
// ("idempotent" IN (0, 1)). A client default leaves no trace in the text, so created_at is just
// INTEGER NOT NULL and a raw INSERT must supply it.
QString ColumnDecl::definitionSql() const
{
    QString out = quoteIdentifier(name) + QLatin1Char(' ') + sqlType();
    out += nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
    if (sqlDefault)
        out += QStringLiteral(" DEFAULT ") + sqlLiteral(*sqlDefault, kind);
    if (kind == ColumnKind::Boolean)
        out += QStringLiteral(" CHECK (%1 IN (0, 1))").arg(quoteIdentifier(name));
    // The constraint goes in verbatim, without quoting or checks, so it must already be valid SQL.
    if (!constraint.isEmpty())
        out += QLatin1Char(' ') + constraint;
    return out;
}

// Like the other builders, it returns a changed copy and leaves its source alone, so the result
// must be used; calling it as a bare statement has no effect.
ColumnDecl ColumnDecl::orNull() const
{
    ColumnDecl c = *this;
    c.nullable = true;
    return c;
}

// The value is kept in its stored form and becomes text only in definitionSql(), where the
// column's kind picks the conversion. Its type must therefore suit the kind: text for a text
// column, a bool for a boolean one.
ColumnDecl ColumnDecl::defaultsTo(SqlValue value) const
{
    ColumnDecl c = *this;
    c.sqlDefault = std::move(value);
    return c;
}

// Only marks the column. The time has to be supplied when a row is inserted, since nothing in the
// table definition produces it.
ColumnDecl ColumnDecl::defaultsToNow() const
{
    ColumnDecl c = *this;
    c.clientDefault = ClientDefault::CurrentTimeMillis;
    return c;
}

// There is a single constraint slot, so a second call replaces the first text instead of adding to
// it. Several clauses must be passed together in one string.
ColumnDecl ColumnDecl::withConstraint(QString text) const
{
    ColumnDecl c = *this;
    c.constraint = std::move(text);
    return c;
}

ColumnDecl ColumnDecl::through(ColumnConverter converter) const
{
    ColumnDecl c = *this;
    c.converter = converter;
    return c;
}

// Sets two things that belong together: the flag frees inserts from giving a value, and the
// constraint makes SQLite assign one. SQLite accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY,
// so the column must be of an integer kind. A later withConstraint() would overwrite the key
// clause.
ColumnDecl ColumnDecl::autoIncrementKey() const
{
    ColumnDecl c = *this;
    c.autoIncrement = true;
    c.constraint = QStringLiteral("PRIMARY KEY AUTOINCREMENT");
    return c;
}

namespace {

// Starting point of all six public factories: NOT NULL, no default, no converter. A column left
// this way must be given on every insert.
ColumnDecl column(const QString &name, ColumnKind kind)
{
    ColumnDecl c;
    c.name = name;
    c.kind = kind;
    return c;
}

} // namespace

ColumnDecl textColumn(const QString &name)
{
    return column(name, ColumnKind::Text);
}

ColumnDecl integerColumn(const QString &name)
{
    return column(name, ColumnKind::Integer);
}

ColumnDecl bigIntColumn(const QString &name)
{
    return column(name, ColumnKind::BigInt);
}

ColumnDecl booleanColumn(const QString &name)
{
    return column(name, ColumnKind::Boolean);
}

ColumnDecl blobColumn(const QString &name)
{
    return column(name, ColumnKind::Blob);
}

ColumnDecl realColumn(const QString &name)
{
    return column(name, ColumnKind::Real);
}

// Scans by exact, case-sensitive name and returns nullptr when nothing matches; ColumnFilter turns
// that into an ArgumentError. The pointer leads into this table's own list, so it lasts only as
// long as the table and its list stay unchanged.
const ColumnDecl *TableDecl::column(const QString &columnName) const
{
    for (const ColumnDecl &c : columns)
        if (c.name == columnName)
            return &c;
    return nullptr;
}

// Keeps declaration order, the same order in which createSql() writes the columns.
QStringList TableDecl::columnNames() const
{
    QStringList names;
    for (const ColumnDecl &c : columns)
        names << c.name;
    return names;
}

// Puts table-level keys after the columns, as SQL requires. Because of IF NOT EXISTS, running the
// statement against an existing table does nothing, so a changed declaration does not alter a
// table already on disk.
QString TableDecl::createSql() const
{
    QStringList parts;
    for (const ColumnDecl &c : columns)
        parts << c.definitionSql();
    // An empty list writes no clause. That is needed for tables with an autoIncrementKey() column,
    // because SQLite rejects a second primary key.
    if (!primaryKey.isEmpty()) {
        QStringList quoted;
        for (const QString &k : primaryKey)
            quoted << quoteIdentifier(k);
        parts << QStringLiteral("PRIMARY KEY (") + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // These names are joined without quotes, unlike those of the primary key, so each must be a
    // valid bare identifier. Example: UNIQUE(date, timezone).
    for (const QStringList &key : uniqueKeys)
        parts << QStringLiteral("UNIQUE(") + key.join(QStringLiteral(", ")) + QLatin1Char(')');
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoteIdentifier(name) + QStringLiteral(" (") +
           parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString sqlLiteral(const SqlValue &value, ColumnKind kind)
{
    // Null is handled before the kind, since the conversions below would otherwise turn it into an
    // ordinary value of that kind.
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (kind) {
    case ColumnKind::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ColumnKind::Text: {
        QString text = value.toText();
        // Doubling the quote keeps it inside the literal: it's becomes 'it''s'.
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    case ColumnKind::Real: {
        // Shortest form that reads back as the same double. 0.0 prints as "0" and gains ".0"
        // below; 1e+20 already has an exponent and stays as it is.
        QString text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
            text += QStringLiteral(".0");
        return text;
    }
    case ColumnKind::Blob:
        // SQLite blob literal, two hex digits per byte: the bytes 01 AB give X'01ab'.
        return QStringLiteral("X'") + QString::fromLatin1(value.toBlob().toHex()) + QLatin1Char('\'');
    // Integer and BigInt end up here, both read as 64-bit values.
    default:
        return QString::number(value.toInt64());
    }
}

// Quoting lets SQL keywords such as the column name desc be read as plain names. An inner double
// quote is doubled, so a"b becomes "a""b".
QString quoteIdentifier(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

namespace {

// Every blob of this schema holds a Uuid: the row's own or another row's.
ColumnDecl uuidColumn(const QString &name)
{
    return blobColumn(name).through(ColumnConverter::Uuid);
}

// An optional link to another row. The second argument starts at the table name and may end with
// an ON DELETE action; SET NULL works only because the column is nullable. Without an action,
// SQLite refuses to delete a row that is still referenced, provided foreign keys are enforced on
// the connection.
ColumnDecl uuidReference(const QString &name, const QString &references)
{
    return uuidColumn(name).orNull().withConstraint(QStringLiteral("REFERENCES ") + references);
}

// The column stays NOT NULL and stores absence as "". This matters for timezone in unique keys:
// SQLite treats NULLs as distinct, so two rows with the same date and a NULL timezone would both
// be accepted, while two with "" conflict.
ColumnDecl emptyTextColumn(const QString &name)
{
    return textColumn(name).through(ColumnConverter::EmptyText);
}

// The seven columns that open every synced table.
QList<ColumnDecl> syncBlock()
{
    // Of these, only uuid has to be given on insert; the two times come from the client default
    // and the rest from SQL defaults. The sync_status default is the stored name, not an enum
    // value, so it must match what the converter writes.
    return {
        uuidColumn(QStringLiteral("uuid")),
        bigIntColumn(QStringLiteral("updated_at")).defaultsToNow(),
        bigIntColumn(QStringLiteral("created_at")).defaultsToNow(),
        integerColumn(QStringLiteral("version")).defaultsTo(0),
        textColumn(QStringLiteral("sync_status")).defaultsTo("pending").through(ColumnConverter::SyncStatus),
        textColumn(QStringLiteral("last_modified_by")).defaultsTo(""),
        booleanColumn(QStringLiteral("enable_sync")).defaultsTo(false),
    };
}

// The time columns shared by the two task tables.
QList<ColumnDecl> taskTimeColumns()
{
    // No column here has a default, so an insert must carry all five, with "" where a text is
    // absent.
    return {
        emptyTextColumn(QStringLiteral("timezone")),   textColumn(QStringLiteral("time_type")),
        bigIntColumn(QStringLiteral("start_at_utc")),  emptyTextColumn(QStringLiteral("local_date")),
        emptyTextColumn(QStringLiteral("local_time")),
    };
}

// Initialised with this source file's other globals, while the tables copy it on first call. A
// table function must therefore not be called from a static initialiser in another source file,
// which may run earlier.
const QStringList uuidKey{QStringLiteral("uuid")};

// Puts the sync block ahead of the table's own columns and makes uuid the primary key, so a table
// must not declare any of the sync columns again.
TableDecl syncedTable(const QString &name, const QList<ColumnDecl> &columns, QList<QStringList> uniqueKeys = {})
{
    return TableDecl{name, syncBlock() + columns, uuidKey, std::move(uniqueKeys)};
}

} // namespace

// As in every table function here, the local static is built once, on the first call, with
// thread-safe initialisation, and later calls return the same object. Pointers to it and its
// columns stay valid until program exit.
const TableDecl &planPackagesTable()
{
    static const TableDecl t = syncedTable(QStringLiteral("plan_packages"),
                                           {
                                               textColumn(QStringLiteral("name")),
                                               textColumn(QStringLiteral("description")),
                                               integerColumn(QStringLiteral("format_version")).defaultsTo(1),
                                               textColumn(QStringLiteral("package_version")).defaultsTo("0.0.0"),
                                               textColumn(QStringLiteral("author")).defaultsTo(""),
                                               booleanColumn(QStringLiteral("idempotent")).defaultsTo(true),
                                               textColumn(QStringLiteral("variables_json")).defaultsTo("[]"),
                                               textColumn(QStringLiteral("plans_json")).defaultsTo("[]"),
                                               textColumn(QStringLiteral("public_tags_json")).defaultsTo("[]"),
                                               integerColumn(QStringLiteral("seq")),
                                               booleanColumn(QStringLiteral("deleted")).defaultsTo(false),
                                           });
    return t;
}

// Deleting a package row keeps its categories and clears their plan_pack_id. Here variables_json
// defaults to an object, "{}", whereas the package column of the same name defaults to an array,
// "[]".
const TableDecl &planCategoriesTable()
{
    static const TableDecl t = syncedTable(
        QStringLiteral("plan_categories"),
        {
            textColumn(QStringLiteral("name")),
            textColumn(QStringLiteral("desc")),
            integerColumn(QStringLiteral("seq")),
            booleanColumn(QStringLiteral("closed")),
            booleanColumn(QStringLiteral("deleted")),
            uuidReference(QStringLiteral("plan_pack_id"), QStringLiteral("plan_packages (uuid) ON DELETE SET NULL")),
            textColumn(QStringLiteral("variables_json")).defaultsTo("{}"),
        });
    return t;
}

// The sums start at 0 and are never NULL, while int_value and float_value may be NULL, so readers
// must handle their absence. The default of float_sum is written as 0.0.
const TableDecl &taskProgressSituationsTable()
{
    static const TableDecl t = syncedTable(QStringLiteral("task_progress_situations"),
                                           {
                                               textColumn(QStringLiteral("name")),
                                               textColumn(QStringLiteral("desc")),
                                               integerColumn(QStringLiteral("duration")),
                                               integerColumn(QStringLiteral("times")),
                                               integerColumn(QStringLiteral("int_value")).orNull(),
                                               realColumn(QStringLiteral("float_value")).orNull(),
                                               integerColumn(QStringLiteral("int_sum")).defaultsTo(0),
                                               realColumn(QStringLiteral("float_sum")).defaultsTo(0.0),
                                               integerColumn(QStringLiteral("duration_sum")).defaultsTo(0),
                                               integerColumn(QStringLiteral("times_sum")).defaultsTo(0),
                                               textColumn(QStringLiteral("unit")).orNull(),
                                               textColumn(QStringLiteral("mode")),
                                               textColumn(QStringLiteral("direction")).defaultsTo("reverse"),
                                               integerColumn(QStringLiteral("seq")),
                                               booleanColumn(QStringLiteral("deleted")),
                                           });
    return t;
}

// Removing a category only clears the link, but progress_id and parent_id have no delete action,
// so a referenced progress row or parent plan cannot go first. parent_id points back into this
// table, which means a parent has to be stored before its children.
const TableDecl &planInfosTable()
{
    static const TableDecl t = syncedTable(
        QStringLiteral("plan_infos"),
        {
            emptyTextColumn(QStringLiteral("timezone")),
            integerColumn(QStringLiteral("seq")),
            textColumn(QStringLiteral("json")),
            textColumn(QStringLiteral("tags_joined")),
            uuidReference(QStringLiteral("category"), QStringLiteral("plan_categories (uuid) ON DELETE SET NULL")),
            booleanColumn(QStringLiteral("off")),
            booleanColumn(QStringLiteral("deleted")),
            textColumn(QStringLiteral("comment")),
            textColumn(QStringLiteral("pack_plan_path")).defaultsTo(""),
            uuidReference(QStringLiteral("progress_id"), QStringLiteral("task_progress_situations (uuid)")),
            uuidReference(QStringLiteral("parent_id"), QStringLiteral("plan_infos (uuid)")),
            textColumn(QStringLiteral("pg_reason")).defaultsTo("planned"),
        });
    return t;
}

// Has no sync block; rows are numbered by SQLite and vanish with their plan. The empty braces
// after the columns are the primary key, left out because id carries it. The unique key allows one
// row per plan, date and timezone: the same plan and date may appear once with "" and once with
// "UTC".
const TableDecl &planStateInDaysTable()
{
    static const TableDecl t{
        QStringLiteral("plan_state_in_days"),
        {
            emptyTextColumn(QStringLiteral("timezone")),
            integerColumn(QStringLiteral("id")).autoIncrementKey(),
            uuidColumn(QStringLiteral("plan_pk"))
                .withConstraint(QStringLiteral("REFERENCES plan_infos (uuid) ON DELETE CASCADE")),
            textColumn(QStringLiteral("date")),
            integerColumn(QStringLiteral("status")),
            booleanColumn(QStringLiteral("need_del")),
            textColumn(QStringLiteral("diff")).orNull(),
        },
        {},
        {{QStringLiteral("plan_pk"), QStringLiteral("date"), QStringLiteral("timezone")}},
    };
    return t;
}

// plan_pk is optional and has no delete action, so a plan with tasks here cannot be deleted under
// enforced foreign keys, unlike one that has only potential tasks. The time columns follow the
// sync block.
const TableDecl &independentTasksTable()
{
    static const TableDecl t = syncedTable(
        QStringLiteral("independent_tasks"),
        taskTimeColumns() +
            QList<ColumnDecl>{
                uuidReference(QStringLiteral("plan_pk"), QStringLiteral("plan_infos (uuid)")),
                integerColumn(QStringLiteral("seq")),
                textColumn(QStringLiteral("content")),
                textColumn(QStringLiteral("assign")),
                textColumn(QStringLiteral("style")).orNull(),
                textColumn(QStringLiteral("tags_joined")),
                booleanColumn(QStringLiteral("done")),
                booleanColumn(QStringLiteral("deleted")),
                uuidReference(QStringLiteral("progress_id"), QStringLiteral("task_progress_situations (uuid)")),
                uuidReference(QStringLiteral("parent_id"), QStringLiteral("independent_tasks (uuid)")),
                integerColumn(QStringLiteral("notification_id")).orNull(),
                bigIntColumn(QStringLiteral("completed_at")).orNull(),
                textColumn(QStringLiteral("pg_reason")).defaultsTo("proposed"),
            });
    return t;
}

// Built by hand because it has a uuid and both timestamps but none of the other sync columns; its
// first column is therefore timezone, not uuid. plan_pk is mandatory, and deleting the plan
// deletes these rows.
const TableDecl &potentialTasksTable()
{
    static const TableDecl t{
        QStringLiteral("potential_tasks"),
        taskTimeColumns() +
            QList<ColumnDecl>{
                uuidColumn(QStringLiteral("uuid")),
                uuidColumn(QStringLiteral("plan_pk"))
                    .withConstraint(QStringLiteral("REFERENCES plan_infos (uuid) ON DELETE CASCADE")),
                integerColumn(QStringLiteral("seq")),
                textColumn(QStringLiteral("content")),
                booleanColumn(QStringLiteral("deleted")),
                booleanColumn(QStringLiteral("abandoned")).defaultsTo(false),
                booleanColumn(QStringLiteral("changed")),
                uuidReference(QStringLiteral("parent_id"), QStringLiteral("potential_tasks (uuid)")),
                bigIntColumn(QStringLiteral("updated_at")).defaultsToNow(),
                bigIntColumn(QStringLiteral("created_at")).defaultsToNow(),
            },
        uuidKey,
        {},
    };
    return t;
}

// The unique key allows one row per date and timezone, and since a missing timezone is stored as
// "", it counts as a value like any other.
const TableDecl &eventsInDayTable()
{
    static const TableDecl t = syncedTable(QStringLiteral("events_in_day"),
                                           {
                                               emptyTextColumn(QStringLiteral("timezone")),
                                               textColumn(QStringLiteral("date")),
                                               booleanColumn(QStringLiteral("plan_is_updated")),
                                           },
                                           {{QStringLiteral("date"), QStringLiteral("timezone")}});
    return t;
}

// The unique key gives each entity at most one order row, which is what TableManager::findOne()
// relies on when filtering by both columns. entity_uuid has no REFERENCES clause, so the database
// neither checks it nor removes the order row along with its entity.
const TableDecl &globalOrdersTable()
{
    static const TableDecl t =
        syncedTable(QStringLiteral("global_orders"),
                    {
                        textColumn(QStringLiteral("entity_type")).through(ColumnConverter::OrderEntityType),
                        uuidColumn(QStringLiteral("entity_uuid")),
                        integerColumn(QStringLiteral("seq")),
                    },
                    {{QStringLiteral("entity_type"), QStringLiteral("entity_uuid")}});
    return t;
}

// Logs are deleted with their progress row. reverted_log_id points to another log in this table,
// and related_task_id needs independent_tasks, which is why this table comes after that one in
// allTables().
const TableDecl &taskProgressLogsTable()
{
    static const TableDecl t = syncedTable(
        QStringLiteral("task_progress_logs"),
        {
            uuidColumn(QStringLiteral("progress_id"))
                .withConstraint(QStringLiteral("REFERENCES task_progress_situations (uuid) ON DELETE CASCADE")),
            integerColumn(QStringLiteral("delta4duration")),
            integerColumn(QStringLiteral("delta4int")).orNull(),
            realColumn(QStringLiteral("delta4float")).orNull(),
            integerColumn(QStringLiteral("delta4times")).defaultsTo(0),
            textColumn(QStringLiteral("reason")),
            uuidReference(QStringLiteral("reverted_log_id"), QStringLiteral("task_progress_logs (uuid)")),
            uuidReference(QStringLiteral("related_task_id"), QStringLiteral("independent_tasks (uuid)")),
        });
    return t;
}

// Rows are identified by the generated id, and app_id is kept unique by a column constraint
// instead of a table-level key. The list of primary key columns must stay empty here.
const TableDecl &devicesTable()
{
    static const TableDecl t{
        QStringLiteral("devices"),
        {
            integerColumn(QStringLiteral("id")).autoIncrementKey(),
            textColumn(QStringLiteral("app_id")).withConstraint(QStringLiteral("UNIQUE")),
            textColumn(QStringLiteral("name")),
            textColumn(QStringLiteral("identity")).defaultsTo(""),
            textColumn(QStringLiteral("uri")).defaultsTo(""),
            bigIntColumn(QStringLiteral("last_upload_at")).orNull(),
            bigIntColumn(QStringLiteral("last_download_at")).orNull(),
            bigIntColumn(QStringLiteral("created_at")).defaultsToNow(),
        },
        {},
        {},
    };
    return t;
}

// With the defaults in place, an insert needs only uuid, name and rules; requiredOnInsert() is
// false for all other columns.
const TableDecl &clippingCategoriesTable()
{
    static const TableDecl t = syncedTable(QStringLiteral("clipping_categories"),
                                           {
                                               textColumn(QStringLiteral("name")),
                                               textColumn(QStringLiteral("rules")),
                                               booleanColumn(QStringLiteral("dedup")).defaultsTo(true),
                                               booleanColumn(QStringLiteral("should_process")).defaultsTo(true),
                                               integerColumn(QStringLiteral("seq")).defaultsTo(1),
                                               booleanColumn(QStringLiteral("deleted")).defaultsTo(false),
                                           });
    return t;
}

// Deleting a category keeps its items and sets their category_id to NULL. An insert must give only
// uuid and content.
const TableDecl &clippingItemsTable()
{
    static const TableDecl t =
        syncedTable(QStringLiteral("clipping_items"),
                    {
                        textColumn(QStringLiteral("content")),
                        integerColumn(QStringLiteral("number")).defaultsTo(1),
                        integerColumn(QStringLiteral("used")).defaultsTo(0),
                        uuidReference(QStringLiteral("category_id"),
                                      QStringLiteral("clipping_categories (uuid) ON DELETE SET NULL")),
                        textColumn(QStringLiteral("processed_status")).defaultsTo("unprocessed"),
                        textColumn(QStringLiteral("info")).defaultsTo("{}"),
                        integerColumn(QStringLiteral("seq")).defaultsTo(1),
                        booleanColumn(QStringLiteral("deleted")).defaultsTo(false),
                    });
    return t;
}

// The order is significant: a new table goes after every table it references. One that is not
// listed here is neither given a creation statement by schemaEntities() nor found by tableNamed().
const QList<const TableDecl *> &allTables()
{
    static const QList<const TableDecl *> tables{
        &planPackagesTable(),     &planCategoriesTable(),  &taskProgressSituationsTable(),
        &planInfosTable(),        &planStateInDaysTable(), &independentTasksTable(),
        &potentialTasksTable(),   &eventsInDayTable(),     &globalOrdersTable(),
        &taskProgressLogsTable(), &devicesTable(),         &clippingCategoriesTable(),
        &clippingItemsTable(),
    };
    return tables;
}

// Renders each statement once and keeps the text. The index entry has a null table, so check kind
// or table before following the pointer. The index is separate from the unique key of
// plan_state_in_days, which starts with plan_pk and so does not directly serve a lookup by date.
const QList<SchemaEntity> &schemaEntities()
{
    static const QList<SchemaEntity> entities = [] {
        QList<SchemaEntity> out;
        for (const TableDecl *t : allTables())
            out << SchemaEntity{SchemaEntity::Kind::Table, t->name, t->createSql(), t};
        // IF NOT EXISTS: a file left at version 0 by an interrupted creation outside a
        // transaction may already hold the index.
        out << SchemaEntity{SchemaEntity::Kind::Index, QStringLiteral("idx_date_timezone"),
                            QStringLiteral("CREATE INDEX IF NOT EXISTS idx_date_timezone ON plan_state_in_days "
                                           "(date, timezone)"),
                            nullptr};
        return out;
    }();
    return entities;
}

// Returns nullptr for an unknown name, because QHash::value() yields a default-constructed
// pointer. Index names such as idx_date_timezone are not in the map either, and matching is
// case-sensitive.
const TableDecl *tableNamed(const QString &name)
{
    static const QHash<QString, const TableDecl *> byName = [] {
        QHash<QString, const TableDecl *> out;
        for (const TableDecl *t : allTables())
            out.insert(t->name, t);
        return out;
    }();
    return byName.value(name);
}

// Reads the clock anew on each call, so two calls for the same row may give different times.
qint64 currentTimeMillis()
{
    return appClock().nowMillis();
}

} // namespace zmk::db
