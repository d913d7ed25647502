#pragma once

// Row mapping (result row → row record) and the values a write carries (value set or row record →
// stored values), both generic over the records of row_records.h and driven by the table
// declarations.

#include "database/row_records.h"

#include <QVarLengthArray>
#include <tuple>
#include <utility>

namespace zmk::db {

// The key of a column in a result row: the name, or "prefix.name" in a joined query.
inline QString columnKey(const QString &prefix, const QString &column)
{
    return prefix.isEmpty() ? column : prefix + QLatin1Char('.') + column;
}

// The values one insert or update writes: the present values in column order, each under the
// position of its column in the table (rowidColumn for the row id).
struct WriteValues
{
    static constexpr int rowidColumn = -1;

    const TableDecl *table = nullptr;
    QVarLengthArray<std::pair<int, sql::SqlValue>, 32> values;

    bool isEmpty() const { return values.isEmpty(); }
    // Column name → value ("rowid" for the row id), in the same order.
    ColumnValues named() const;
    // The values of named columns, put in column order; ArgumentError for a name the table lacks.
    static WriteValues fromNamed(const TableDecl &table, const ColumnValues &values);
    // Bit i for column i, bit 63 for the row id: the shape of the statement these values need.
    quint64 columnMask() const;
    // The bits of columnMask() whose values are NULL.
    quint64 nullMask() const;
};

// The insert statement of values of the shape `mask`: the given columns in column order, the row
// id, then the columns with a client default that the values leave absent.
QString insertSql(const TableDecl &table, quint64 mask);
// The client defaults that the insert of values of the shape `mask` fills, in the order of insertSql.
using InsertDefaults = QVarLengthArray<ClientDefault, 4>;
InsertDefaults insertDefaults(const TableDecl &table, quint64 mask);
// The bound values of insertSql for `values`; the client defaults are computed now.
QVarLengthArray<sql::SqlValue, 32> insertArgs(const WriteValues &values);
// Binds the values of insertSql for `values`, whose client defaults are `defaults` (borrowed: the values must
// outlive the run); the defaults are computed now.
void bindInsertArgs(sql::Statement &statement, const WriteValues &values, const InsertDefaults &defaults);
// The insert of one row without any check: the given values plus the client defaults.
sql::SqlCommand insertCommand(const WriteValues &values);
sql::SqlCommand insertCommand(const TableDecl &table, const ColumnValues &values);

namespace detail {

template<typename R> using FieldsOf = decltype(std::declval<const R &>().recordFields());
template<typename R, size_t I> using FieldType = std::remove_cvref_t<std::tuple_element_t<I, FieldsOf<R>>>;
template<typename R> inline constexpr size_t fieldCount = std::tuple_size_v<FieldsOf<R>>;

template<typename Tuple, typename F, size_t... I>
void forEachField(const Tuple &fields, F &&f, std::index_sequence<I...>)
{
    (f(std::integral_constant<size_t, I>{}, std::get<I>(fields)), ...);
}

template<typename F> F readField(const ColumnDecl &column, const sql::SqlRow &row, const QString &prefix)
{
    const QString key = columnKey(prefix, column.name);
    return fieldFromStored<F>(column, row.value(key), key);
}

// Braced initialization evaluates in order, so the first failing field decides the error.
template<typename Row, size_t... I>
Row readRowFields(const TableDecl &t, const sql::SqlRow &row, const QString &prefix, std::index_sequence<I...>)
{
    return Row{readField<FieldType<Row, I>>(t.columns[qsizetype(I)], row, prefix)...};
}

void checkFieldCount(const TableDecl &table, size_t fields, size_t expected);

} // namespace detail

// Builds the row record of `Row`'s table from a result row; with a prefix every column is read
// under "prefix.column". A key the row lacks reads as NULL. Raises MissingValueError for a NULL
// where a value must be, ArgumentError for a bad uuid or order entity type.
template<typename Row> Row readRow(const sql::SqlRow &row, const QString &prefix = {})
{
    const TableDecl &t = TableOf<Row>::table();
    detail::checkFieldCount(t, detail::fieldCount<Row>, size_t(t.columns.size()));
    return detail::readRowFields<Row>(t, row, prefix, std::make_index_sequence<detail::fieldCount<Row>>{});
}

// The record of one table of a joined query, read under its prefix; none when every column of
// that table is NULL there (an outer join that matched no row).
template<typename Row> std::optional<Row> readJoinedRow(const sql::SqlRow &row, const QString &prefix)
{
    const TableDecl &t = TableOf<Row>::table();
    for (const ColumnDecl &c : t.columns)
        if (!row.value(columnKey(prefix, c.name)).isNull())
            return readRow<Row>(row, prefix);
    return std::nullopt;
}

// The values of a value set: its present values (a present none as NULL, or "" in an empty-text
// column), then the row id when present. With borrowed ids the result must not outlive `values`.
template<typename Companion> WriteValues writeValues(const Companion &values, IdBytes ids = IdBytes::Copied)
{
    using TableType = TableOf<Companion>;
    static_assert(std::is_same_v<typename TableType::CompanionType, Companion>);
    const TableDecl &t = TableType::table();
    constexpr size_t count = detail::fieldCount<Companion>;
    // Eleven value sets end with the row id, which is no column of the table.
    constexpr bool hasRowid = requires(const Companion &c)
    {
        c.rowid;
    };
    detail::checkFieldCount(t, hasRowid ? count - 1 : count, size_t(t.columns.size()));
    WriteValues out;
    out.table = &t;
    detail::forEachField(
        values.recordFields(),
        [&](auto index, const auto &value) {
            constexpr size_t i = decltype(index)::value;
            if (!value.present())
                return;
            if constexpr (hasRowid && i == count - 1)
                out.values.emplace_back(WriteValues::rowidColumn, sql::SqlValue(*value.get()));
            else
                out.values.emplace_back(int(i), fieldToStored(t.columns[qsizetype(i)], *value.get(), ids));
        },
        std::make_index_sequence<count>{});
    return out;
}

// The values of a whole row record: every column, except nullable ones that hold none. With borrowed ids the
// result must not outlive `row`.
template<typename Row>
WriteValues writeValues(const Row &row, IdBytes ids = IdBytes::Copied) requires
    std::is_same_v<typename TableOf<Row>::RowType, Row>
{
    const TableDecl &t = TableOf<Row>::table();
    detail::checkFieldCount(t, detail::fieldCount<Row>, size_t(t.columns.size()));
    WriteValues out;
    out.table = &t;
    detail::forEachField(
        row.recordFields(),
        [&](auto index, const auto &value) {
            const ColumnDecl &c = t.columns[qsizetype(decltype(index)::value)];
            sql::SqlValue stored = fieldToStored(c, value, ids);
            if (stored.isNull() && c.nullable)
                return;
            out.values.emplace_back(int(decltype(index)::value), std::move(stored));
        },
        std::make_index_sequence<detail::fieldCount<Row>>{});
    return out;
}

// Column name → stored value of a value set or row record (present values only).
template<typename V> ColumnValues columnValues(const V &values)
{
    return writeValues(values).named();
}

} // namespace zmk::db
