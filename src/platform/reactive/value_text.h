#pragma once

#include <QString>
#include <concepts>
#include <optional>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

namespace zmk {

// The text of a provider's value or family argument, for descriptions and observer logs: text as is, truth values
// as "true"/"false", numbers, records and other values through their toString(), enumerations of the record kit as
// "Name.value", an absent optional as "null", a pair as "(a, b)". Other values show their type ("Instance of
// Logger").
template<typename T>
QString valueText(const T &value);

// A type's name as its source spells it, without namespaces and with a smart pointer shown as what it points to:
// "Logger" for std::shared_ptr<zmk::Logger>, "QList<Task>" for QList<zmk::Task>.
QString readableTypeName(const std::type_info &type);

namespace detail {

template<typename T>
struct IsStdOptional : std::false_type
{};
template<typename T>
struct IsStdOptional<std::optional<T>> : std::true_type
{};
template<typename T>
struct IsStdPair : std::false_type
{};
template<typename A, typename B>
struct IsStdPair<std::pair<A, B>> : std::true_type
{};

} // namespace detail

template<typename T>
QString valueText(const T &value)
{
    if constexpr (std::is_same_v<T, QString>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_arithmetic_v<T>) {
        return QString::number(value);
    } else if constexpr (std::is_same_v<T, std::monostate>) {
        return QStringLiteral("null");
    } else if constexpr (requires { { value.toString() } -> std::convertible_to<QString>; }) {
        return value.toString();
    } else if constexpr (requires {
                             zmkEnumTypeName(value);
                             zmkEnumValueName(value);
                         }) {
        return QString::fromLatin1(zmkEnumTypeName(value)) + QLatin1Char('.') + zmkEnumValueName(value);
    } else if constexpr (detail::IsStdOptional<T>::value) {
        return value ? valueText(*value) : QStringLiteral("null");
    } else if constexpr (detail::IsStdPair<T>::value) {
        return QLatin1Char('(') + valueText(value.first) + QStringLiteral(", ") + valueText(value.second) +
               QLatin1Char(')');
    } else if constexpr (std::is_enum_v<T>) {
        return QString::number(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return QStringLiteral("Instance of ") + readableTypeName(typeid(T));
    }
}

} // namespace zmk
