/*
 * Tests the trigger model from JSON to validation, then the small text grammars for dates, periods
 * and days. Reading picks one of four kinds by the "pattern" member and throws when the structure
 * is wrong, while bad values inside a well-formed trigger are accepted and reported later by
 * validate() as a list of messages. Writing goes back through a fixed key order with explicit
 * nulls, so the tests compare dumped text as well as models.
 */
#include "../model/record_test_helpers.h"
#include "plan/tags_and_date.h"
#include "plan/trigger.h"
#include "print.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::js;

namespace {

// Comparing text rather than values makes key order part of the check; model equality ignores the
// order of keys.
QString dump(const Json &v)
{
    return dumpJson(v);
}

} // namespace

TEST(TagsAndDate, ReadsTextsAndListsAndWritesThemCompactly)
{
    EXPECT_EQ(TagsAndDate::fromJson(nullptr), std::nullopt);
    // A JSON null means no list, whereas an empty array below gives a list that is present but
    // empty. The two differ in memory, and validation treats them differently.
    EXPECT_EQ(TagsAndDate::fromJson(Json(nullptr)), std::nullopt);
    EXPECT_EQ(TagsAndDate::fromJson(js(R"("x")")), QStringList{QStringLiteral("x")});
    EXPECT_EQ(TagsAndDate::fromJson(js(R"(["a","b"])")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(TagsAndDate::fromJson(js("[]")), QStringList{});
    // The message is checked as well as the type, hence try and catch instead of EXPECT_THROW.
    // FAIL() reports the case where nothing is thrown.
    try {
        TagsAndDate::fromJson(js(R"(["a",1])"));
        FAIL();
    } catch (const FormatError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid TagsAndDate list element"));
    }
    try {
        TagsAndDate::fromJson(js("5"));
        FAIL();
    } catch (const FormatError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid TagsAndDate type"));
    }

    // The compact form has three shapes: null for no list or an empty one, a bare string for one
    // element, and an array from two elements up. fullStringList keeps the array even for a single
    // element.
    EXPECT_EQ(compactStringList(std::nullopt), Json(nullptr));
    EXPECT_EQ(compactStringList(QStringList{}), Json(nullptr));
    EXPECT_EQ(dump(compactStringList(QStringList{QStringLiteral("x")})), QStringLiteral(R"("x")"));
    EXPECT_EQ(dump(compactStringList(QStringList{QStringLiteral("x"), QStringLiteral("y")})),
              QStringLiteral(R"(["x","y"])"));
    EXPECT_EQ(dump(fullStringList(QStringList{QStringLiteral("x")})), QStringLiteral(R"(["x"])"));
}

TEST(TriggerModel, JsonRoundTripKeepsKeyOrderAndNulls)
{
    struct Case
    {
        const char *in;
        const char *out;
    };
    // Inputs put keys out of order, leave some out or wrap a single value in a list. Output has
    // the keys in the order of the kind, null for each absent one, and one-element lists reduced
    // to a string, so ["Mon"] is written as "Mon". The nested "ask" object is reordered too.
    const Case cases[] = {
        {R"({"pattern":"DateRP","every":["Mon"]})", R"({"pattern":"DateRP","from":null,"every":"Mon","on":null})"},
        {R"({"on":["Mon","Fri"],"pattern":"DateRP","from":"2024-01-01"})",
         R"({"pattern":"DateRP","from":"2024-01-01","every":null,"on":["Mon","Fri"]})"},
        {R"({"pattern":"AdvancedRP","every":"2w","last":"Fri"})",
         R"({"pattern":"AdvancedRP","from":null,"every":"2w","on":null,"last":"Fri"})"},
        {R"({"pattern":"DependP","if":"wake","before":"3d"})",
         R"({"pattern":"DependP","from":null,"if":"wake","after":null,"before":"3d"})"},
        {R"({"pattern":"DynCheckP","ask":{"last_value":"v1","about":"github_release","that":{"repo":"a/b"}}})",
         R"({"pattern":"DynCheckP","from":null,"ask":{"about":"github_release","that":{"repo":"a/b"},"last_value":"v1"}})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        const TriggerModel t = TriggerModel::fromJson(js(c.in));
        EXPECT_EQ(dump(t.toJson()), QString::fromUtf8(c.out));
        // Reading the written form must give an equal model, so the compaction and the added nulls
        // lose nothing in these cases.
        EXPECT_EQ(TriggerModel::fromJson(t.toJson()), t);
    }

    // An empty list reads as an empty list and is written as null, which reads back as no list.
    const TriggerModel empty = TriggerModel::fromJson(js(R"({"pattern":"DateRP","every":[]})"));
    EXPECT_EQ(empty.as<DateRP>()->every, QStringList{});
    EXPECT_EQ(dump(empty.toJson()), QStringLiteral(R"({"pattern":"DateRP","from":null,"every":null,"on":null})"));
    EXPECT_EQ(TriggerModel::fromJson(empty.toJson()).as<DateRP>()->every, std::nullopt);
}

TEST(TriggerModel, UnknownPatternIsAUnionError)
{
    // Pattern names are matched with their case, so "daterp" is unknown. A missing pattern and an
    // explicit null give the same "null" in the message, and a number is shown as its text.
    const struct
    {
        const char *in;
        const char *message;
    } cases[] = {
        {R"({"pattern":"daterp","every":"Mon"})", R"(Invalid union type "daterp"!)"},
        {R"({"every":"Mon"})", R"(Invalid union type "null"!)"},
        {R"({"pattern":null})", R"(Invalid union type "null"!)"},
        {R"({"pattern":3})", R"(Invalid union type "3"!)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        try {
            TriggerModel::fromJson(js(c.in));
            // FAIL() returns from the whole test, so the remaining cases don't run once one of
            // them reads without throwing.
            FAIL();
        } catch (const UnionTypeError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            EXPECT_EQ(e.key(), QStringLiteral("pattern"));
            EXPECT_EQ(e.typeName(), QStringLiteral("TriggerModel"));
        }
    }
}

TEST(TriggerModel, MissingRequiredMembersFailTheRead)
{
    // Besides absent members, the list holds values of the wrong type: a number for "every" or
    // "from", and a bare string where the trigger object belongs. Each DynCheckP case with an
    // "ask" object lacks exactly one of its three members.
    const char *cases[] = {
        R"({"pattern":"AdvancedRP","on":"Mon"})",
        R"({"pattern":"DependP"})",
        R"({"pattern":"DynCheckP"})",
        R"({"pattern":"DynCheckP","ask":{"that":{},"last_value":""}})",
        R"({"pattern":"DynCheckP","ask":{"about":"x","last_value":""}})",
        R"({"pattern":"DynCheckP","ask":{"about":"x","that":{}}})",
        R"({"pattern":"DateRP","every":5})",
        R"({"pattern":"DateRP","from":7,"every":"Mon"})",
        R"("DateRP")",
    };
    for (const char *c : cases) {
        SCOPED_TRACE(c);
        EXPECT_THROW(TriggerModel::fromJson(js(c)), FormatError);
    }
}

TEST(TriggerModel, TextFormsAndEqualityPerKind)
{
    const TriggerModel date = DateRP{QStringLiteral("DateRP"), std::nullopt, QStringList{QStringLiteral("Mon")}, {}};
    EXPECT_EQ(date.toString(),
              QStringLiteral("TriggerModel.dateRP(pattern: DateRP, from: null, every: [Mon], on: null)"));
    const TriggerModel depend =
        DependP{QStringLiteral("DependP"), QStringLiteral("2024-01-01"), QStringLiteral("x"), {}, {}};
    EXPECT_EQ(depend.toString(), QStringLiteral("TriggerModel.dependP(pattern: DependP, from: 2024-01-01, ifValue: x, "
                                                "after: null, before: null)"));
    const TriggerModel ask =
        DynCheckP{QStringLiteral("DynCheckP"), {}, AskModel{QStringLiteral("github_release"), js("{}"), {}}};
    // Only the start is compared, ending right after the about value, so the text of the remaining
    // ask members isn't fixed here.
    EXPECT_TRUE(ask.toString().startsWith(
        QStringLiteral("TriggerModel.dynCheckP(pattern: DynCheckP, from: null, ask: AskModel(about: github_release")));
    EXPECT_TRUE(TriggerModel(AdvancedRP{}).toString().startsWith(QStringLiteral("TriggerModel.advancedRP(pattern: ")));

    // Same pattern text and "from", different kinds: never equal.
    DateRP d;
    d.pattern = QStringLiteral("X");
    DependP p;
    p.pattern = QStringLiteral("X");
    EXPECT_NE(TriggerModel(d), TriggerModel(p));

    // Deep members compare by content, and equal triggers hash alike.
    const TriggerModel a = DynCheckP{{}, {}, AskModel{QStringLiteral("a"), js(R"({"x":1,"y":[1,2]})"), {}}};
    // Same content as a, with the keys swapped and 1 written as 1.0. Equality takes both as the
    // same, so the hash has to ignore key order and number spelling too, or equal triggers would
    // be lost in hashed containers.
    const TriggerModel b = DynCheckP{{}, {}, AskModel{QStringLiteral("a"), js(R"({"y":[1,2],"x":1.0})"), {}}};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Unlike object keys, array elements are ordered: [2,1] is not [1,2].
    const TriggerModel c = DynCheckP{{}, {}, AskModel{QStringLiteral("a"), js(R"({"y":[2,1],"x":1})"), {}}};
    EXPECT_NE(a, c);

    // The handler of the trigger's own kind runs.
    const QString kind = date.when([](const DateRP &) { return QStringLiteral("date"); },
                                   [](const AdvancedRP &) { return QStringLiteral("advanced"); },
                                   [](const DependP &) { return QStringLiteral("depend"); },
                                   [](const DynCheckP &) { return QStringLiteral("dyn"); });
    EXPECT_EQ(kind, QStringLiteral("date"));
    // The accessor is called on the model without naming a kind, and gives no value because this
    // trigger has no "on" list.
    EXPECT_EQ(date.on(), std::nullopt);
    EXPECT_EQ(date.pattern(), QStringLiteral("DateRP"));
}

// Every trigger here must first be read without an exception, since validate() runs on the model.
// Empty strings, unknown names and impossible dates therefore have to survive reading.
TEST(TriggerModel, ValidationTexts)
{
    struct Case
    {
        // DateRP needs exactly one of "every" and "on". If both are given, their values are still
        // checked, so "x" and "y" are each reported after the conflict. An empty string stops
        // those value checks: with "every" ["","x"] and "on" ["y"], neither "x" nor "y" is named.
        const char *trigger;
        // Compared as a list, so the order of the messages counts as well as their text. An empty
        // list means the trigger is valid.
        QStringList errors;
    };
    // DateRP names each bad value, while AdvancedRP gives one message per field however many
    // values fail. There "on" takes a month-day such as "12-25" with a yearly period but not with
    // "2w", and "last" refuses the list holding "daily" and "12-25" even with "year". "農历"-style
    // lunar dates take no year. DateRP accepts "2024-02-30", as days are checked only up to 31.
    const Case cases[] = {
        {R"({"pattern":"DateRP"})", {R"(either "every" or "on" must be specified)"}},
        {R"({"pattern":"DateRP","every":"Mon","on":"Fri"})", {R"("every" and "on" cannot both be specified)"}},
        {R"({"pattern":"DateRP","every":["day","Tues","Sunday","Feb","December","立春","2024-12-25","12-25","31"]})",
         {}},
        {R"({"pattern":"DateRP","on":["","xyz"]})", {R"("on" must not contain empty strings)"}},
        {R"({"pattern":"DateRP","on":["xyz","12-25","农历08-15","清明","2024-02-30"]})",
         {R"("xyz" is not a valid date value)"}},
        {R"({"pattern":"DateRP","on":["农历 8-15-闰","农历2024-08-15","mon","32","0-5"]})",
         {R"("农历2024-08-15" is not a valid date value)", R"("mon" is not a valid date value)",
          R"("32" is not a valid date value)", R"("0-5" is not a valid date value)"}},
        {R"({"pattern":"DateRP","every":["","x"],"on":["y"]})",
         {R"("every" and "on" cannot both be specified)", R"("every" must not contain empty strings)"}},
        {R"({"pattern":"DateRP","every":["x"],"on":["y"]})",
         {R"("every" and "on" cannot both be specified)", R"("x" is not a valid date value)",
          R"("y" is not a valid date value)"}},
        {R"({"pattern":"AdvancedRP","every":"year","on":"12-25"})", {}},
        {R"({"pattern":"AdvancedRP","every":"2years","on":["daily","3d","2Mon","1Sunday","Tues","10Day"]})", {}},
        {R"({"pattern":"AdvancedRP","every":"2w","on":"12-25"})", {R"("on" must be a valid day value)"}},
        {R"({"pattern":"AdvancedRP","every":"2w","on":"daily"})", {}},
        {R"({"pattern":"AdvancedRP","every":"0w"})", {R"("every" must be a valid period value)"}},
        {R"({"pattern":"AdvancedRP","every":"3W"})", {}},
        {R"({"pattern":"AdvancedRP","every":"2Months"})", {}},
        {R"({"pattern":"AdvancedRP","every":"Month"})", {R"("every" must be a valid period value)"}},
        {R"({"pattern":"AdvancedRP","every":"Jan","from":"2024-02-29"})", {}},
        {R"({"pattern":"AdvancedRP","every":"month","from":"2023-02-29"})", {}},
        {R"({"pattern":"AdvancedRP","every":"month","from":"2024-13"})", {R"("from" must be a valid date)"}},
        {R"({"pattern":"AdvancedRP","every":"month","from":"99-01-01"})", {R"("from" must be a valid date)"}},
        {R"({"pattern":"AdvancedRP","every":"month","from":""})", {R"("from" must not be an empty string)"}},
        {R"({"pattern":"AdvancedRP","every":"x","on":[],"last":["","Mon"]})",
         {R"("every" must be a valid period value)", R"("on" must not be an empty list)",
          R"("last" must not contain empty strings)"}},
        {R"({"pattern":"AdvancedRP","every":"year","last":["Mon","daily","12-25"]})",
         {R"("last" must be a valid day value)"}},
        {R"({"pattern":"AdvancedRP","every":"1d","on":["mon","Mon"]})", {R"("on" must be a valid day value)"}},
        {R"({"pattern":"DependP","if":""})", {R"("if" must not be an empty string)"}},
        {R"({"pattern":"DependP","if":"x","after":"","before":"Monday"})",
         {R"("after" must not be an empty string)", R"("before" must be a valid time/day value)"}},
        {R"({"pattern":"DependP","if":"x","after":"2Mon","before":"3D"})", {}},
        {R"({"pattern":"DependP","if":"x","after":"Sat","before":"x"})",
         {R"("before" must be a valid time/day value)"}},
        {R"({"pattern":"DynCheckP","ask":{"about":"","that":{},"last_value":""}})",
         {R"("about" must not be an empty string)"}},
        {R"({"pattern":"DynCheckP","ask":{"about":"weather","that":{},"last_value":""}})",
         {R"("about" must be a valid dynamic check name)"}},
        {R"({"pattern":"DynCheckP","ask":{"about":"github_release","that":{},"last_value":""}})", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trigger);
        // In DependP, "after" and "before" use the narrower day grammar, so "Sat" passes and
        // "Monday" fails. In DynCheckP, a non-empty "about" must also be a known check name, which
        // "weather" isn't.
        EXPECT_EQ(TriggerModel::fromJson(js(c.trigger)).validate(), c.errors);
    }
}

TEST(TriggerGrammar, DatePartsAndDateTexts)
{
    struct Parts
    {
        const char *text;
        // When true, a text with a year is refused outright rather than read without it:
        // "2024-12-25" gives no parts.
        bool noYears;
        // An empty value stands for text that doesn't parse; otherwise the parts missing from the
        // text stay unset, so "7" sets only the day.
        DateParts parts;
    };
    // Month and day are checked separately, months up to 12 and days from 1 to 31, so "2-31"
    // passes although February never has that day. A year needs four digits: "999-01-01" fails.
    const Parts parts[] = {
        {"2024-12-25", false, {2024, 12, 25}},
        {"2024-12-25", true, {}},
        {"12-25", true, {std::nullopt, 12, 25}},
        {"2-31", false, {std::nullopt, 2, 31}},
        {"7", false, {std::nullopt, std::nullopt, 7}},
        {"999-01-01", false, {}},
        {"12-32", false, {}},
        {"13-1", false, {}},
        {"0", false, {}},
        {"x", false, {}},
    };
    for (const Parts &p : parts) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(parseDateParts(QString::fromUtf8(p.text), p.noYears), p.parts);
    }

    struct Text
    {
        const char *text;
        std::optional<CivilDate> date;
    };
    // Missing parts become 1, so "2024-03" is 1 March. February 29 in a common year moves on to 1
    // March, which is why validation above accepts "2023-02-29" as "from"; April 31 is refused
    // instead of moving on.
    const Text texts[] = {
        {"2024", CivilDate{2024, 1, 1}},
        {"2024-03", CivilDate{2024, 3, 1}},
        {"2024-02-29", CivilDate{2024, 2, 29}},
        {"2023-02-29", CivilDate{2023, 3, 1}},
        {"2024-04-31", std::nullopt},
        {"2024-13", std::nullopt},
        {"99-01-01", std::nullopt},
        {"2024-", std::nullopt},
        {"2024-1-1-1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Text &t : texts) {
        SCOPED_TRACE(t.text);
        const auto d = parseDateText(QString::fromUtf8(t.text));
        // Must stop the test on a mismatch: below, *t.date is read after testing only d, which is
        // valid only when both sides hold a value.
        ASSERT_EQ(d.has_value(), t.date.has_value());
        if (d) {
            EXPECT_EQ(d->date(), *t.date);
            // The result is midnight at the start of the day in the local zone, not in UTC.
            EXPECT_TRUE(d->zone().isLocal());
            EXPECT_EQ(d->microsOfDay(), 0);
        }
    }
}

TEST(TriggerGrammar, PeriodsAndDayValues)
{
    // Case matters for a bare word but not for a unit after a number: "3W" and "2Months" pass
    // while "Year" and "jan" fail. The number starts at 1 and touches its unit, and the whole text
    // has to match, so a trailing newline is refused.
    for (const char *yes : {"Jan", "January", "month", "year", "2w", "1month", "3days", "3W", "2Months", "10Day"})
        EXPECT_TRUE(isPeriodValue(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"0w", "w", "Year", "2 w", "2w\n", "jan", "-1d"})
        EXPECT_FALSE(isPeriodValue(QString::fromUtf8(no))) << no;
    // Looser on case than isPeriodValue, which refuses "Year". The plural needs a number: "2years"
    // is yearly, "years" alone is not.
    for (const char *yes : {"year", "YEAR", "2years", "1Year"})
        EXPECT_TRUE(isYearlyPeriod(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"month", "2w", "years"})
        EXPECT_FALSE(isYearlyPeriod(QString::fromUtf8(no))) << no;
    // Units ignore case, but weekday names don't: "DAY" passes and "mon" fails. "daily" and
    // "12-25" fail here although AdvancedRP can accept both in "on", so that field's check goes
    // beyond this function.
    for (const char *yes : {"Mon", "d", "DAY", "3d", "2Mon", "Monday", "1Sunday"})
        EXPECT_TRUE(isDayValue(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"mon", "2monday", "daily", "12-25", "Mo"})
        EXPECT_FALSE(isDayValue(QString::fromUtf8(no))) << no;
    // Takes short weekday names only, with or without a count. "1Sunday" passes isDayValue but not
    // this.
    for (const char *yes : {"Sat", "4d", "2Thur"})
        EXPECT_TRUE(isTimeDayValue(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"Saturday", "1Sunday", "x"})
        EXPECT_FALSE(isTimeDayValue(QString::fromUtf8(no))) << no;
}
