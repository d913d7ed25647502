#pragma once

// Triggers: when a plan fires. The inference engine evaluates them; the program keeps their data, reads
// and writes their JSON, and checks the value grammars the engine accepts.

#include "model/date_time.h"
#include "model/record.h"
#include "platform/errors.h"
#include "platform/json.h"

#include <QStringList>
#include <optional>
#include <variant>

namespace zmk {

// The JSON of a union whose variant key (`key`) names none of the variants of `typeName`.
class UnionTypeError : public FormatError
{
public:
    UnionTypeError(QString message, QString key, QString typeName);
    const QString &key() const noexcept { return m_key; }
    const QString &typeName() const noexcept { return m_typeName; }

private:
    QString m_key;
    QString m_typeName;
};

// The arguments of one dynamic check and the last value it reported.
struct AskModel
{
    QString about;
    Json that = Json::object();
    QString lastValue;
    ZMK_RECORD(AskModel, about, that, lastValue)

    // "about", "that" and "last_value" are required.
    static AskModel fromJson(const Json &value);
    Json toJson() const;
};

// The names of the dynamic checks the engine knows ("github_release").
const QStringList &dynamicCheckNames();

// A rule on calendar dates: every Monday, on 12-25, on a solar term or a lunar date.
struct DateRP
{
    QString pattern = QStringLiteral("DateRP");
    std::optional<QString> from;
    std::optional<QStringList> every;
    std::optional<QStringList> on;
    ZMK_RECORD(DateRP, pattern, from, every, on)
};

// A rule on a period: every 2 weeks from a date, on some days of it, or on its last days.
struct AdvancedRP
{
    QString pattern = QStringLiteral("AdvancedRP");
    std::optional<QString> from;
    QString every;
    std::optional<QStringList> on;
    std::optional<QStringList> last;
    ZMK_RECORD(AdvancedRP, pattern, from, every, on, last)
};

// A rule on another plan's tag ("if"), optionally bounded by time/day values.
struct DependP
{
    QString pattern = QStringLiteral("DependP");
    std::optional<QString> from;
    QString ifValue;
    std::optional<QString> after;
    std::optional<QString> before;
    ZMK_RECORD(DependP, pattern, from, ifValue, after, before)
};

// A rule decided by a dynamic check outside the program.
struct DynCheckP
{
    QString pattern = QStringLiteral("DynCheckP");
    std::optional<QString> from;
    AskModel ask;
    ZMK_RECORD(DynCheckP, pattern, from, ask)
};

// One trigger of a plan: a closed union of the four kinds. Two triggers are equal only when they are of
// the same kind and that kind's members are equal.
class TriggerModel
{
public:
    using Value = std::variant<DateRP, AdvancedRP, DependP, DynCheckP>;

    TriggerModel() = default;
    TriggerModel(DateRP v) : m_value(std::move(v)) {}
    TriggerModel(AdvancedRP v) : m_value(std::move(v)) {}
    TriggerModel(DependP v) : m_value(std::move(v)) {}
    TriggerModel(DynCheckP v) : m_value(std::move(v)) {}

    const Value &value() const { return m_value; }
    template<typename Kind> const Kind *as() const { return std::get_if<Kind>(&m_value); }

    // Calls the one handler given for this trigger's kind with that kind's record.
    template<typename FDate, typename FAdvanced, typename FDepend, typename FDynCheck>
    decltype(auto) when(FDate &&dateRP, FAdvanced &&advancedRP, FDepend &&dependP, FDynCheck &&dynCheckP) const
    {
        switch (m_value.index()) {
        case 0:
            return dateRP(std::get<0>(m_value));
        case 1:
            return advancedRP(std::get<1>(m_value));
        case 2:
            return dependP(std::get<2>(m_value));
        default:
            return dynCheckP(std::get<3>(m_value));
        }
    }

    const QString &pattern() const;
    const std::optional<QString> &from() const;
    // The "on" list of a date or advanced rule; no value for the other kinds.
    std::optional<QStringList> on() const;

    // Picks the kind by the exact text of "pattern"; any other value fails with a UnionTypeError naming
    // the key "pattern", the type "TriggerModel" and the message "Invalid union type \"<value>\"!".
    static TriggerModel fromJson(const Json &value);
    // Every key of the kind, null where absent, lists in their compact form.
    Json toJson() const;
    // The problems of this trigger as fixed English texts; empty when it is valid.
    QStringList validate() const;

    // "TriggerModel.dateRP(pattern: DateRP, from: null, …)"
    QString toString() const;

    friend bool operator==(const TriggerModel &, const TriggerModel &) = default;
    friend size_t qHash(const TriggerModel &t, size_t seed = 0) { return std::hash<Value>{}(t.m_value) ^ seed; }

private:
    Value m_value;
};

// --- value grammars ---------------------------------------------------------------------------------

const QStringList &shortWeekdayNames(); // "Mon", "Tues", "Wed", "Thur", "Fri", "Sat", "Sun"
const QStringList &fullWeekdayNames();  // "Monday" … "Sunday"
const QStringList &shortMonthNames();   // "Jan" … "Dec"
const QStringList &fullMonthNames();    // "January" … "December"
const QStringList &solarTermNames();    // the 24 solar terms, "立春" first

// A date written in parts: "Y-M-D" (when years are allowed), "M-D" or "D". Days are 1 to 31 whatever the
// month; years 1000 to 9999. Every part absent when the text is none of these.
struct DateParts
{
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    ZMK_RECORD(DateParts, year, month, day)

    bool isEmpty() const { return !year && !month && !day; }
};
DateParts parseDateParts(const QString &text, bool noYears = false);

// "Y", "Y-M" or "Y-M-D" as a calendar date (a missing month or day is 1); the day is checked against the month's
// length, February always having 29 (29 February of a common year is 1 March). No value for anything else.
std::optional<CivilDate> parseCivilDateText(const QString &text);
// The same date at local midnight.
std::optional<DateTime> parseDateText(const QString &text);

// An item of a date rule's "every" or "on".
bool isDateValue(const QString &text);
// An item of an advanced rule's "last" ("Mon", "3d", "2Mon", "1Sunday").
bool isDayValue(const QString &text);
// An item of an advanced rule's "on": a day value, "daily", or a month-day when the period is yearly.
bool isOnDayValue(const QString &text, bool yearlyPeriod);
// "after" and "before" of a dependency rule.
bool isTimeDayValue(const QString &text);
// "every" of an advanced rule ("Jan", "month", "2w", "3days").
bool isPeriodValue(const QString &text);
bool isYearlyPeriod(const QString &text);

} // namespace zmk
