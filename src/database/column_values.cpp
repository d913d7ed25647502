/*
 * Turns stored column values and JSON fields into model types, each converter choosing whether
 * unusable input throws, falls back or gives no value, and masks the credential in assignment text
 * meant for display.
 */
#include "database/column_values.h"


namespace zmk::db {

QString redactAssignJson(const QString &json)
{
    Json parsed;
    try {
        parsed = parseJson(json);
    } catch (const Error &) {
        return QStringLiteral("***");
    }
    if (!parsed.is_object())
        return QStringLiteral("***");
    const auto it = parsed.find("auth");
    // A null credential stays visible as null: {"auth":null} is unchanged, while {"auth":"k"}
    // becomes {"auth":"***"}.
    if (it != parsed.end() && !it->is_null())
        *it = "***";
    return dumpJson(parsed);
}

QString AssignText::toString() const
{
    return redactAssignJson(json);
}

Uuid uuidFromStored(const QByteArray &bytes)
{
    return Uuid::fromBytes(bytes);
}

SyncStatus syncStatusFromStored(const QString &name)
{
    return tryEnumFromName<SyncStatus>(name).value_or(SyncStatus::pending);
}

OrderEntityType orderEntityTypeFromStored(const QString &name)
{
    const auto type = tryEnumFromName<OrderEntityType>(name);
    if (!type)
        throw ArgumentError(QStringLiteral("No enum value with that name"));
    return *type;
}

std::optional<Uuid> uuidFromJson(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    return Uuid::fromJsonValue(value);
}

std::optional<QString> nonEmptyStringOrNull(const Json &value)
{
    // The type test must come first, because get_ref throws on a value that is not a string.
    if (!value.is_string() || value.get_ref<const std::string &>().empty())
        return std::nullopt;
    return jsonToQString(value);
}

qint64 bigIntFromJsonOrZero(const Json &value)
{
    // Zero replaces only an absent result; the error for malformed text still reaches the caller.
    return bigIntFromJson(value).value_or(0);
}

} // namespace zmk::db
