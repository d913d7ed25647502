/*
 * Checks the order numbers that place items in a list, and the drafts used in editing. Numbers are
 * either spread in equal steps after a start, with optional random jitter, or fitted next to given
 * neighbours, where the result also says whether to renumber. The draft tests cover a listener,
 * which hears of a new value only when it differs, and the number given to a copied task.
 */
#include "model/draft.h"
#include "model/edit_draft.h"
#include "model/seq.h"
#include "platform/errors.h"
#include "platform/random.h"

#include <QSet>
#include <gtest/gtest.h>
#include <limits>

using namespace zmk;

TEST(Seq, SpacedValuesWithoutJitterAreEvenlySpaced)
{
    // These samples equal 2^31 divided by the smallest power of two above n: 2, 4 and 16. The last
    // value then stays below 2^31, as 3 * 2^29 = 1610612736 does.
    EXPECT_EQ(spacedSeqStep(1), qint64(1) << 30);
    EXPECT_EQ(spacedSeqStep(3), qint64(1) << 29);
    EXPECT_EQ(spacedSeqStep(10), qint64(1) << 27);
    EXPECT_EQ(spacedSeqValues(3), (QList<qint64>{1LL << 29, 2LL << 29, 3LL << 29}));
    EXPECT_EQ(spacedSeqValues(2, 100), (QList<qint64>{100 + (1LL << 29), 100 + (2LL << 29)}));
    EXPECT_TRUE(spacedSeqValues(0).isEmpty());
    EXPECT_TRUE(spacedSeqValues(-1).isEmpty());
    EXPECT_TRUE(spacedSeqValues(3, 0, -2).isEmpty());
    // A jitter of 1 rounds down to no jitter at all.
    EXPECT_EQ(spacedSeqValues(3, 0, 1), spacedSeqValues(3));
    EXPECT_EQ(spreadSeqs(3, {.jitter = 0, .start = 100}), spacedSeqValues(3, 100));
}

TEST(Seq, JitteredValuesStayEvenInOrderAndWithinTheBound)
{
    // The fixed seed makes the draws repeatable; without it the count of distinct offsets below
    // would rest on chance.
    SeededRandom seeded(7);
    ScopedRandom scoped(seeded);
    struct Case
    {
        qint64 n;
        int jitter;
        qint64 bound;
    };
    // The bound is the jitter rounded down to even.
    const Case cases[] = {{1000, 16, 16}, {1000, 33, 32}, {1000, 2, 2}};
    for (const Case &c : cases) {
        const qint64 step = spacedSeqStep(c.n);
        const QList<qint64> values = spacedSeqValues(c.n, 10, c.jitter);
        ASSERT_EQ(values.size(), c.n);
        // The even offsets from -bound to bound are bound + 1 values: for 16 they run -16, -14 and
        // so on to 16, which makes 17.
        QSet<qint64> offsets;
        for (qint64 k = 1; k <= c.n; ++k) {
            const qint64 offset = values[k - 1] - (10 + k * step);
            EXPECT_EQ(offset % 2, 0);
            EXPECT_LE(std::abs(offset), c.bound);
            offsets.insert(offset);
            if (k > 1) {
                EXPECT_GT(values[k - 1], values[k - 2]);
            }
        }
        // Every allowed offset turns up among a thousand draws.
        EXPECT_EQ(offsets.size(), c.bound + 1) << c.jitter;
    }
}

TEST(Seq, NeighbourRuleTable)
{
    using O = std::optional<qint64>;
    struct Case
    {
        O prev, next, start;
        qint64 seq;
        bool renumber;
    };
    // After the last item the number grows by 1024, or by half the room up to 2^32 if that is too
    // much: 4294966500 + 796 / 2 = 4294966898. Between neighbours it is the middle, counted from 0
    // when neither prev nor start is given. A result closer than 2 to a neighbour asks for
    // renumbering, as 11 between 10 and 12 does.
    const Case cases[] = {
        {1000, {}, {}, 2024, false},
        {4294966000LL, {}, {}, 4294967024LL, false},
        {4294966500LL, {}, {}, 4294966898LL, false},
        {4294967295LL, {}, {}, 4294967295LL, true},
        {10, 14, {}, 12, false},
        {10, 12, {}, 11, true},
        {10, 11, {}, 10, true},
        {{}, 1024, {}, 512, false},
        {{}, 3, {}, 1, true},
        {{}, 100, 50, 75, false},
        {{}, 10, 11, 13, true},
        // The plain rule would give 27, after the only neighbour: renumber instead of a wrong order.
        {{}, 20, 25, 27, true},
        // Neighbours out of order cannot yield a number between them.
        {20, 10, {}, 15, true},
        {{}, -2, -3, -2, true},
    };
    for (const auto &c : cases) {
        const auto r = seqBetween(c.prev, c.next, c.start);
        EXPECT_EQ(r.seq, c.seq) << c.prev.value_or(-1) << " " << c.next.value_or(-1);
        EXPECT_EQ(r.renumber, c.renumber) << c.prev.value_or(-1) << " " << c.next.value_or(-1);
    }
    try {
        seqBetween({}, {});
        FAIL();
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("invalid position"));
    }
}

TEST(Seq, InsertPositionUsesNeighbours)
{
    const QList<qint64> list{100, 200, 300};
    EXPECT_EQ(seqAtInsertPosition(list, 0).seq, 50);
    EXPECT_EQ(seqAtInsertPosition(list, 1).seq, 150);
    // Position 3 is past the end, so 300 is the only neighbour and the result is 300 + 1024.
    EXPECT_EQ(seqAtInsertPosition(list, 3).seq, 1324);
    EXPECT_THROW(seqAtInsertPosition({}, 0), ArgumentError);
}

TEST(Draft, NotifiesOnlyOnRealChange)
{
    DraftNotifier<QString> draft(QStringLiteral("a"));
    int calls = 0;
    const int id = draft.addListener([&](const QString &) { ++calls; });
    EXPECT_FALSE(draft.setDraft(QStringLiteral("a")));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(draft.setDraft(QStringLiteral("b")));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(draft.draft(), QStringLiteral("b"));
    draft.removeListener(id);
    draft.setDraft(QStringLiteral("c"));
    EXPECT_EQ(calls, 1);
}

TEST(Draft, ACopyOfATaskGoesJustBelowItsSourceWithinTheOrderNumbers)
{
    Task task = Task::create(std::nullopt, TaskCreateOptions{.content = QStringLiteral("Call")});
    task.seq = 41;
    EXPECT_EQ(copyOfTask(task).seq, 42);
    // One more would overflow the signed 64-bit number, so the copy shares the number of its
    // source.
    task.seq = std::numeric_limits<qint64>::max();
    EXPECT_EQ(copyOfTask(task).seq, std::numeric_limits<qint64>::max());
}
