#pragma once

// The value types of row records and value sets, and the converters between them and the stored
// values of the columns.

#include "database/schema.h"
#include "model/enums.h"
#include "model/json_fields.h"
#include "model/record.h"
#include "model/uuid.h"
#include "platform/json.h"
#include "platform/sql/sql_row.h"

#include <optional>
#include <type_traits>

namespace zmk::db {

// What a global order row orders: a proposed task (pTask) or a real task (task).
ZMK_ENUM(OrderEntityType, pTask, task)

// The JSON text of a task's assignment as stored. It is kept and compared as it is; its text form
// shows the credential ("auth") as "***", so a row or a value set never prints one.
struct AssignText
{
    QString json;

    QString toString() const;
    friend bool operator==(const AssignText &, const AssignText &) = default;
    friend size_t qHash(const AssignText &v, size_t seed = 0) { return qHash(v.json, seed); }
};

// The JSON text of an assignment with its credential shown as "***"; a text that is no JSON
// object is shown as "***" as a whole, since it cannot be told where a credential would be.
QString redactAssignJson(const QString &json);

// A present-or-absent value of a value set: absent values are not written; a present value of a
// nullable column may be none (T is then an optional type).
template<typename T> class Value
{
public:
    using value_type = T;

    Value() = default;
    template<typename U>
    requires std::constructible_from<T, U &&> &&(!std::is_same_v<std::remove_cvref_t<U>, Value>)Value(U &&value)
        : m_value(T(std::forward<U>(value)))
    {}
    static Value absent() { return Value(); }

    bool present() const { return m_value.has_value(); }
    // The present value; StateError when absent.
    const T &value() const
    {
        if (!m_value)
            throw StateError(QStringLiteral("The value is absent"));
        return *m_value;
    }
    const T *get() const { return m_value ? &*m_value : nullptr; }

    // "Value(…)" or "Value.absent()"; a present none reads "Value(null)".
    QString toString() const
    {
        return m_value ? QStringLiteral("Value(") + rec::text(*m_value) + QLatin1Char(')')
                       : QStringLiteral("Value.absent()");
    }

    friend bool operator==(const Value &a, const Value &b) { return rec::equal(a.m_value, b.m_value); }
    friend size_t qHash(const Value &v, size_t seed = 0) { return rec::hash(v.m_value) ^ seed; }

private:
    std::optional<T> m_value;
};

// --- converters ----------------------------------------------------------------------------

// A stored uuid: exactly 16 bytes, else ArgumentError "UUID must be 16 bytes, got N".
Uuid uuidFromStored(const QByteArray &bytes);
// A stored sync status by exact name; an unknown name reads as pending.
SyncStatus syncStatusFromStored(const QString &name);
// A stored order entity type by exact name; ArgumentError "No enum value with that name" otherwise.
OrderEntityType orderEntityTypeFromStored(const QString &name);

// JSON readers of the row and wire forms: a text read as an id's standard base64 ("" and "null"
// give the zero id; malformed text fails, a text of other than 16 bytes with ArgumentError
// "UUID must be 16 bytes, got N"), any other value (null included) no value.
std::optional<Uuid> uuidFromJson(const Json &value);
// A JSON integer as it is, a text parsed as a decimal integer (FormatError "Could not parse
// BigInt" when malformed), any other value no value (the model's reader).
using zmk::bigIntFromJson;
// bigIntFromJson, with 0 where it gives no value.
qint64 bigIntFromJsonOrZero(const Json &value);
// A JSON text of at least one character; no value for "", null and any other kind of value.
std::optional<QString> nonEmptyStringOrNull(const Json &value);

// How the stored values of a write hold the bytes of its ids: copied, or borrowed from the record, which must then
// outlive them (the values a write makes, binds and drops within one call).
enum class IdBytes { Copied, Borrowed };

namespace detail {

template<typename T> struct IsOptional : std::false_type
{
};
template<typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};
template<typename T> struct Unwrap
{
    using type = T;
};
template<typename T> struct Unwrap<std::optional<T>>
{
    using type = T;
};

template<typename T> T presentFromStored(const ColumnDecl &column, const sql::SqlValue &v)
{
    if constexpr (std::is_same_v<T, Uuid>)
        return uuidFromStored(v.toBlob());
    else if constexpr (std::is_same_v<T, SyncStatus>)
        return syncStatusFromStored(v.toText());
    else if constexpr (std::is_same_v<T, OrderEntityType>)
        return orderEntityTypeFromStored(v.toText());
    else if constexpr (std::is_same_v<T, AssignText>)
        return AssignText{v.toText()};
    else // plain values read as the column reader reads them (the value is not NULL here)
        return sql::SqlRow::readValue<T>(v, column.name);
}

template<typename T> sql::SqlValue presentToStored(const T &v, IdBytes ids)
{
    if constexpr (std::is_same_v<T, Uuid>)
        return ids == IdBytes::Borrowed
                   ? QByteArray::fromRawData(reinterpret_cast<const char *>(v.bytes().data()), qsizetype(v.bytes().size()))
                   : v.toBytes();
    else if constexpr (std::is_same_v<T, SyncStatus> || std::is_same_v<T, OrderEntityType>)
        return enumName(v);
    else if constexpr (std::is_same_v<T, AssignText>)
        return v.json;
    else
        return sql::SqlValue(v);
}

} // namespace detail

// Reads the field of `column` from its stored value. NULL in a field that must hold a value (or
// in a NOT NULL column) raises MissingValueError under `key`, before any converter runs.
template<typename F> F fieldFromStored(const ColumnDecl &column, const sql::SqlValue &v, const QString &key)
{
    if constexpr (detail::IsOptional<F>::value) {
        using T = typename F::value_type;
        if (v.isNull()) {
            if (column.nullable)
                return std::nullopt;
            throw sql::MissingValueError(key);
        }
        T present = detail::presentFromStored<T>(column, v);
        if constexpr (std::is_same_v<T, QString>)
            if (column.converter == ColumnConverter::EmptyText && present.isEmpty())
                return std::nullopt;
        return present;
    } else {
        if (v.isNull())
            throw sql::MissingValueError(key);
        return detail::presentFromStored<F>(column, v);
    }
}

// The stored value of a field: none is "" in an empty-text column and NULL elsewhere; the zero
// Uuid in a nullable id column ("no id") is NULL too.
template<typename F> sql::SqlValue fieldToStored(const ColumnDecl &column, const F &v, IdBytes ids = IdBytes::Copied)
{
    if constexpr (detail::IsOptional<F>::value) {
        if (!v)
            return column.converter == ColumnConverter::EmptyText ? sql::SqlValue(QString()) : sql::SqlValue();
        if constexpr (std::is_same_v<typename F::value_type, Uuid>)
            if (v->isZero() && column.nullable)
                return sql::SqlValue();
        return detail::presentToStored(*v, ids);
    } else {
        return detail::presentToStored(v, ids);
    }
}

} // namespace zmk::db
