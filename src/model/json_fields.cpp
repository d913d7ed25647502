/*
 * Reads typed values out of one record's JSON map and turns optional values back into JSON. A
 * required read goes through requiredValue, which throws when the key is absent; most optional
 * reads go through find, which folds absent and null into nullptr. The JSON kind is then checked
 * before the value is converted, so that a mismatch is reported with the record's and the key's
 * name. The object keeps a reference to the map and a bare pointer to the record's name, so both
 * must outlive it.
 */
#include "model/json_fields.h"

#include "platform/errors.h"

#include <cmath>
#include <limits>

namespace zmk {

namespace {

// Integers and reals share one wording, so a message built from this alone cannot tell 3 from 3.5;
// wholeNumber has its own message for that reason.
const char *kindOf(const Json &v)
{
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a truth value";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "a map";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    default:
        return "binary data";
    }
}

// A JSON number as a 64-bit integer, truncated towards zero; nothing when it does not fit.
std::optional<qint64> truncatedInteger(const Json &v)
{
    // The unsigned case has to come first: the library's is_number_integer() is also true for
    // unsigned numbers, and reading 2^63 as signed there would turn it negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    if (v.is_number_integer())
        return v.get<qint64>();
    if (v.is_number_float()) {
        // Truncation gives 3 for 3.9 and -3 for -3.9. The range is tested before the cast because
        // converting a real outside the integer's range is undefined behaviour.
        const double d = std::trunc(v.get<double>());
        // 2^63 itself is out of range; -2^63 is the smallest value.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
            return std::nullopt;
        return qint64(d);
    }
    return std::nullopt;
}

} // namespace

JsonFields::JsonFields(const Json &map, const char *record) : m_map(map), m_record(record)
{
    // Looking up a key in a JSON list finds nothing rather than failing, so without this check a
    // list would pass for a map with no keys and optional reads would quietly give their defaults.
    if (!map.is_object())
        throw FormatError(QStringLiteral("Type error: %1 must be a map, not %2")
                              .arg(QLatin1String(record), QLatin1String(kindOf(map))));
}

const Json *JsonFields::find(const char *key) const
{
    const auto it = m_map.find(key);
    if (it == m_map.end() || it->is_null())
        return nullptr;
    // The pointer leads into the caller's map and is valid only while that entry stays in place.
    return &*it;
}

void JsonFields::missing(const char *key) const
{
    throw FormatError(
        QStringLiteral("Type error in %1: \"%2\" is missing").arg(QLatin1String(m_record), QLatin1String(key)));
}

void JsonFields::typeError(const char *key, const char *expected, const Json &found) const
{
    throw FormatError(
        QStringLiteral("Type error in %1: \"%2\" must be %3, not %4")
            .arg(QLatin1String(m_record), QLatin1String(key), QLatin1String(expected), QLatin1String(kindOf(found))));
}

namespace {

// The value of a required key: present (a null is reported as the wrong kind, not as missing).
const Json &requiredValue(const JsonFields &f, const char *key)
{
    // Looks in the map directly because find() would hide a null. A null passes here and fails the
    // caller's kind check, so requiredText reports "must be a text, not null".
    const auto it = f.map().find(key);
    // missing() does not return, so the iterator is dereferenced only when it points at an entry.
    if (it == f.map().end())
        f.missing(key);
    return *it;
}

} // namespace

QString JsonFields::requiredText(const char *key) const
{
    const Json &v = requiredValue(*this, key);
    if (!v.is_string())
        typeError(key, "a text", v);
    return jsonToQString(v);
}

std::optional<QString> JsonFields::optionalText(const char *key) const
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    // typeError() throws, so the conversion below runs on a string only.
    if (!v->is_string())
        typeError(key, "a text", *v);
    return jsonToQString(*v);
}

bool JsonFields::requiredBool(const char *key) const
{
    const Json &v = requiredValue(*this, key);
    if (!v.is_boolean())
        typeError(key, "a truth value", v);
    return v.get<bool>();
}

std::optional<bool> JsonFields::optionalBool(const char *key) const
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        typeError(key, "a truth value", *v);
    return v->get<bool>();
}

bool JsonFields::boolOr(const char *key, bool fallback) const
{
    // The fallback covers absent and null only; the text "true" still throws.
    return optionalBool(key).value_or(fallback);
}

qint64 JsonFields::requiredInteger(const char *key) const
{
    const Json &v = requiredValue(*this, key);
    const std::optional<qint64> n = truncatedInteger(v);
    // No value means either a wrong kind or a number that does not fit: 1e300 is reported as "must
    // be a number in the 64-bit integer range, not a number".
    if (!n)
        typeError(key, "a number in the 64-bit integer range", v);
    return *n;
}

std::optional<qint64> JsonFields::optionalInteger(const char *key) const
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    const std::optional<qint64> n = truncatedInteger(*v);
    if (!n)
        typeError(key, "a number in the 64-bit integer range", *v);
    return n;
}

qint64 JsonFields::integerOr(const char *key, qint64 fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

qint64 JsonFields::wholeNumber(const char *key, const Json &v) const
{
    // Reals are turned away before truncatedInteger could round them, 3.0 included. What remains
    // can fail the range check below only as an unsigned number above 2^63 - 1.
    if (v.is_number_float())
        throw FormatError(QStringLiteral("Type error in %1: \"%2\" must be a whole number, not a fractional number")
                              .arg(QLatin1String(m_record), QLatin1String(key)));
    if (!v.is_number_integer() && !v.is_number_unsigned())
        typeError(key, "a whole number", v);
    const std::optional<qint64> n = truncatedInteger(v);
    if (!n)
        typeError(key, "a number in the 64-bit integer range", v);
    return *n;
}

qint64 JsonFields::requiredWholeNumber(const char *key) const
{
    return wholeNumber(key, requiredValue(*this, key));
}

std::optional<qint64> JsonFields::optionalWholeNumber(const char *key) const
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    return wholeNumber(key, *v);
}

double JsonFields::real(const char *key, const Json &v) const
{
    if (!v.is_number())
        typeError(key, "a number", v);
    // Integers are converted too, and above 2^53 they may lose their last digits: 9007199254740993
    // reads as 9007199254740992.
    return v.get<double>();
}

double JsonFields::requiredReal(const char *key) const
{
    return real(key, requiredValue(*this, key));
}

std::optional<double> JsonFields::optionalReal(const char *key) const
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    return real(key, *v);
}

namespace {

DateTime parseDateTimeField(const JsonFields &f, const char *record, const char *key, const Json &v,
                            const std::optional<Zone> &zone)
{
    // Checked outside the try block, so this error, which already names the record and key, is not
    // wrapped a second time.
    if (!v.is_string())
        f.typeError(key, "an ISO 8601 date-time text", v);
    try {
        const DateTime parsed = DateTime::parseIso(jsonToQString(v));
        return zone ? parsed.inZone(*zone) : parsed;
    } catch (const FormatError &e) {
        // The parser knows neither record nor key, so its error is rethrown with both added and
        // its source passed on. Other exception types go through unchanged.
        throw FormatError(QStringLiteral("Invalid date-time in %1: \"%2\": %3")
                              .arg(QLatin1String(record), QLatin1String(key), e.message()),
                          e.source());
    }
}

} // namespace

DateTime JsonFields::requiredDateTime(const char *key, const std::optional<Zone> &zone) const
{
    return parseDateTimeField(*this, m_record, key, requiredValue(*this, key), zone);
}

std::optional<DateTime> JsonFields::optionalDateTime(const char *key, const std::optional<Zone> &zone) const
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    return parseDateTimeField(*this, m_record, key, *v, zone);
}

const Json &JsonFields::requiredMap(const char *key) const
{
    const Json &v = requiredValue(*this, key);
    if (!v.is_object())
        typeError(key, "a map", v);
    return v;
}

const Json *JsonFields::optionalMap(const char *key) const
{
    const Json *v = find(key);
    // The pointer is tested first because find() gives nullptr for absent and null, which are
    // accepted here.
    if (v && !v->is_object())
        typeError(key, "a map", *v);
    return v;
}

QStringList JsonFields::textList(const char *key) const
{
    QStringList out;
    const Json *v = find(key);
    if (!v)
        return out;
    if (!v->is_array())
        typeError(key, "a list of texts", *v);
    for (const Json &e : *v) {
        // One wrong element, null included, rejects the whole list. The message gives the
        // element's kind: ["a", 1] ends in "must be a list of texts, not a number".
        if (!e.is_string())
            typeError(key, "a list of texts", e);
        out << jsonToQString(e);
    }
    return out;
}

Uuid JsonFields::id(const char *key) const
{
    // Avoids find() so that a null reaches Uuid::fromJsonValue, which decides on each kind of
    // value itself.
    const auto it = m_map.find(key);
    return it == m_map.end() ? Uuid::defaultValue() : Uuid::fromJsonValue(*it);
}

Json textListToJson(const QStringList &texts)
{
    // Starting from an array makes an empty list come out as [] and not as null.
    Json list = Json::array();
    for (const QString &t : texts)
        list.push_back(toJson(t));
    return list;
}

Json dateTimeToJson(const std::optional<DateTime> &value)
{
    return value ? toJson(value->toIsoString()) : Json(nullptr);
}

Json optionalToJson(const std::optional<bool> &value)
{
    // The test is for presence, not for the value: a stored false is written as false, and in the
    // overloads below 0 is written as 0.
    return value ? Json(*value) : Json(nullptr);
}

Json optionalToJson(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json optionalToJson(const std::optional<double> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

std::optional<qint64> bigIntFromJson(const Json &value)
{
    if (value.is_number_unsigned()) {
        const quint64 v = value.get<quint64>();
        // Unlike truncatedInteger, which gives no value here, a number above 2^63 - 1 throws.
        if (v > quint64(std::numeric_limits<qint64>::max()))
            throw FormatError(QStringLiteral("Could not parse BigInt"), QString::number(v));
        return qint64(v);
    }
    if (value.is_number_integer())
        return value.get<qint64>();
    if (!value.is_string())
        return std::nullopt;
    const QString text = jsonToQString(value);
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    // The whole text must be a number in range: "1700000000000" is read, while "", "12x" and
    // "9223372036854775808" throw.
    if (!ok)
        throw FormatError(QStringLiteral("Could not parse BigInt"), text);
    return v;
}

std::optional<Zone> zoneOfRecord(const std::optional<QString> &timezone)
{
    // An empty zone name counts as none, so the record is floating.
    if (!timezone || timezone->isEmpty())
        return std::nullopt;
    return Zone::tryNamed(*timezone);
}

} // namespace zmk
