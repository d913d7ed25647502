#pragma once

// Reading and writing the fields of records' JSON maps.
//
// Readers are strict about required keys and lenient about optional ones: a required key that is
// absent, null or of the wrong kind is a FormatError "Type error in Task: "content" …"; an optional
// key that is absent or null gives its default; an optional key of the wrong kind is still a type
// error, so that nothing is read half-right. Messages name the record and the key, never the value
// (a value may be a credential).

#include "model/date_time.h"
#include "model/record.h"
#include "model/uuid.h"
#include "platform/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

class JsonFields
{
public:
    // `record` names the record in error messages; the value must be a JSON map.
    JsonFields(const Json &map, const char *record);

    const Json &map() const { return m_map; }
    // The record's name, as error messages give it.
    QLatin1String record() const { return QLatin1String(m_record); }
    // The value of a key that is present and not null; nullptr otherwise.
    const Json *find(const char *key) const;

    QString requiredText(const char *key) const;
    std::optional<QString> optionalText(const char *key) const;

    bool requiredBool(const char *key) const;
    std::optional<bool> optionalBool(const char *key) const;
    bool boolOr(const char *key, bool fallback) const;

    // Any number, truncated towards zero to a 64-bit integer.
    qint64 requiredInteger(const char *key) const;
    std::optional<qint64> optionalInteger(const char *key) const;
    qint64 integerOr(const char *key, qint64 fallback) const;

    // A JSON integer in the 64-bit range, for formats that keep integers apart from reals: a real (3.0 and 3.5
    // alike) is a type error, not truncated.
    qint64 requiredWholeNumber(const char *key) const;
    std::optional<qint64> optionalWholeNumber(const char *key) const;
    // Any JSON number, integers included, as a real.
    double requiredReal(const char *key) const;
    std::optional<double> optionalReal(const char *key) const;

    // ISO 8601 text (DateTime::parseIso), moved into `zone` when one is given.
    DateTime requiredDateTime(const char *key, const std::optional<Zone> &zone = std::nullopt) const;
    std::optional<DateTime> optionalDateTime(const char *key, const std::optional<Zone> &zone = std::nullopt) const;

    const Json &requiredMap(const char *key) const;
    // A map or nothing (absent and null give nothing).
    const Json *optionalMap(const char *key) const;

    // A list of texts; an empty list when absent or null.
    QStringList textList(const char *key) const;

    // The lenient id reader: absent, null and "" give the zero id (Uuid::fromJsonValue).
    Uuid id(const char *key) const;

    // An enumeration by name; absent or null gives `fallback`, an unknown name the kit's ArgumentError.
    template<typename E>
    E enumOr(const char *key, E fallback) const
    {
        const std::optional<E> v = optionalEnum<E>(key);
        return v ? *v : fallback;
    }
    // An enumeration by name that must be there: absent or null is the kit's ArgumentError "A value must be
    // provided. Supported values: …", an unknown name its other one.
    template<typename E>
    E requiredEnum(const char *key) const
    {
        const std::optional<E> v = optionalEnum<E>(key);
        if (!v)
            rec::throwMissingEnumName(zmkEnumNames(E{}));
        return *v;
    }
    template<typename E>
    std::optional<E> optionalEnum(const char *key) const
    {
        const Json *v = find(key);
        if (!v)
            return std::nullopt;
        if (!v->is_string())
            typeError(key, "a text", *v);
        return enumFromName<E>(jsonToQString(*v));
    }

    [[noreturn]] void missing(const char *key) const;
    [[noreturn]] void typeError(const char *key, const char *expected, const Json &found) const;

private:
    qint64 wholeNumber(const char *key, const Json &v) const;
    double real(const char *key, const Json &v) const;

    const Json &m_map;
    const char *m_record;
};

// The writers of the JSON forms' common kinds: null for no value.
Json dateTimeToJson(const std::optional<DateTime> &value);
Json optionalToJson(const std::optional<bool> &value);
Json optionalToJson(const std::optional<qint64> &value);
Json optionalToJson(const std::optional<double> &value);
// A list of texts as a JSON list.
Json textListToJson(const QStringList &texts);

template<typename E>
    requires rec::IsZmkEnum<E>::value
Json enumToJson(const std::optional<E> &value)
{
    return value ? toJson(enumName(*value)) : Json(nullptr);
}

// A time or counter of the row and wire forms (milliseconds since the epoch): a JSON integer as it is, a text
// holding a decimal integer parsed (FormatError "Could not parse BigInt" when it holds none), any other value (null
// and reals included) no value.
std::optional<qint64> bigIntFromJson(const Json &value);

// The zone a record's date-times are read into: its named zone, or nothing for a floating record
// or a zone name this device does not know.
std::optional<Zone> zoneOfRecord(const std::optional<QString> &timezone);

} // namespace zmk
