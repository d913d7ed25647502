/*
 * Turns the values of a write into an INSERT statement and its arguments. A 64-bit mask says which
 * columns are given: bit i stands for column i and bit 63 for the rowid. The SQL text depends only
 * on the table and the mask, while the arguments come from the values, so both sides must keep one
 * order: given columns in table order, the rowid, then the client defaults. A column may occur
 * only once in the values, since the mask has a single bit for it.
 */
#include "database/row_mapping.h"

#include <algorithm>
#include <limits>

namespace zmk::db {

ColumnValues WriteValues::named() const
{
    ColumnValues out;
    out.reserve(values.size());
    for (const auto &[column, value] : values)
        out.append({column == rowidColumn ? QStringLiteral("rowid") : table->columns[column].name, value});
    return out;
}

WriteValues WriteValues::fromNamed(const TableDecl &table, const ColumnValues &values)
{
    WriteValues out;
    // Only the address is kept, so the table declaration must outlive the result.
    out.table = &table;
    for (const auto &[name, value] : values) {
        int index = rowidColumn;
        if (name != QLatin1String("rowid")) {
            index = int(table.columnNames().indexOf(name));
            if (index < 0)
                throw ArgumentError(QStringLiteral("The table %1 has no column %2").arg(table.name, name));
        }
        out.values.append({index, value});
    }
    // Puts the entries in the order in which insertSql names them, with the rowid last. Given
    // rowid, column 2 and column 0, the result is 0, 2, rowid; without the sort, values would be
    // bound to the wrong columns.
    std::stable_sort(out.values.begin(), out.values.end(), [](const auto &a, const auto &b) {
        const auto key = [](int i) { return i == rowidColumn ? std::numeric_limits<int>::max() : i; };
        return key(a.first) < key(b.first);
    });
    return out;
}

// Bit 63 is taken by the rowid, so a table can have at most 63 columns, with indexes 0 to 62.
quint64 WriteValues::columnMask() const
{
    quint64 mask = 0;
    for (const auto &entry : values)
        mask |= entry.first == rowidColumn ? (quint64(1) << 63) : (quint64(1) << entry.first);
    return mask;
}

// The bits are those of columnMask, limited to the columns whose given value is NULL.
quint64 WriteValues::nullMask() const
{
    quint64 mask = 0;
    for (const auto &entry : values)
        if (entry.second.isNull())
            mask |= entry.first == rowidColumn ? (quint64(1) << 63) : (quint64(1) << entry.first);
    return mask;
}

// For columns a, b, c, d with a client default on d, a mask with bits 0, 2 and 63 names "a", "c",
// "rowid", "d" and writes four marks. Column b is left out, so the database applies its own
// default.
QString insertSql(const TableDecl &table, quint64 mask)
{
    QStringList names;
    for (int i = 0; i < table.columns.size(); ++i)
        if (mask & (quint64(1) << i))
            names << quoteIdentifier(table.columns[i].name);
    if (mask & (quint64(1) << 63))
        names << QStringLiteral("\"rowid\"");
    for (int i = 0; i < table.columns.size(); ++i)
        if (!(mask & (quint64(1) << i)) && table.columns[i].clientDefault != ClientDefault::None)
            names << quoteIdentifier(table.columns[i].name);
    const QString into = QStringLiteral("INSERT INTO ") + quoteIdentifier(table.name);
    // SQLite does not accept an empty column list, so a row without any value needs this form.
    if (names.isEmpty())
        return into + QStringLiteral(" DEFAULT VALUES");
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    return into + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The condition and loop order must stay the same as in the last column loop of insertSql, or the
// defaults would land in other columns. A column given as NULL has its bit set and so gets no
// default.
InsertDefaults insertDefaults(const TableDecl &table, quint64 mask)
{
    InsertDefaults out;
    for (int i = 0; i < table.columns.size(); ++i)
        if (!(mask & (quint64(1) << i)) && table.columns[i].clientDefault != ClientDefault::None)
            out.append(table.columns[i].clientDefault);
    return out;
}

namespace {

// Calls `f` with each value of the insert of `values` whose client defaults are `defaults`, in the order of
// insertSql.
template<typename F> void forEachInsertArg(const WriteValues &values, const InsertDefaults &defaults, F &&f)
{
    for (const auto &entry : values.values)
        f(entry.second);
    if (defaults.isEmpty())
        return;
    // Every client default is the time of the write, one for all of its columns.
    const sql::SqlValue now(currentTimeMillis());
    for (const ClientDefault kind : defaults) {
        // A new kind of client default needs its own value here; the assertion is checked only in
        // debug builds.
        Q_ASSERT(kind == ClientDefault::CurrentTimeMillis);
        f(now);
    }
}

} // namespace

QVarLengthArray<sql::SqlValue, 32> insertArgs(const WriteValues &values)
{
    QVarLengthArray<sql::SqlValue, 32> args;
    forEachInsertArg(values, insertDefaults(*values.table, values.columnMask()),
                     [&](const sql::SqlValue &v) { args.append(v); });
    return args;
}

void bindInsertArgs(sql::Statement &statement, const WriteValues &values, const InsertDefaults &defaults)
{
    // SQLite numbers parameters from 1, hence the increment before each bind. `defaults` must be
    // the insertDefaults result for this table and column mask. The values are borrowed, so they
    // must stay alive and unchanged until the statement has run or is bound again.
    int index = 0;
    // Texts and blobs live in `values`; the computed defaults are integers, which SQLite copies.
    forEachInsertArg(values, defaults,
                     [&](const sql::SqlValue &v) { statement.bind(++index, v, sql::BindLifetime::Borrow); });
}

sql::SqlCommand insertCommand(const WriteValues &values)
{
    const auto args = insertArgs(values);
    return {insertSql(*values.table, values.columnMask()), QList<sql::SqlValue>(args.cbegin(), args.cend())};
}

sql::SqlCommand insertCommand(const TableDecl &table, const ColumnValues &values)
{
    return insertCommand(WriteValues::fromNamed(table, values));
}

namespace detail {

// Stops a record whose field list has drifted from its table before its fields are matched to the
// wrong columns.
void checkFieldCount(const TableDecl &table, size_t fields, size_t expected)
{
    if (fields != expected)
        throw StateError(
            QStringLiteral("The record of %1 has %2 fields for %3 columns").arg(table.name).arg(fields).arg(expected));
}

} // namespace detail

} // namespace zmk::db
