// Plans with their sub-plan counts, their order and the choice of those sent to the evaluation; the
// JSON readers of the row and wire forms.

#include "database/plan_rows.h"
#include "database/plan_selection.h"
#include "db_fixture.h"

using namespace zmk;
using namespace zmk::db;

namespace {

// Fills all 16 bytes with one character, so a letter names an id and two ids are equal exactly
// when their letters are.
Uuid uid(char b)
{
    return Uuid::fromBytes(QByteArray(16, b));
}

// The cases fill this by position, so the field order counts: {'a', false, false, 't'} is plan a
// without triggers, not off, under parent t.
struct PlanShape
{
    char uuid;
    bool triggers = false;
    bool off = false;
    std::optional<char> parent;
    std::optional<qint64> subs;
    QString packPlanPath;
};

Plan planOf(const PlanShape &shape)
{
    PlanModel model = PlanModel::create();
    model.off = shape.off;
    // One default date trigger is enough, as the cases differ only in whether a plan has a trigger
    // at all.
    if (shape.triggers)
        model.trigger = {TriggerModel(DateRP{})};
    Plan p = Plan::create(model);
    p.uuid = uid(shape.uuid);
    // The letter '\0' still counts as a given parent and writes the zero id, which is a different
    // input from no parent at all.
    if (shape.parent)
        p.link.parentId = uid(*shape.parent);
    p.numberOfSubs = shape.subs;
    p.packPlanPath = shape.packPlanPath;
    return p;
}

} // namespace

TEST(PlanNeedsEvaluation, WhichPlansAreSent)
{
    // The plans a parent id can resolve to: t has triggers, n has none. Parent x, used below, is
    // not among them, so its look-up finds nothing.
    const QList<PlanShape> listed{
        {'t', true},
        {'n', false},
    };
    QHash<Uuid, Plan> map;
    for (const PlanShape &s : listed)
        map.insert(uid(s.uuid), planOf(s));
    struct Case
    {
        const char *name;
        PlanShape plan;
        bool sent;
    };
    // Own triggers send a plan even when it is off, and so do sub-plans. A parent's triggers send
    // it only while the plan itself is not off.
    const QList<Case> cases{
        {"triggers of its own", {'a', true}, true},
        {"off with triggers of its own", {'a', true, true}, true},
        {"no triggers, no sub-plans, no parent", {'a'}, false},
        {"no triggers but sub-plans", {'a', false, false, std::nullopt, 2}, true},
        {"no triggers under a parent with triggers", {'a', false, false, 't'}, true},
        {"off without triggers under a parent with triggers", {'a', false, true, 't'}, false},
        {"no triggers under a parent without triggers", {'a', false, false, 'n'}, false},
        {"no triggers under a parent missing from the list", {'a', false, false, 'x'}, false},
        {"the same with sub-plans", {'a', false, false, 'x', 1}, true},
        {"the zero parent is no parent", {'a', false, false, '\0'}, false},
        {"a plan of a pack, as its pack renders it", {'a', true, false, std::nullopt, 3, "1.0.0#7"}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(planNeedsEvaluation(planOf(c.plan), map), c.sent) << c.name;
}

TEST(ComparePlansBySeq, OrdersByOrderNumber)
{
    // The order numbers run against the letters, so a comparison by id would give the opposite
    // signs.
    Plan a = planOf({'a'});
    Plan b = planOf({'b'});
    a.seq = 2048;
    b.seq = 1024;
    EXPECT_GT(comparePlansBySeq(a, b), 0);
    EXPECT_LT(comparePlansBySeq(b, a), 0);
    EXPECT_EQ(comparePlansBySeq(a, a), 0);
}

class PlanWithSubCount : public DatabaseTest
{
};

TEST_F(PlanWithSubCount, ReadsThePlanAndItsCount)
{
    // The parent is set after forInsert, which does not take it. Plan a gets two children, b and
    // c, and d gets none.
    auto add = [&](char uuid, qint64 seq, std::optional<Uuid> parent) {
        PlanInfosCompanion c = PlanInfosCompanion::forInsert(
            id(uuid), std::nullopt, seq, dumpJson(PlanModel::create().toJson()), QString(), false, false, "plan");
        c.parentId = parent;
        m_db->insert(c);
    };
    add('a', 1, std::nullopt);
    add('b', 2, id('a'));
    add('c', 3, id('a'));
    add('d', 4, std::nullopt);
    // The inner select counts the children that are not deleted, and the outer one keeps plans
    // without a parent, so b and c appear only in the count of a.
    const QList<sql::SqlRow> rows = m_db->select(
        QStringLiteral(
            "SELECT %1, (SELECT count(*) FROM plan_infos AS s WHERE s.parent_id = plan_infos.uuid AND "
            "s.deleted = 0) AS %2 FROM plan_infos WHERE plan_infos.parent_id IS NULL ORDER BY plan_infos.seq")
            .arg(m_db->planInfos().selectColumns(), QString::fromLatin1(subPlanCountColumn)));
    ASSERT_EQ(rows.size(), 2);
    const Plan a = toPlanWithSubCount(rows[0]);
    EXPECT_EQ(a.uuid, id('a'));
    EXPECT_EQ(a.numberOfSubs, 2);
    // With the count cleared, the plan must equal what toPlan makes of the same stored row, so the
    // count is the only thing this reader adds.
    EXPECT_EQ(a.copyWith([](Plan &p) { p.numberOfSubs = absent; }),
              toPlan(m_db->selectRows<PlanInfo>(Where::equals("seq", 1)).first()));
    // A plan without children has a count of 0, not an absent one.
    EXPECT_EQ(toPlanWithSubCount(rows[1]).numberOfSubs, 0);
}

TEST(JsonReaders, NonEmptyTextsAndBigIntegers)
{
    EXPECT_EQ(nonEmptyStringOrNull(Json("x")), "x");
    EXPECT_EQ(nonEmptyStringOrNull(Json("")), std::nullopt);
    EXPECT_EQ(nonEmptyStringOrNull(Json(5)), std::nullopt);
    EXPECT_EQ(nonEmptyStringOrNull(Json(nullptr)), std::nullopt);
    // Digits in a text are parsed, while null and a boolean fall back to 0 instead of throwing.
    EXPECT_EQ(bigIntFromJsonOrZero(Json("123")), 123);
    EXPECT_EQ(bigIntFromJsonOrZero(Json(nullptr)), 0);
    EXPECT_EQ(bigIntFromJsonOrZero(Json(true)), 0);
}
