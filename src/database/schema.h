#pragma once

#include "platform/sql/connection.h"
#include "platform/sql/sql_value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zmk::db {

// The kind of a column's values; it fixes the SQL type.
enum class ColumnKind {
    Text,    // TEXT
    Integer, // INTEGER
    BigInt,  // INTEGER holding milliseconds since the epoch or a server cursor
    Boolean, // INTEGER holding 0 or 1, under a CHECK
    Blob,    // BLOB
    Real,    // REAL
};

// How a record value is turned into the stored value and back.
enum class ColumnConverter {
    None,
    Uuid,            // a Uuid as its 16 bytes
    SyncStatus,      // a SyncStatus by name; an unknown name reads as pending
    OrderEntityType, // an OrderEntityType by name; an unknown name fails
    EmptyText,       // an optional text, absence stored as ""
};

// A value the program computes when an insert gives none.
enum class ClientDefault { None, CurrentTimeMillis };

// One column, declared once: the table definition, the row mapping, the insert defaults and the
// integrity check all read this declaration.
struct ColumnDecl
{
    QString name;
    ColumnKind kind = ColumnKind::Text;
    bool nullable = false;
    std::optional<sql::SqlValue> sqlDefault;
    ClientDefault clientDefault = ClientDefault::None;
    bool autoIncrement = false;
    // REFERENCES clause, UNIQUE, ...; boolean columns get their CHECK without it.
    QString constraint;
    ColumnConverter converter = ColumnConverter::None;

    // An insert must carry the column: NOT NULL without any default or auto-increment mark.
    bool requiredOnInsert() const;
    // The camelCase field of the row record ("plan_is_updated" → "planIsUpdated").
    QString fieldName() const;
    QString sqlType() const;
    // The column's text in the table definition: "enable_sync" INTEGER NOT NULL DEFAULT 0 CHECK (...).
    QString definitionSql() const;

    // Builders of declarations.
    ColumnDecl orNull() const;
    ColumnDecl defaultsTo(sql::SqlValue value) const;
    ColumnDecl defaultsToNow() const;
    ColumnDecl withConstraint(QString text) const;
    ColumnDecl through(ColumnConverter c) const;
    ColumnDecl autoIncrementKey() const;
};

ColumnDecl textColumn(const QString &name);
ColumnDecl integerColumn(const QString &name);
ColumnDecl bigIntColumn(const QString &name);
ColumnDecl booleanColumn(const QString &name);
ColumnDecl blobColumn(const QString &name);
ColumnDecl realColumn(const QString &name);

// One table: its columns in order, its primary key and its unique keys.
struct TableDecl
{
    QString name;
    QList<ColumnDecl> columns;
    // Empty when a column carries PRIMARY KEY AUTOINCREMENT itself.
    QStringList primaryKey;
    QList<QStringList> uniqueKeys;

    const ColumnDecl *column(const QString &columnName) const;
    QStringList columnNames() const;
    // "CREATE TABLE IF NOT EXISTS" with every column, the primary key and the unique keys.
    QString createSql() const;
};

// An SQL literal of a schema constant: 1/0 for booleans, quoted text with quotes doubled,
// decimal numbers (reals keep a fractional digit: 0.0). Used only for DEFAULT clauses of the
// declarations, never for values that come from outside the program.
QString sqlLiteral(const sql::SqlValue &value, ColumnKind kind);

// Quotes an identifier of the schema: "name".
QString quoteIdentifier(const QString &name);

// The thirteen tables.
const TableDecl &planPackagesTable();
const TableDecl &planCategoriesTable();
const TableDecl &taskProgressSituationsTable();
const TableDecl &planInfosTable();
const TableDecl &planStateInDaysTable();
const TableDecl &independentTasksTable();
const TableDecl &potentialTasksTable();
const TableDecl &eventsInDayTable();
const TableDecl &globalOrdersTable();
const TableDecl &taskProgressLogsTable();
const TableDecl &devicesTable();
const TableDecl &clippingCategoriesTable();
const TableDecl &clippingItemsTable();

// A table or an index of the schema, with the statement that creates it.
struct SchemaEntity
{
    enum class Kind { Table, Index };
    Kind kind;
    QString name;
    QString createSql;
    const TableDecl *table = nullptr; // for tables
};

// The fourteen objects in creation order: every referenced table before the tables that
// reference it, then the index.
const QList<SchemaEntity> &schemaEntities();
const QList<const TableDecl *> &allTables();
const TableDecl *tableNamed(const QString &name);

} // namespace zmk::db

namespace zmk::db {

// Column name → value, in the order the values are written.
using ColumnValues = QList<QPair<QString, sql::SqlValue>>;

// Milliseconds since the epoch from the program's clock: the client default of created_at and
// updated_at.
qint64 currentTimeMillis();

} // namespace zmk::db
