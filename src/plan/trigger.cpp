/*
 * Reads, writes, prints and checks a plan's trigger rules, and defines the text grammars those
 * checks rely on. fromJson picks the kind from the "pattern" text and fills its record without
 * applying the grammars; validate does that later and gathers messages in a list. The grammars
 * build on each other: integerIn bounds single numbers, parseDateParts combines them into dates,
 * and the predicates near the end add names, counts and periods. Apart from constant tables and
 * compiled patterns, nothing is kept between calls.
 */
#include "plan/trigger.h"
#include "plan/read_helpers.h"
#include "plan/tags_and_date.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace zmk {

namespace {

// toString indexes this list with the variant's index, so the order must be that of
// TriggerModel::Value: index 2 is DependP and gives "dependP".
QStringList kindNames()
{
    return {QStringLiteral("dateRP"), QStringLiteral("advancedRP"), QStringLiteral("dependP"),
            QStringLiteral("dynCheckP")};
}

// Reads the members every kind has ("pattern", "from"), then the kind's own through `readOwn`.
template<typename Kind, typename ReadOwn> Kind readKind(const Json &value, const char *name, ReadOwn &&readOwn)
{
    const JsonFields f(value, name);
    Kind kind;
    // TriggerModel::fromJson has already matched "pattern" before it calls this, so the fallback
    // to the kind's name matters only to a caller that has not.
    kind.pattern = f.optionalText("pattern").value_or(QString::fromLatin1(name));
    kind.from = f.optionalText("from");
    readOwn(f, kind);
    return kind;
}

} // namespace

UnionTypeError::UnionTypeError(QString message, QString key, QString typeName)
    : FormatError(std::move(message)), m_key(std::move(key)), m_typeName(std::move(typeName))
{}

// --- AskModel ---------------------------------------------------------------------------------------

AskModel AskModel::fromJson(const Json &value)
{
    const JsonFields f(value, "AskModel");
    AskModel a;
    a.about = f.requiredText("about");
    a.that = f.requiredMap("that");
    a.lastValue = f.requiredText("last_value");
    return a;
}

Json AskModel::toJson() const
{
    Json out = Json::object();
    // The zmk:: qualifier is needed: inside a member named toJson, the unqualified name would find
    // the member and hide the namespace's overloads.
    out["about"] = zmk::toJson(about);
    out["that"] = that;
    out["last_value"] = zmk::toJson(lastValue);
    return out;
}

// TriggerModel::validate accepts an `about` only if it is in this list, compared with letter case.
const QStringList &dynamicCheckNames()
{
    static const QStringList names{QStringLiteral("github_release")};
    return names;
}

// --- TriggerModel -----------------------------------------------------------------------------------

const QString &TriggerModel::pattern() const
{
    // The explicit reference return type matters: with a deduced one the lambda would return a
    // copy, and the caller would get a reference to a destroyed temporary.
    return std::visit([](const auto &k) -> const QString & { return k.pattern; }, m_value);
}

const std::optional<QString> &TriggerModel::from() const
{
    return std::visit([](const auto &k) -> const std::optional<QString> & { return k.from; }, m_value);
}

// Returns a copy of the list. No value can mean either a kind that has no "on" or a rule whose
// "on" is absent.
std::optional<QStringList> TriggerModel::on() const
{
    if (const auto *d = as<DateRP>())
        return d->on;
    if (const auto *a = as<AdvancedRP>())
        return a->on;
    return std::nullopt;
}

TriggerModel TriggerModel::fromJson(const Json &value)
{
    const JsonFields f(value, "TriggerModel");
    const Json *p = f.find("pattern");
    // A missing or non-string "pattern" leaves the name empty. That matches no kind, so it ends in
    // the same UnionTypeError as an unknown text.
    const QString name = p && p->is_string() ? jsonToQString(*p) : QString();
    if (name == QLatin1String("DateRP"))
        return readKind<DateRP>(value, "DateRP", [](const JsonFields &f, DateRP &d) {
            d.every = TagsAndDate::fromJson(f.find("every"));
            d.on = TagsAndDate::fromJson(f.find("on"));
        });
    if (name == QLatin1String("AdvancedRP"))
        return readKind<AdvancedRP>(value, "AdvancedRP", [](const JsonFields &f, AdvancedRP &a) {
            a.every = f.requiredText("every");
            a.on = TagsAndDate::fromJson(f.find("on"));
            a.last = TagsAndDate::fromJson(f.find("last"));
        });
    if (name == QLatin1String("DependP"))
        return readKind<DependP>(value, "DependP", [](const JsonFields &f, DependP &d) {
            d.ifValue = f.requiredText("if");
            d.after = f.optionalText("after");
            d.before = f.optionalText("before");
        });
    if (name == QLatin1String("DynCheckP"))
        return readKind<DynCheckP>(value, "DynCheckP", [](const JsonFields &f, DynCheckP &d) {
            d.ask = AskModel::fromJson(f.requiredMap("ask"));
        });
    // A missing key is shown as null, so an empty object gives the message Invalid union type
    // "null"!.
    const QString shown = p ? jsonValueText(*p) : QStringLiteral("null");
    throw UnionTypeError(QStringLiteral("Invalid union type \"%1\"!").arg(shown), QStringLiteral("pattern"),
                         QStringLiteral("TriggerModel"));
}

Json TriggerModel::toJson() const
{
    Json out = Json::object();
    // The text comes from the record's own member, not from the variant's index. A record whose
    // pattern had been changed would be read back by fromJson as another kind, or refused.
    out["pattern"] = zmk::toJson(pattern());
    out["from"] = zmk::toJson(from());
    when(
        [&](const DateRP &d) {
            out["every"] = compactStringList(d.every);
            out["on"] = compactStringList(d.on);
        },
        [&](const AdvancedRP &a) {
            out["every"] = zmk::toJson(a.every);
            out["on"] = compactStringList(a.on);
            out["last"] = compactStringList(a.last);
        },
        [&](const DependP &d) {
            out["if"] = zmk::toJson(d.ifValue);
            out["after"] = zmk::toJson(d.after);
            out["before"] = zmk::toJson(d.before);
        },
        [&](const DynCheckP &d) { out["ask"] = d.ask.toJson(); });
    return out;
}

QString TriggerModel::toString() const
{
    // The kind's own text is "DateRP(pattern: …)"; the union shows itself as "TriggerModel.dateRP(…)".
    const qsizetype kind = qsizetype(m_value.index());
    return std::visit(
        [&](const auto &k) {
            using K = std::decay_t<decltype(k)>;
            // The record's name is cut off the front and replaced: for a DateRP the first 6
            // characters go, and the rest, from "(" on, follows "TriggerModel.dateRP".
            const QString own = k.toString();
            return QStringLiteral("TriggerModel.") + kindNames()[kind] + own.mid(qsizetype(strlen(K::recordName())));
        },
        m_value);
}

namespace {

bool containsEmpty(const QStringList &list)
{
    // A null QString compares equal to an empty one, so this finds both.
    return list.contains(QString());
}

bool mentionsEmpty(const QStringList &errors)
{
    for (const QString &e : errors)
        if (e.contains(QLatin1String("empty")))
            return true;
    return false;
}

// Reports each bad item separately, since the message names the item. An empty list passes here,
// unlike in checkDayList.
void checkDateList(const char *key, const std::optional<QStringList> &list, QStringList &errors)
{
    if (!list)
        return;
    if (containsEmpty(*list))
        errors << QStringLiteral("\"%1\" must not contain empty strings").arg(QString::fromLatin1(key));
    // `errors` is shared by the whole validation, so an empty string found in "every" also stops
    // the item check of "on". Without this return an empty item would be reported twice, the
    // second time as an invalid date value.
    if (mentionsEmpty(errors))
        return;
    for (const QString &item : *list)
        if (!isDateValue(item))
            errors << QStringLiteral("\"%1\" is not a valid date value").arg(item);
}

// Stops at the first problem: the message names only the key, so going on would repeat the same
// text for every further bad item.
template<typename IsValid>
void checkDayList(const char *key, const std::optional<QStringList> &list, IsValid isValid, QStringList &errors)
{
    if (!list)
        return;
    const QString k = QString::fromLatin1(key);
    if (list->isEmpty()) {
        errors << QStringLiteral("\"%1\" must not be an empty list").arg(k);
        return;
    }
    if (containsEmpty(*list)) {
        errors << QStringLiteral("\"%1\" must not contain empty strings").arg(k);
        return;
    }
    for (const QString &item : *list) {
        if (!isValid(item)) {
            errors << QStringLiteral("\"%1\" must be a valid day value").arg(k);
            return;
        }
    }
}

void checkTimeDay(const char *key, const std::optional<QString> &value, QStringList &errors)
{
    if (!value)
        return;
    const QString k = QString::fromLatin1(key);
    if (value->isEmpty())
        errors << QStringLiteral("\"%1\" must not be an empty string").arg(k);
    else if (!isTimeDayValue(*value))
        errors << QStringLiteral("\"%1\" must be a valid time/day value").arg(k);
}

} // namespace

QStringList TriggerModel::validate() const
{
    QStringList errors;
    // Each handler adds its messages in a fixed order, and a failed check does not prevent the
    // later ones from running.
    when(
        [&](const DateRP &d) {
            if (!d.every && !d.on)
                errors << QStringLiteral("either \"every\" or \"on\" must be specified");
            else if (d.every && d.on)
                errors << QStringLiteral("\"every\" and \"on\" cannot both be specified");
            checkDateList("every", d.every, errors);
            checkDateList("on", d.on, errors);
        },
        [&](const AdvancedRP &a) {
            if (a.from) {
                if (a.from->isEmpty())
                    errors << QStringLiteral("\"from\" must not be an empty string");
                else if (!parseDateText(*a.from))
                    errors << QStringLiteral("\"from\" must be a valid date");
            }
            if (!isPeriodValue(a.every))
                errors << QStringLiteral("\"every\" must be a valid period value");
            // Worked out even when "every" has just been refused. It decides whether "on" may hold
            // dates such as "12-25".
            const bool yearly = isYearlyPeriod(a.every);
            checkDayList(
                "on", a.on, [&](const QString &s) { return isOnDayValue(s, yearly); }, errors);
            // "last" goes through the narrower isDayValue, so "daily" and month-days are refused
            // here whatever the period.
            checkDayList("last", a.last, isDayValue, errors);
        },
        [&](const DependP &d) {
            if (d.ifValue.isEmpty())
                errors << QStringLiteral("\"if\" must not be an empty string");
            checkTimeDay("after", d.after, errors);
            checkTimeDay("before", d.before, errors);
        },
        [&](const DynCheckP &d) {
            if (d.ask.about.isEmpty())
                errors << QStringLiteral("\"about\" must not be an empty string");
            else if (!dynamicCheckNames().contains(d.ask.about))
                errors << QStringLiteral("\"about\" must be a valid dynamic check name");
        });
    return errors;
}

// --- value grammars ---------------------------------------------------------------------------------

const QStringList &shortWeekdayNames()
{
    // The order is significant: the default triggers index this list by weekday number, Monday
    // first. The spellings are matched exactly, so "Tues" is a weekday and "Tue" is not.
    static const QStringList names{QStringLiteral("Mon"),  QStringLiteral("Tues"), QStringLiteral("Wed"),
                                   QStringLiteral("Thur"), QStringLiteral("Fri"),  QStringLiteral("Sat"),
                                   QStringLiteral("Sun")};
    return names;
}

const QStringList &fullWeekdayNames()
{
    static const QStringList names{QStringLiteral("Monday"),   QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                                   QStringLiteral("Thursday"), QStringLiteral("Friday"),  QStringLiteral("Saturday"),
                                   QStringLiteral("Sunday")};
    return names;
}

const QStringList &shortMonthNames()
{
    static const QStringList names = QStringLiteral("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec").split(u' ');
    return names;
}

const QStringList &fullMonthNames()
{
    static const QStringList names =
        QStringLiteral("January February March April May June July August September October November December")
            .split(u' ');
    return names;
}

const QStringList &solarTermNames()
{
    // The two literals are joined before the split, so the space ending the first one is needed.
    // Without it 大暑 and 立秋 would merge into one entry.
    static const QStringList names = QStringLiteral("立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 小暑 大暑 "
                                                    "立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至 小寒 大寒")
                                         .split(u' ');
    return names;
}

namespace {

std::optional<int> integerIn(const QString &text, int low, int high)
{
    // The range is checked before the cast, so narrowing to int cannot change the number.
    const auto v = readInteger(text);
    if (!v || *v < low || *v > high)
        return std::nullopt;
    return int(*v);
}

// "d", "3d", "10Day" (letter case ignored).
bool isDayCount(const QString &text)
{
    // The count is optional and not checked for zero, so "0d" passes. The plural is not accepted:
    // "3days" is a period but not a day count.
    static const QRegularExpression re(QStringLiteral("\\A(\\d+)?(d|day)\\z"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

// Digits, if any, then one of `names` exactly: "Mon", "2Mon". Read by hand: a pattern built on every call
// costs more than the whole evaluation of a plan.
bool isCountedWeekday(const QString &text, const QStringList &names)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9')
        ++digits;
    // With no digits the whole text is compared, so a bare "Monday" passes when the full names are
    // given. Digits alone leave an empty text, which is not a name. Letter case counts here, so
    // "2mon" fails.
    return names.contains(text.mid(digits));
}

const QRegularExpression &periodPattern()
{
    // The unit alternatives can backtrack: for "3days" the group first tries "d", fails to reach
    // the end, then takes "day" and leaves the "s" to the optional plural. Group 1 is the count
    // and group 2 the unit without its plural.
    static const QRegularExpression re(QStringLiteral("\\A(\\d+)(month|year|d|day|w|week)s?\\z"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

bool isLunarDate(QString text)
{
    // Spaces are dropped first, so "农历 8-15" and "农历8-15" read the same: the prefix is removed and
    // "8-15" is parsed as month 8, day 15. Years are not allowed.
    text.remove(u' ');
    const QString prefix = QStringLiteral("农历");
    if (!text.startsWith(prefix))
        return false;
    QString rest = text.mid(prefix.size());
    if (rest.endsWith(QStringLiteral("闰")))
        rest.chop(2);
    return !parseDateParts(rest, true).isEmpty();
}

} // namespace

// The number of "-" separated parts selects the form: "2024-12-25" gives all three, "12-25" month
// and day, "25" only the day. One part out of range empties the whole result, so "13-1" does not
// fall back to a day. With noYears a three-part text drops through to the single-number case and
// fails there.
DateParts parseDateParts(const QString &text, bool noYears)
{
    const QStringList parts = text.split(u'-');
    if (parts.size() == 3 && !noYears) {
        const auto y = integerIn(parts[0], 1000, 9999);
        const auto m = integerIn(parts[1], 1, 12);
        const auto d = integerIn(parts[2], 1, 31);
        if (y && m && d)
            return {y, m, d};
        return {};
    }
    if (parts.size() == 2) {
        const auto m = integerIn(parts[0], 1, 12);
        const auto d = integerIn(parts[1], 1, 31);
        if (m && d)
            return {std::nullopt, m, d};
        return {};
    }
    if (const auto d = integerIn(text, 1, 31))
        return {std::nullopt, std::nullopt, d};
    return {};
}

std::optional<CivilDate> parseCivilDateText(const QString &text)
{
    // Indexed by month - 1, so the month must be validated before the day. "2023-4-31" is refused
    // because entry 3 is 30; "2023-2-29" passes and becomes 1 February plus 28 days, which is 1
    // March.
    static const int monthLength[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const QStringList parts = text.split(u'-');
    if (parts.size() > 3)
        return std::nullopt;
    // split returns at least one part even for an empty text, so reading the first one needs no
    // size check.
    const auto year = integerIn(parts[0], 1000, 9999);
    if (!year)
        return std::nullopt;
    int month = 1;
    int day = 1;
    if (parts.size() >= 2) {
        const auto m = integerIn(parts[1], 1, 12);
        if (!m)
            return std::nullopt;
        month = *m;
    }
    if (parts.size() == 3) {
        const auto d = integerIn(parts[2], 1, monthLength[month - 1]);
        if (!d)
            return std::nullopt;
        day = *d;
    }
    // 29 February of a common year is 1 March, as the date's midnight is.
    return CivilDate{*year, month, 1}.addDays(day - 1);
}

std::optional<DateTime> parseDateText(const QString &text)
{
    const std::optional<CivilDate> date = parseCivilDateText(text);
    if (!date)
        return std::nullopt;
    // The result depends on the local zone: the same text names different instants on machines in
    // different zones.
    return DateTime::fromCivil(Zone::local(), date->year, date->month, date->day);
}

// Names are matched exactly, with letter case. Full dates such as "2024-12-25" pass because years
// are allowed here, while a count such as "3d" is not a date value.
bool isDateValue(const QString &text)
{
    return text == QLatin1String("day") || shortWeekdayNames().contains(text) || fullWeekdayNames().contains(text) ||
           shortMonthNames().contains(text) || fullMonthNames().contains(text) || solarTermNames().contains(text) ||
           !parseDateParts(text).isEmpty() || isLunarDate(text);
}

bool isDayValue(const QString &text)
{
    return shortWeekdayNames().contains(text) || isDayCount(text) || isCountedWeekday(text, shortWeekdayNames()) ||
           isCountedWeekday(text, fullWeekdayNames());
}

// In a yearly period a lone day number such as "15" is accepted as well as "12-25", since
// parseDateParts reads both. In other periods both are refused.
bool isOnDayValue(const QString &text, bool yearlyPeriod)
{
    return isDayValue(text) || (yearlyPeriod && !parseDateParts(text, true).isEmpty()) ||
           text == QLatin1String("daily");
}

// Narrower than isDayValue: full weekday names are left out, so "2Mon" passes and "2Monday" does
// not.
bool isTimeDayValue(const QString &text)
{
    return shortWeekdayNames().contains(text) || isDayCount(text) || isCountedWeekday(text, shortWeekdayNames());
}

// Only "month" and "year" may stand without a count; a bare "week" or "day" fails because the
// pattern requires digits. "2WEEKS" passes, as the pattern ignores letter case, and "0week" fails
// on its count.
bool isPeriodValue(const QString &text)
{
    if (shortMonthNames().contains(text) || fullMonthNames().contains(text) || text == QLatin1String("month") ||
        text == QLatin1String("year"))
        return true;
    const auto m = periodPattern().match(text);
    if (!m.hasMatch())
        return false;
    // Any digit other than 0 makes the count greater than zero, however long it is.
    const QString count = m.captured(1);
    return std::any_of(count.begin(), count.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

// Looks only at the unit, not at whether the period is valid: "Year" and "0year" count as yearly
// although isPeriodValue refuses both.
bool isYearlyPeriod(const QString &text)
{
    if (text.toLower() == QLatin1String("year"))
        return true;
    const auto m = periodPattern().match(text);
    return m.hasMatch() && m.captured(2).toLower() == QLatin1String("year");
}

} // namespace zmk
