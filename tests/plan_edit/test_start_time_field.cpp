/*
 * Checks how a start time turns into text and back, and how the editor row changes it step by
 * step. The row holds the fields of all three kinds at once and swaps through them in a fixed
 * circle: clock, time word, order relation, clock again. Each edit hands the resulting text to a
 * handler, with no value when the current kind is not filled in; Owner collects these calls, so
 * the tests can check both their content and their number. A text coming back from the owner is
 * read again only if it differs from the one last handed out.
 */
#include "plan_edit/start_time_field.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

TimeSpec clockAt(int hour, int minute, TimeSpecPrecision precision = TimeSpecPrecision::exact)
{
    TimeSpec spec;
    // Only the time of day matters; the year 0 and the first of January are a fixed filler for the
    // date. The kind keeps its default, which the text table expects to read back as the clock.
    spec.clock = DateTime::fromCivil(Zone::local(), 0, 1, 1, hour, minute, 0);
    spec.precision = precision;
    return spec;
}

// The offset is given as amounts without a sign; plus alone decides the direction.
TimeSpec wordAt(const QString &word, bool plus, int hours, int minutes,
                TimeSpecPrecision precision = TimeSpecPrecision::exact)
{
    TimeSpec spec;
    spec.kind = TimeSpecKind::wordOffset;
    spec.word = word;
    spec.plus = plus;
    spec.hours = hours;
    spec.minutes = minutes;
    spec.precision = precision;
    return spec;
}

TimeSpec orderAt(OrderRelation relation, const QString &tag, TimeSpecPrecision precision = TimeSpecPrecision::exact)
{
    TimeSpec spec;
    spec.kind = TimeSpecKind::order;
    spec.relation = relation;
    spec.tag = tag;
    spec.precision = precision;
    return spec;
}

// Records what the row hands to its owner.
struct Owner
{
    // A call without a text is recorded as an empty entry, so it can be told from no call at all.
    QList<std::optional<QString>> received;
    StartTimeFieldState::Handler handler()
    {
        // The handler keeps a pointer to this Owner, which must therefore outlive the field and
        // stay where it is. The tests declare the owner first, so it is destroyed last.
        return [this](const std::optional<QString> &text) { received << text; };
    }
};

} // namespace

TEST(StartTimeText, EachKindAndPrecision)
{
    // Words and tags are trimmed, and one that is blank gives no text even with an offset of an
    // hour. Zero parts of the offset are left out, so 2 hours print as "2h" and no offset at all
    // prints the word alone. An order relation never gets "about", whatever its precision says.
    const struct
    {
        const char *name;
        TimeSpec spec;
        std::optional<QString> text;
    } cases[] = {
        {"clock", clockAt(7, 5), QStringLiteral("07:05:00")},
        {"clock approx", clockAt(7, 5, TimeSpecPrecision::approx), QStringLiteral("about 07:05:00")},
        {"clock unset", TimeSpec{}, std::nullopt},
        {"word plus", wordAt(QStringLiteral("sunrise"), true, 1, 30), QStringLiteral("sunrise + 1h30min")},
        {"word minus minutes", wordAt(QStringLiteral("sunset"), false, 0, 45), QStringLiteral("sunset - 45min")},
        {"word hours only", wordAt(QStringLiteral("sunset"), true, 2, 0), QStringLiteral("sunset + 2h")},
        {"word no offset", wordAt(QStringLiteral(" noon "), false, 0, 0), QStringLiteral("noon")},
        {"word approx", wordAt(QStringLiteral("dawn"), true, 0, 10, TimeSpecPrecision::approx),
         QStringLiteral("about dawn + 10min")},
        {"word blank", wordAt(QStringLiteral("  "), true, 1, 0), std::nullopt},
        {"order before", orderAt(OrderRelation::before, QStringLiteral(" lunch ")), QStringLiteral("before lunch")},
        {"order never approx", orderAt(OrderRelation::after, QStringLiteral("gym"), TimeSpecPrecision::approx),
         QStringLiteral("after gym")},
        {"order blank tag", orderAt(OrderRelation::after, QStringLiteral(" ")), std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.spec.toText(), c.text) << c.name;
        // What the row hands out reads back as the same start time.
        if (c.text) {
            // Kind and text are compared rather than the whole value, because the text has already
            // lost the blanks around a word and the precision of an order relation.
            const TimeSpec back = parseTimeSpec(c.text);
            EXPECT_EQ(back.kind, c.spec.kind) << c.name;
            EXPECT_EQ(back.toText(), c.text) << c.name;
        }
    }
}

TEST(StartTimeField, SwappingKindsKeepsTheOtherKindsFields)
{
    Owner owner;
    StartTimeFieldState field(QStringLiteral("07:30:00"), owner.handler());
    field.swapKind(); // a time word, none chosen
    field.swapKind(); // an order relation without a tag
    EXPECT_EQ(field.value().kind, TimeSpecKind::order);
    field.swapKind(); // the clock again
    // Three swaps give exactly three calls, so creating the field hands out nothing. The clock
    // time survives two kinds that were never filled in.
    const QList<std::optional<QString>> expected{std::nullopt, std::nullopt, QStringLiteral("07:30:00")};
    EXPECT_EQ(owner.received, expected);
    EXPECT_EQ(field.value().kind, TimeSpecKind::clock);
}

TEST(StartTimeField, TypedTextClearAndPrecision)
{
    Owner owner;
    StartTimeFieldState field(std::nullopt, owner.handler());
    field.applyText(QStringLiteral("about 07:05"));
    EXPECT_EQ(field.value().kind, TimeSpecKind::clock);
    EXPECT_EQ(field.value().precision, TimeSpecPrecision::approx);
    ASSERT_EQ(owner.received.size(), 1);
    // The owner receives the normalised text with seconds, not the text as it was typed.
    EXPECT_EQ(owner.received.back(), QStringLiteral("about 07:05:00"));

    field.togglePrecision();
    EXPECT_EQ(owner.received.back(), QStringLiteral("07:05:00"));

    field.clear();
    EXPECT_EQ(owner.received.back(), std::nullopt);
    // Clearing resets the whole value to what an empty text reads as, so no kind, word or
    // precision is left over.
    EXPECT_EQ(field.value(), parseTimeSpec(QString()));
    // The text dialog then starts from the owner's first text: none here.
    EXPECT_EQ(field.editableText(), QString());

    // The relation and tag are stored, but the text follows the current kind, and the clock has
    // been cleared. Two swaps, over the time word, bring the stored order into view.
    field.pickOrder(OrderRelation::before, QStringLiteral("work"));
    EXPECT_EQ(owner.received.back(), std::nullopt) << "the kind is still the clock";
    field.swapKind();
    field.swapKind();
    EXPECT_EQ(owner.received.back(), QStringLiteral("before work"));
    field.togglePrecision();
    // The precision has been switched, yet the text is unchanged, since an order relation does not
    // show it.
    EXPECT_EQ(owner.received.back(), QStringLiteral("before work"));
}

TEST(StartTimeField, PickersChangeOnlyTheirFields)
{
    Owner owner;
    StartTimeFieldState field(QStringLiteral("about sunrise + 1h"), owner.handler());
    field.pickWordOffset(QStringLiteral("sunset"), false, 0, 30);
    // The picker replaces word, direction and amounts but keeps the "about" from the first text.
    EXPECT_EQ(owner.received.back(), QStringLiteral("about sunset - 30min"));
    field.swapKind();
    field.swapKind();
    // Two swaps lead from the time word over the order relation to the clock. The precision
    // belongs to all kinds, so the picked time is "about" as well.
    field.pickClock(21, 15);
    EXPECT_EQ(owner.received.back(), QStringLiteral("about 21:15:00"));
    EXPECT_EQ(field.value().word, QStringLiteral("sunset"));
}

TEST(StartTimeField, OwnEchoKeepsTheValueAnotherTextReadsAnew)
{
    Owner owner;
    StartTimeFieldState field(QStringLiteral("08:00:00"), owner.handler());
    field.swapKind(); // hands out none; the clock time stays inside
    // The owner redraws with what the row handed out: nothing is read again.
    EXPECT_FALSE(field.setInitialText(std::nullopt));
    // If the empty echo had been read as a new text, 08:00 would be lost by now. Two swaps reach
    // the clock again and prove that it was kept.
    field.swapKind();
    field.swapKind();
    EXPECT_EQ(owner.received.back(), QStringLiteral("08:00:00"));
    EXPECT_FALSE(field.setInitialText(QStringLiteral("08:00:00")));

    // A text from elsewhere replaces the value.
    EXPECT_TRUE(field.setInitialText(QStringLiteral("after lunch")));
    // The kind follows the new text at once, without any swap.
    EXPECT_EQ(field.value().kind, TimeSpecKind::order);
    EXPECT_EQ(field.text(), QStringLiteral("after lunch"));
    // The same text again changes nothing.
    EXPECT_FALSE(field.setInitialText(QStringLiteral("after lunch")));
}
