/*
 * Tests how plan time texts parse into TimeSpec values. The local builders construct the expected
 * value for each of the three forms (clock, order, word with offset), and whole structs are
 * compared, so a field that belongs to another form must stay at its default. Text that fits
 * neither the clock nor the order form is kept as a plain word rather than rejected.
 */
#include "plan/time_spec.h"
#include "print.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// Leaves kind at its default. The date is fixed at 1 January of year 0 in the local zone, and
// since whole values are compared, the parser has to put a parsed clock time on that same date.
TimeSpec clockSpec(int h, int m, int s, TimeSpecPrecision p = TimeSpecPrecision::exact)
{
    TimeSpec t;
    t.precision = p;
    t.clock = DateTime::fromCivil(Zone::local(), 0, 1, 1, h, m, s);
    return t;
}

TimeSpec orderSpec(OrderRelation r, const QString &tag, TimeSpecPrecision p = TimeSpecPrecision::exact)
{
    TimeSpec t;
    t.kind = TimeSpecKind::order;
    t.precision = p;
    t.relation = r;
    t.tag = tag;
    return t;
}

// The defaults describe a word without an offset: plus stays false and both amounts stay zero.
// That makes "sunrise+0m" differ from "sunrise", because an explicit zero offset still sets plus.
TimeSpec wordSpec(const QString &word, bool plus = false, int hours = 0, int minutes = 0)
{
    TimeSpec t;
    t.kind = TimeSpecKind::wordOffset;
    t.word = word;
    t.plus = plus;
    t.hours = hours;
    t.minutes = minutes;
    return t;
}

} // namespace

TEST(TimeSpec, FormsAndTheValuesTheyGive)
{
    struct Case
    {
        // No text and blank text both give a default TimeSpec.
        std::optional<QString> text;
        TimeSpec spec;
    };
    const auto approx = TimeSpecPrecision::approx;
    // Offsets are stored as whole hours and minutes: 90s becomes 0 h 1 min with the odd 30 seconds
    // dropped, and 30h comes out as 24 h. An offset that can't be read ("soon"), a second operator
    // ("a+b+c") or a missing word ("+30m") leaves the entire text as the word.
    const Case cases[] = {
        {std::nullopt, TimeSpec{}},
        {QStringLiteral("   "), TimeSpec{}},
        {QStringLiteral("07:30"), clockSpec(7, 30, 0)},
        {QStringLiteral(" 23:59:59 "), clockSpec(23, 59, 59)},
        {QStringLiteral("about 7:05:09"), clockSpec(7, 5, 9, approx)},
        {QStringLiteral("ABOUT  7:05"), clockSpec(7, 5, 0, approx)},
        {QStringLiteral("after lunch"), orderSpec(OrderRelation::after, QStringLiteral("lunch"))},
        {QStringLiteral("BEFORE_lunch"), orderSpec(OrderRelation::before, QStringLiteral("lunch"))},
        {QStringLiteral("About after x"), orderSpec(OrderRelation::after, QStringLiteral("x"), approx)},
        {QStringLiteral("after   Big Meal "), orderSpec(OrderRelation::after, QStringLiteral("Big Meal"))},
        {QStringLiteral("sunrise + 1h30m"), wordSpec(QStringLiteral("sunrise"), true, 1, 30)},
        {QStringLiteral("sunset-45min"), wordSpec(QStringLiteral("sunset"), false, 0, 45)},
        {QStringLiteral("dusk + 30h"), wordSpec(QStringLiteral("dusk"), true, 24, 0)},
        {QStringLiteral("sunrise+0m"), wordSpec(QStringLiteral("sunrise"), true, 0, 0)},
        {QStringLiteral("sunrise+90s"), wordSpec(QStringLiteral("sunrise"), true, 0, 1)},
        {QStringLiteral("tomorrow_dawn - 1:30:00"), wordSpec(QStringLiteral("tomorrow_dawn"), false, 1, 30)},
        {QStringLiteral("sunset"), wordSpec(QStringLiteral("sunset"))},
        {QStringLiteral("24:00"), wordSpec(QStringLiteral("24:00"))},
        {QStringLiteral("12:60"), wordSpec(QStringLiteral("12:60"))},
        {QStringLiteral("25:00"), wordSpec(QStringLiteral("25:00"))},
        {QStringLiteral("a+b+c"), wordSpec(QStringLiteral("a+b+c"))},
        {QStringLiteral("sunrise+soon"), wordSpec(QStringLiteral("sunrise+soon"))},
        {QStringLiteral("+30m"), wordSpec(QStringLiteral("+30m"))},
        {QStringLiteral("about "), wordSpec(QStringLiteral("about"))},
        {QStringLiteral("after"), wordSpec(QStringLiteral("after"))},
        {QStringLiteral("afterx"), wordSpec(QStringLiteral("afterx"))},
        {QStringLiteral("afterwork"), wordSpec(QStringLiteral("afterwork"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(parseTimeSpec(c.text), c.spec);
    }
}

TEST(TimeSpec, OrderFormOnItsOwn)
{
    EXPECT_EQ(parseOrderSpec(QStringLiteral("Before_dinner")),
              (OrderSpec{OrderRelation::before, QStringLiteral("dinner")}));
    // Called directly, the order form keeps an empty tag after the separator. Through
    // parseTimeSpec the same text ends up as the word "after", as the table above shows for
    // "after" without its space.
    EXPECT_EQ(parseOrderSpec(QStringLiteral("after ")), (OrderSpec{OrderRelation::after, QString()}));
    // No leading space is skipped here, and only a space or an underscore separates relation and
    // tag, so a hyphen gives no order.
    EXPECT_EQ(parseOrderSpec(QStringLiteral(" after lunch")), std::nullopt);
    EXPECT_EQ(parseOrderSpec(QStringLiteral("after-lunch")), std::nullopt);
    EXPECT_EQ(parseOrderSpec(std::nullopt), std::nullopt);
}

TEST(TimeSpec, CopiesAreIndependent)
{
    TimeSpec a = parseTimeSpec(QStringLiteral("sunrise+10m"));
    // The lambda edits the copy that copyWith returns, so a keeps its 10 minutes.
    TimeSpec b = a.copyWith([](TimeSpec &t) { t.minutes = 20; });
    EXPECT_EQ(a.minutes, 10);
    EXPECT_EQ(b.minutes, 20);
    // The text lists the fields of every form, including the unused ones, which show their
    // defaults here: a null clock, relation after and an empty tag.
    EXPECT_EQ(a.toString(),
              QStringLiteral("TimeSpec(kind: TimeSpecKind.wordOffset, precision: TimeSpecPrecision.exact, "
                             "clock: null, word: sunrise, plus: true, hours: 0, minutes: 10, "
                             "relation: OrderRelation.after, tag: )"));
}
