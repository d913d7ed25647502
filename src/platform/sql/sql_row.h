#pragma once

#include "platform/sql/sql_error.h"
#include "platform/sql/sql_value.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>
#include <type_traits>

namespace zmk::sql {

// The column names of one result, shared by all of its rows.
struct ResultColumns
{
    QStringList names;
    QHash<QString, int> index;

    explicit ResultColumns(QStringList columnNames);
};

// One result row: values by position or by column name. A name the row lacks reads as NULL.
class SqlRow
{
public:
    SqlRow() = default;
    SqlRow(std::shared_ptr<const ResultColumns> columns, QList<SqlValue> values)
        : m_columns(std::move(columns)), m_values(std::move(values))
    {}

    qsizetype size() const { return m_values.size(); }
    const QStringList &columnNames() const;
    const SqlValue &at(qsizetype i) const { return m_values[i]; }
    const QList<SqlValue> &values() const { return m_values; }
    bool contains(const QString &column) const { return m_columns && m_columns->index.contains(column); }
    // The stored value under `column`; NULL when the row has no such column.
    SqlValue value(const QString &column) const;

    // Equal when the columns are named alike and hold equal values.
    friend bool operator==(const SqlRow &a, const SqlRow &b)
    {
        return a.m_values == b.m_values && a.columnNames() == b.columnNames();
    }

    // Typed reading: an optional type reads NULL as absent; any other type raises
    // MissingValueError for NULL. Integers take a real truncated and a text as a decimal number;
    // bool is false for 0 and true otherwise.
    template<typename T> T read(const QString &column) const { return readValue<T>(value(column), column); }

    template<typename T> static T readValue(const SqlValue &v, const QString &column)
    {
        if constexpr (IsOptional<T>::value) {
            if (v.isNull())
                return std::nullopt;
            return readPresent<typename T::value_type>(v);
        } else {
            if (v.isNull())
                throw MissingValueError(column);
            return readPresent<T>(v);
        }
    }

private:
    template<typename T> struct IsOptional : std::false_type
    {
    };
    template<typename T> struct IsOptional<std::optional<T>> : std::true_type
    {
    };

    template<typename T> static T readPresent(const SqlValue &v)
    {
        if constexpr (std::is_same_v<T, SqlValue>)
            return v;
        else if constexpr (std::is_same_v<T, bool>)
            return v.toBool();
        else if constexpr (std::is_integral_v<T>)
            return T(v.toInt64());
        else if constexpr (std::is_floating_point_v<T>)
            return T(v.toDouble());
        else if constexpr (std::is_same_v<T, QString>)
            return v.toText();
        else {
            static_assert(std::is_same_v<T, QByteArray>, "unsupported column type");
            return v.toBlob();
        }
    }

    std::shared_ptr<const ResultColumns> m_columns;
    QList<SqlValue> m_values;
};

} // namespace zmk::sql
