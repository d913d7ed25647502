/*
 * Derives equality, hashing and text for record structs from one tuple of references to their
 * fields. The macros at the end generate recordFields() and the field names; the generated
 * operators and toString() feed these to equal, hash and text, which choose a branch by field type
 * and recurse into optionals, containers and nested records. The equality and hash families have
 * to stay in step: values that compare equal must hash alike, so a new branch in one usually needs
 * its partner in the other. Enumerations take a separate path, where a value's number is its index
 * in a list of names split from the macro's arguments.
 */
#pragma once

// The record kit: value equality, a consistent hash, a text form and copies for immutable value
// records, written once instead of by hand for each record.
//
//   struct LinkModel {
//       std::optional<Uuid> parentId;
//       std::optional<Uuid> progressId;
//       std::optional<PgReason> pgReason;
//       ZMK_RECORD(LinkModel, parentId, progressId, pgReason)
//   };
//
// gives operator==, qHash / std::hash, toString() ("LinkModel(parentId: null, ...)") and
// copyWith([](LinkModel &r) { r.parentId = absent; }). Fields compare by kind:
//  - reals: NaN equals NaN, 0.0 equals -0.0, and equal values hash alike;
//  - JSON values: deeply and regardless of object key order (never ordered_json's own ==);
//  - lists in order, maps and sets regardless of order; optional values: absent equals only absent;
//  - nested records by their own equality; Uuid by its bytes.
// Enumerations declared with ZMK_ENUM print as "Name.value" and read back by name.
// A credential field is a Secret: its value is kept and compared, but every text form shows "***".

#include "model/date_time.h"
#include "model/uuid.h"
#include "platform/errors.h"
#include "platform/json.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace zmk {

// The explicit "absent" value for optional fields of a copy: copyWith([](auto &r) { r.x = absent; }).
inline constexpr std::nullopt_t absent = std::nullopt;

// A credential held by a record: compared and stored as is, never shown.
struct Secret
{
    // Only the text branch for Secret masks this. Equality and hash work on the real value, and
    // code that reads the member directly gets the plain credential.
    QString value;
    friend bool operator==(const Secret &, const Secret &) = default;
};

namespace rec {

// Folds one more hash into a running seed. The seed is shifted and added in, so the order of calls
// matters and mix(a, b) generally differs from mix(b, a). The added constant makes a zero hash
// change a zero seed too. Unsigned arithmetic wraps, so overflow is harmless.
inline size_t mix(size_t seed, size_t v)
{
    return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Recognises a record by a recordFields() callable on a const object, which the macros supply. No
// base class or registration is involved, so any type with such a method takes the record branches
// below.
template<typename T, typename = void>
struct IsRecord : std::false_type
{};
template<typename T>
struct IsRecord<T, std::void_t<decltype(std::declval<const T &>().recordFields())>> : std::true_type
{};

template<typename T>
struct IsOptional : std::false_type
{};
template<typename T>
struct IsOptional<std::optional<T>> : std::true_type
{};

// True when argument-dependent lookup finds zmkEnumTypeName for the type. ZMK_ENUM defines that
// function beside the enumeration, so enumerations outside this namespace are recognised as well.
template<typename T, typename = void>
struct IsZmkEnum : std::false_type
{};
template<typename T>
struct IsZmkEnum<T, std::void_t<decltype(zmkEnumTypeName(std::declval<T>()))>> : std::true_type
{};

// Every overload is declared first, so that nested kinds (an optional list, a list of maps) reach
// the right one whatever the order of the definitions below.
template<typename T> bool equal(const T &a, const T &b);
template<typename T> bool equal(const std::optional<T> &a, const std::optional<T> &b);
template<typename T> bool equal(const QList<T> &a, const QList<T> &b);
template<typename T> bool equal(const std::vector<T> &a, const std::vector<T> &b);
template<typename K, typename V> bool equal(const QMap<K, V> &a, const QMap<K, V> &b);
template<typename T> bool equal(const QSet<T> &a, const QSet<T> &b);
template<typename T> size_t hash(const T &v);
template<typename T> size_t hash(const std::optional<T> &v);
template<typename T> size_t hash(const QList<T> &v);
template<typename T> size_t hash(const std::vector<T> &v);
template<typename K, typename V> size_t hash(const QMap<K, V> &v);
template<typename T> size_t hash(const QSet<T> &v);
template<typename T> QString text(const T &v);
template<typename T> QString text(const std::optional<T> &v);
template<typename T> QString text(const QList<T> &v);
template<typename T> QString text(const std::vector<T> &v);
template<typename T> QString text(const QSet<T> &v);
template<typename K, typename V> QString text(const QMap<K, V> &v);

// --- equality ----------------------------------------------------------------

inline bool equalReal(double a, double b)
{
    // Plain == is false for NaN against itself, which would make a record holding NaN differ from
    // its own copy.
    if (std::isnan(a) && std::isnan(b))
        return true;
    return a == b;
}

template<typename T>
bool equal(const std::optional<T> &a, const std::optional<T> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    // Both sides are present or both absent by now, so an absent a means equal, and otherwise both
    // can be dereferenced.
    return !a || equal(*a, *b);
}

template<typename T>
bool equal(const QList<T> &a, const QList<T> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!equal(a[i], b[i]))
            return false;
    return true;
}

template<typename T>
bool equal(const std::vector<T> &a, const std::vector<T> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!equal(a[i], b[i]))
            return false;
    return true;
}

template<typename K, typename V>
bool equal(const QMap<K, V> &a, const QMap<K, V> &b)
{
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        // Equal sizes and unique keys make one direction enough: if each key of a is found in b, b
        // has no room for an extra one. Keys are matched by the map's own ordering, only the
        // values go through equal.
        auto other = b.constFind(it.key());
        if (other == b.cend() || !equal(it.value(), other.value()))
            return false;
    }
    return true;
}

template<typename T>
bool equal(const QSet<T> &a, const QSet<T> &b)
{
    // Qt's comparison looks elements up by their qHash and operator==, not by the overloads here.
    // Record elements still end up in equal, because their generated operators call it.
    return a == b;
}

template<typename... Ts, size_t... I>
bool equalTuple(const std::tuple<Ts...> &a, const std::tuple<Ts...> &b, std::index_sequence<I...>)
{
    // The fold stops at the first differing field, so later fields are not compared. A tuple
    // without fields compares equal.
    return (equal(std::get<I>(a), std::get<I>(b)) && ...);
}

// The fallback for types that match no container or optional overload; those are more specialised
// and win overload resolution. Kinds whose own == is not wanted have to be tested before the last
// branch, which takes whatever is left, such as QString, Uuid, Secret and enumerations.
template<typename T>
bool equal(const T &a, const T &b)
{
    if constexpr (std::is_floating_point_v<T>)
        return equalReal(double(a), double(b));
    else if constexpr (std::is_same_v<T, Json>)
        return jsonDeepEqual(a, b);
    else if constexpr (IsRecord<T>::value) {
        using Tuple = std::decay_t<decltype(a.recordFields())>;
        // Goes through the fields and not through a == b: the record's operator== calls this
        // function, so using it here would recurse without end.
        return equalTuple(a.recordFields(), b.recordFields(), std::make_index_sequence<std::tuple_size_v<Tuple>>{});
    } else
        return a == b;
}

// Field-wise equality of two tuples of references (the generated operator== uses it).
template<typename... Ts>
bool equalFields(const std::tuple<Ts...> &a, const std::tuple<Ts...> &b)
{
    return equalTuple(a, b, std::index_sequence_for<Ts...>{});
}

// --- hash --------------------------------------------------------------------

inline size_t hashReal(double d)
{
    // NaN has many bit patterns, and equalReal treats them as one value, so they share one hash.
    if (std::isnan(d))
        return 0x7ff8000000000000ULL;
    // The test also holds for -0.0, and the assignment drops its sign, so both zeros reach
    // std::hash as the same value.
    if (d == 0.0)
        d = 0.0;
    return std::hash<double>{}(d);
}

template<typename T>
size_t hash(const std::optional<T> &v)
{
    // A present value is mixed once more and not returned as its bare hash, which keeps a present
    // zero or empty value apart from an absent one.
    return v ? mix(0x1, hash(*v)) : 0x5eed;
}

template<typename T>
size_t hash(const QList<T> &v)
{
    // An empty list hashes to this start value. Each step feeds on the previous seed, so [1, 2]
    // and [2, 1] generally hash apart, as equality in order allows.
    size_t seed = 0x11;
    for (const auto &e : v)
        seed = mix(seed, hash(e));
    return seed;
}

template<typename T>
size_t hash(const std::vector<T> &v)
{
    // Starts and steps as the QList overload does, so a vector and a list with the same elements
    // give the same hash.
    size_t seed = 0x11;
    for (const auto &e : v)
        seed = mix(seed, hash(e));
    return seed;
}

template<typename K, typename V>
size_t hash(const QMap<K, V> &v)
{
    // Entries are added up, so their order has no influence. Key and value are mixed within an
    // entry first, so that swapping them, {1: 2} against {2: 1}, generally changes the result.
    size_t sum = 0x33;
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        sum += mix(hash(it.key()), hash(it.value()));
    return sum;
}

template<typename T>
size_t hash(const QSet<T> &v)
{
    // Equal sets may iterate in different orders, so the element hashes must be combined by a
    // commutative operation. Chaining them with mix would give equal sets different hashes.
    size_t sum = 0x55;
    for (const auto &e : v)
        sum += hash(e);
    return sum;
}

template<typename... Ts, size_t... I>
size_t hashTuple(const std::tuple<Ts...> &t, std::index_sequence<I...>)
{
    // The comma fold below runs from left to right, so a field's position counts: the same id in
    // one optional field or in its neighbour generally gives different hashes.
    size_t seed = 0x77;
    ((seed = mix(seed, hash(std::get<I>(t)))), ...);
    return seed;
}

// The counterpart of the general equal. Floating point and JSON values need their own branches
// because their equality is looser than their representation: hashing the raw bits or the keys as
// ordered would separate values that compare equal. Enumerations hash by their underlying number
// and a Duration by its count.
template<typename T>
size_t hash(const T &v)
{
    if constexpr (std::is_floating_point_v<T>)
        return hashReal(double(v));
    else if constexpr (std::is_same_v<T, Json>)
        return jsonDeepHash(v);
    else if constexpr (std::is_enum_v<T>)
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(v));
    else if constexpr (std::is_same_v<T, Secret>)
        return qHash(v.value);
    else if constexpr (std::is_same_v<T, Duration>)
        return std::hash<qint64>{}(v.count());
    else if constexpr (IsRecord<T>::value) {
        using Tuple = std::decay_t<decltype(v.recordFields())>;
        // The type name is mixed in, so two record types with the same field values generally hash
        // apart. The string_view makes std::hash read the characters of the name; hashing the
        // const char pointer would depend on its address.
        return mix(std::hash<std::string_view>{}(T::recordName()),
                   hashTuple(v.recordFields(), std::make_index_sequence<std::tuple_size_v<Tuple>>{}));
    } else if constexpr (std::is_integral_v<T>)
        return std::hash<T>{}(v);
    else {
        using ::qHash;
        // The using declaration keeps Qt's global overloads visible, while argument-dependent
        // lookup adds a qHash declared beside the type. A type with neither does not compile as a
        // field that gets hashed.
        return size_t(qHash(v, 0));
    }
}

// --- text --------------------------------------------------------------------

QString realText(double d);
QString durationText(Duration d);
QString jsonText(const Json &v);

template<typename T>
QString text(const std::optional<T> &v)
{
    // This text is for reading, not for parsing back: an absent value and a present QString
    // holding "null" look the same.
    return v ? text(*v) : QStringLiteral("null");
}

// Shared by QList and std::vector. Elements go back through text, so nested kinds keep their own
// form: a list of optional numbers can print as [1, null, 3].
template<typename Seq>
QString listText(const Seq &v)
{
    QStringList parts;
    for (const auto &e : v)
        parts << text(e);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

template<typename T>
QString text(const QList<T> &v)
{
    return listText(v);
}

template<typename T>
QString text(const std::vector<T> &v)
{
    return listText(v);
}

template<typename T>
QString text(const QSet<T> &v)
{
    // The parts follow the set's iteration order, which is unspecified. Two equal sets can
    // therefore print differently, so compare the values and not their texts.
    QStringList parts;
    for (const auto &e : v)
        parts << text(e);
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

template<typename K, typename V>
QString text(const QMap<K, V> &v)
{
    // QMap iterates in ascending key order, so equal maps list their keys in the same order, as in
    // {a: 1, b: 2}.
    QStringList parts;
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        parts << text(it.key()) + QStringLiteral(": ") + text(it.value());
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// Receives the macro arguments as one text, such as "keyword, tags, planPk". Its callers use the
// result by position, so it has to yield one name for each argument, in the same order.
QStringList splitFieldNames(const char *names);

template<typename... Ts, size_t... I>
QString fieldsText(const char *name, const QStringList &names, const std::tuple<Ts...> &t, std::index_sequence<I...>)
{
    // Names and values are paired by index alone. This holds because ZMK_RECORD_OWN_TEXT builds
    // both the tuple and the names from the same argument list.
    QStringList parts;
    ((parts << names[qsizetype(I)] + QStringLiteral(": ") + text(std::get<I>(t))), ...);
    return QString::fromLatin1(name) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

template<typename T>
QString text(const T &v)
{
    // bool is an integral type too, so it has to be tested before the integral branch to print as
    // a word. The last branch needs a toString() member: nested records have one, while an
    // enumeration declared without ZMK_ENUM can be compared and hashed but does not compile here.
    if constexpr (std::is_same_v<T, bool>)
        return v ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_floating_point_v<T>)
        return realText(double(v));
    else if constexpr (std::is_integral_v<T>)
        return QString::number(v);
    else if constexpr (std::is_same_v<T, QString>)
        return v;
    else if constexpr (std::is_same_v<T, Secret>)
        return QStringLiteral("***");
    else if constexpr (std::is_same_v<T, Uuid>)
        return v.toCanonicalText();
    else if constexpr (std::is_same_v<T, DateTime>)
        return v.toIsoString();
    else if constexpr (std::is_same_v<T, Duration>)
        return durationText(v);
    else if constexpr (std::is_same_v<T, Json>)
        return jsonText(v);
    else if constexpr (IsZmkEnum<T>::value)
        return QString::fromLatin1(zmkEnumTypeName(v)) + QLatin1Char('.') + zmkEnumValueName(v);
    else
        return v.toString();
}

// --- enumerations ------------------------------------------------------------

// The error of a reader that meets a name it does not know.
[[noreturn]] void throwUnknownEnumName(const QString &name, const QStringList &accepted);
// The error of a reader that finds no name where one is required.
[[noreturn]] void throwMissingEnumName(const QStringList &accepted);

} // namespace rec

// Reads an enumeration value by its name ("pending"); ArgumentError naming the accepted values otherwise.
template<typename E>
E enumFromName(const QString &name)
{
    // E{} only selects the overload of the right enumeration; its value is not used.
    const QStringList &names = zmkEnumNames(E{});
    const qsizetype i = names.indexOf(name);
    if (i < 0)
        rec::throwUnknownEnumName(name, names);
    // The index is the value because enumerators count up from 0 in the order of their names. With
    // ZMK_ENUM(Kind, pending, done), "done" is found at index 1 and becomes Kind::done. An
    // enumerator with an explicit number would break this, so ZMK_ENUM lists must hold bare names.
    return static_cast<E>(i);
}

// The same lookup for input that may be unknown: a name not in the list, the empty text included,
// gives no value where enumFromName throws. Matching is case-sensitive in both.
template<typename E>
std::optional<E> tryEnumFromName(const QString &name)
{
    const qsizetype i = zmkEnumNames(E{}).indexOf(name);
    if (i < 0)
        return std::nullopt;
    return static_cast<E>(i);
}

// Gives the bare name, "pending", which enumFromName reads back; the text form used inside records
// puts the type name in front. A number outside the list gives an empty text, because QList::value
// returns a default there.
template<typename E>
QString enumName(E value)
{
    return zmkEnumValueName(value);
}

// The values of an enumeration in declaration order.
template<typename E>
QList<E> enumValues()
{
    QList<E> out;
    // The name list also serves as the count, so the results are the numbers 0 to size - 1 cast to
    // E.
    for (qsizetype i = 0; i < zmkEnumNames(E{}).size(); ++i)
        out << static_cast<E>(i);
    return out;
}

} // namespace zmk

// A record whose text form is its own (it declares `QString toString() const`); the rest as ZMK_RECORD.
#define ZMK_RECORD_OWN_TEXT(Name, ...)                                                                                 \
    static constexpr const char *recordName() { return #Name; }                                                        \
    auto recordFields() const { return std::tie(__VA_ARGS__); }                                                        \
    static const QStringList &recordFieldNames()                                                                       \
    {                                                                                                                  \
        static const QStringList names = ::zmk::rec::splitFieldNames(#__VA_ARGS__);                                    \
        return names;                                                                                                  \
    }                                                                                                                  \
    friend bool operator==(const Name &a, const Name &b) { return ::zmk::rec::equal(a, b); }                           \
    friend bool operator!=(const Name &a, const Name &b) { return !(a == b); }                                         \
    friend size_t qHash(const Name &r, size_t seed = 0) { return ::zmk::rec::hash(r) ^ seed; }                         \
    template<typename F>                                                                                               \
    Name copyWith(F &&change) const                                                                                    \
    {                                                                                                                  \
        Name copy = *this;                                                                                             \
        change(copy);                                                                                                  \
        return copy;                                                                                                   \
    }                                                                                                                  \
    Name copyWith() const { return *this; }

// Only the listed members take part in equality, hash and text, so a new member must be added to
// the argument list as well, or two records differing only in it compare equal. The tuple holds
// references into the record and must not outlive it. copyWith runs the change on a copy and
// leaves the original as it was.
#define ZMK_RECORD(Name, ...)                                                                                          \
    ZMK_RECORD_OWN_TEXT(Name, __VA_ARGS__)                                                                             \
    QString toString() const                                                                                           \
    {                                                                                                                  \
        const auto fields = recordFields();                                                                            \
        return ::zmk::rec::fieldsText(                                                                                 \
            #Name, recordFieldNames(), fields,                                                                         \
            std::make_index_sequence<std::tuple_size_v<std::decay_t<decltype(fields)>>>{});                            \
    }

// Declares `enum class Name { values... }` with its text form ("Name.value") and name reading.
#define ZMK_ENUM(Name, ...)                                                                                            \
    enum class Name { __VA_ARGS__ };                                                                                   \
    inline const QStringList &zmkEnumNames(Name)                                                                       \
    {                                                                                                                  \
        static const QStringList names = ::zmk::rec::splitFieldNames(#__VA_ARGS__);                                    \
        return names;                                                                                                  \
    }                                                                                                                  \
    inline constexpr const char *zmkEnumTypeName(Name) { return #Name; }                                               \
    inline QString zmkEnumValueName(Name v) { return zmkEnumNames(v).value(static_cast<qsizetype>(v)); }

// Lets records be keys of the standard unordered containers. The constraint limits this to types
// with recordFields(), and the result equals the generated qHash with seed 0.
template<typename T>
    requires ::zmk::rec::IsRecord<T>::value
struct std::hash<T>
{
    size_t operator()(const T &v) const { return ::zmk::rec::hash(v); }
};
