#include "model/draft.h"
#include "model/seq.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

using namespace zmk;

TEST(Seq, NeighbourRuleTable)
{
    using O = std::optional<qint64>;
    struct Case
    {
        O prev, next, start;
        qint64 seq;
        bool renumber;
    };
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
