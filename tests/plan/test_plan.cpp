/*
 * Checks the Plan record: its defaults, JSON form, equality, the merge with a pack's template and
 * the renumbering of sub-plans. Small plans come from planAt or from JSON texts, and some results
 * are compared with their input after the changed field has been put back, which covers the other
 * fields too. A plan whose definition could not be read holds a placeholder model together with
 * the stored text in unreadableJson; the template merge leaves such a plan alone and the writers
 * give out the stored text.
 */
#include "../model/record_test_helpers.h"
#include "plan/plan.h"
#include "print.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::idOf;
using zmk::test::js;

namespace {

PlanModel definition(const char *json)
{
    return PlanModel::fromJson(js(json));
}

// Options built field by field (GCC warns of the members a designated initializer leaves out).
PlanCreateOptions options(const std::function<void(PlanCreateOptions &)> &set)
{
    PlanCreateOptions o;
    set(o);
    return o;
}

// The plans differ in id, seq and parent only, so comparisons in the tests depend on nothing else.
// The id comes back as the last byte of the uuid, which updatesOf reads to name a plan.
Plan planAt(uint8_t id, qint64 seq, std::optional<uint8_t> parent = std::nullopt)
{
    Plan p = Plan::create(PlanModel::create(), options([&](PlanCreateOptions &o) {
                              o.uuid = idOf(id);
                              o.seq = seq;
                          }));
    if (parent)
        p.link.parentId = idOf(*parent);
    return p;
}

// (last byte of the sub-plan's id, new seq) of each update.
QList<QPair<int, qint64>> updatesOf(const QList<Plan> &plans)
{
    QList<QPair<int, qint64>> out;
    for (const ChildSeqUpdate &u : childPlanSeqUpdates(plans))
        out.append({int(u.plan.uuid.toBytes().back()), u.seq});
    return out;
}

} // namespace

TEST(Plan, CreateGivesTheDefaults)
{
    const Plan p = Plan::create(PlanModel::create());
    EXPECT_TRUE(p.uuid.isZero());
    EXPECT_EQ(p.seq, 0);
    EXPECT_EQ(p.link, LinkModel());
    EXPECT_FALSE(p.deleted);
    EXPECT_EQ(p.createdAt, DateTime::fromCivil(Zone::utc(), 0, 1, 1));
    EXPECT_EQ(p.sync, (SyncModel{0, SyncStatus::pending, QString(), true}));
    // Optional fields start absent, which is not the same as empty: RecordKitCoversEveryField
    // expects a plan with a count of 0 or an empty list to compare unequal.
    EXPECT_FALSE(p.updatedAt || p.timezone || p.numberOfSubs || p.subs || p.category || p.unreadableJson);
    EXPECT_TRUE(p.packPlanPath.isEmpty());

    // The reason only comes with a progress id, `planned` unless another is given.
    EXPECT_EQ(
        Plan::create(PlanModel::create(), options([](auto &o) { o.pgReason = PgReason::proposed; })).link.pgReason,
        std::nullopt);
    EXPECT_EQ(Plan::create(PlanModel::create(), options([](auto &o) { o.progressId = idOf(2); })).link.pgReason,
              PgReason::planned);
    const Plan full = Plan::create(PlanModel::create(), options([](PlanCreateOptions &o) {
                                       o.uuid = idOf(1);
                                       o.seq = 7;
                                       o.parentId = idOf(3);
                                       o.progressId = idOf(2);
                                       o.pgReason = PgReason::proposed;
                                       o.category = idOf(4);
                                       o.packPlanPath = QStringLiteral("1.0#3");
                                       o.createdAt = DateTime::fromEpochMillis(5);
                                       o.enableSync = false;
                                   }));
    EXPECT_EQ(full.link, (LinkModel{idOf(3), idOf(2), PgReason::proposed}));
    EXPECT_EQ(full.category, idOf(4));
    EXPECT_EQ(full.packPlanPath, QStringLiteral("1.0#3"));
    EXPECT_EQ(full.createdAt, DateTime::fromEpochMillis(5));
    EXPECT_FALSE(full.sync.enableSync);
    EXPECT_TRUE(full.isPackPlan());
}

TEST(Plan, JsonFormKeepsItsKeysAndOrder)
{
    Plan p = Plan::create(definition(R"({"desc":"read","trigger":[],"tag":[],"off":false})"),
                          options([](PlanCreateOptions &o) {
                              o.uuid = idOf(1);
                              o.seq = 3;
                              o.progressId = idOf(2);
                          }));
    p.updatedAt = DateTime::fromEpochMillis(1000);
    p.timezone = QStringLiteral("Asia/Tokyo");
    p = p.withSubs({planAt(9, 4, 1)});
    const Json j = p.toJson();
    QStringList keys;
    // Walks the keys in the order the object holds them, so a moved field fails the test as well
    // as a missing one.
    for (auto it = j.begin(); it != j.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, QStringList({"model", "uuid", "seq", "link", "deleted", "updatedAt", "createdAt", "category",
                                 "timezone", "pack_plan_path", "sync", "numberOfSubs", "subs"}));
    EXPECT_EQ(j["model"], p.model.toJson());
    EXPECT_EQ(j["uuid"], idOf(1).toBase64().toStdString());
    EXPECT_EQ(j["link"], p.link.toJson());
    EXPECT_EQ(j["updatedAt"], "1970-01-01T00:00:01.000Z");
    EXPECT_EQ(j["createdAt"], "0000-01-01T00:00:00.000Z");
    EXPECT_TRUE(j["category"].is_null());
    EXPECT_EQ(j["timezone"], "Asia/Tokyo");
    // The pack path is a plain text and is written as "" when empty, while an absent category,
    // subs or numberOfSubs keeps its key with the value null.
    EXPECT_EQ(j["pack_plan_path"], "");
    EXPECT_EQ(j["sync"], p.sync.toJson());
    EXPECT_EQ(j["numberOfSubs"], 1);
    EXPECT_EQ(j["subs"][0], planAt(9, 4, 1).toJson());
    EXPECT_TRUE(planAt(1, 0).toJson()["subs"].is_null());
    EXPECT_TRUE(planAt(1, 0).toJson()["numberOfSubs"].is_null());
}

TEST(Plan, RecordKitCoversEveryField)
{
    const Plan a = planAt(1, 3);
    EXPECT_TRUE(a.toString().startsWith(QStringLiteral("Plan(model: PlanModel(desc: ")));
    EXPECT_EQ(a, planAt(1, 3));
    EXPECT_EQ(qHash(a), qHash(planAt(1, 3)));

    // An entry changes one field of the same base. Some go from absent to empty (timezone,
    // numberOfSubs, subs), which must count as a difference. A field added to Plan needs an entry
    // here, or its absence from the comparison goes unnoticed.
    const QList<std::function<void(Plan &)>> changes = {
        [](Plan &p) { p.model.comment = QStringLiteral("x"); },
        [](Plan &p) { p.uuid = idOf(2); },
        [](Plan &p) { p.seq = 4; },
        [](Plan &p) { p.link.parentId = idOf(2); },
        [](Plan &p) { p.deleted = true; },
        [](Plan &p) { p.updatedAt = DateTime(); },
        [](Plan &p) { p.createdAt = DateTime(); },
        [](Plan &p) { p.category = idOf(2); },
        [](Plan &p) { p.timezone = QString(); },
        [](Plan &p) { p.packPlanPath = QStringLiteral("1#1"); },
        [](Plan &p) { p.sync.version = 1; },
        [](Plan &p) { p.numberOfSubs = 0; },
        [](Plan &p) { p.subs = QList<Plan>(); },
        [](Plan &p) { p.unreadableJson = QStringLiteral("{"); },
    };
    for (qsizetype i = 0; i < changes.size(); ++i)
        EXPECT_NE(a, a.copyWith(changes[i])) << "field " << i;
}

TEST(Plan, WithSubsSetsTheListAndItsCount)
{
    const Plan p = planAt(1, 0).withSubs({planAt(2, 1, 1), planAt(3, 2, 1), planAt(4, 3, 1)});
    EXPECT_EQ(p.numberOfSubs, 3);
    ASSERT_TRUE(p.subs);
    EXPECT_EQ(p.subs->at(1), planAt(3, 2, 1));
    EXPECT_EQ(p.copyWith([](Plan &c) {
        c.subs = absent;
        c.numberOfSubs = absent;
    }),
              planAt(1, 0));
    // An empty list still sets the count, to 0; the count is absent only while no list has been
    // set.
    EXPECT_EQ(planAt(1, 0).withSubs({}).numberOfSubs, 0);
}

TEST(Plan, TemplateMergeTakesTheTemplateWhereThePlanIsEmpty)
{
    const PlanModel rendered = definition(R"({"desc":"from pack","id":7,"index":2,"match":"any","at":"07:00",
        "trigger":[{"pattern":"DateRP","every":["Mon"]}],"tag":["t"],"off":true,"sleep":3,"max_count":5,
        "except":"x","comment":"pc","assign":{"to":"machine","via":"web"},"style":{"hide":true}})");
    // A desc of blanks counts as empty, so the template's text is taken. off is false here and
    // true in the template, to show which side wins.
    const Plan own = Plan::create(definition(R"({"desc":"  ","trigger":[{"pattern":"DateRP","every":["Fri"]}],
        "tag":[],"off":false})"));
    const PlanModel m = own.withTemplateModel(rendered).model;
    EXPECT_EQ(m.desc, js(R"("from pack")"));
    EXPECT_EQ(m.id, 7);
    EXPECT_EQ(m.index, 2);
    EXPECT_EQ(m.match, QStringLiteral("any"));
    EXPECT_EQ(m.at, QStringLiteral("07:00"));
    EXPECT_EQ(m.except, QStringList{"x"});
    EXPECT_EQ(m.style, rendered.style);
    // The template's triggers come first; the plan's own follow.
    ASSERT_EQ(m.trigger.size(), 2);
    EXPECT_EQ(m.trigger[0], rendered.trigger[0]);
    EXPECT_EQ(m.trigger[1], own.model.trigger[0]);
    EXPECT_EQ(m.tag, QStringList{"t"});
    EXPECT_EQ(m.assign, rendered.assign);
    EXPECT_EQ(m.comment, QStringLiteral("pc"));
    // off, sleep and maxCount are always the plan's, absent staying absent.
    EXPECT_FALSE(m.off);
    EXPECT_EQ(m.sleep, std::nullopt);
    EXPECT_EQ(m.maxCount, std::nullopt);
    // Nothing but the definition changes.
    EXPECT_EQ(own.withTemplateModel(rendered).copyWith([&](Plan &p) { p.model = own.model; }), own);
}

TEST(Plan, TemplateMergeKeepsWhatThePlanHas)
{
    const PlanModel rendered = definition(R"({"desc":"from pack","at":"07:00","trigger":[],"tag":["t"],
        "off":false,"comment":"pc","assign":{"to":"machine"}})");
    const PlanModel ownModel = definition(R"({"desc":"mine","at":"09:00","trigger":[],"tag":["o"],"off":false,
        "comment":"oc","assign":{"to":"nobody"}})");
    // Tags are not joined as triggers are: with "o" in the plan, the template's "t" is left out.
    const PlanModel m = Plan::create(ownModel).withTemplateModel(rendered).model;
    EXPECT_EQ(m.desc, js(R"("mine")"));
    EXPECT_EQ(m.at, QStringLiteral("09:00"));
    EXPECT_EQ(m.tag, QStringList{"o"});
    EXPECT_EQ(m.comment, QStringLiteral("oc"));
    EXPECT_EQ(m.assign.to, AssignTarget::nobody);
    // An empty list is no empty text: it stays.
    const PlanModel listOwn = definition(R"({"desc":[],"trigger":[],"tag":[],"off":false})");
    EXPECT_EQ(Plan::create(listOwn).withTemplateModel(rendered).model.desc, Json::array());
}

TEST(Plan, TemplateMergeLeavesAnUnreadablePlanAlone)
{
    Plan p = Plan::create(unreadablePlanModel());
    p.unreadableJson = QStringLiteral("{broken");
    // Merging would put a readable model in place of the placeholder, and the stored text would
    // then no longer be written.
    EXPECT_EQ(p.withTemplateModel(definition(R"({"desc":"x","trigger":[],"tag":[],"off":false})")), p);
}

// The next plan is looked for outside the whole tree: grandchild 5 at 150 is passed over, so plan
// 2 lands halfway between 100 and 400, at 250. A sub-plan whose parent is not in the list gets no
// update.
TEST(Plan, ChildSeqUpdatesTable)
{
    struct Case
    {
        const char *name;
        QList<Plan> plans;
        QList<QPair<int, qint64>> expected;
    };
    // When a sub-plan comes before its parent, the parent's sub-plans are spread evenly up to the
    // next plan: between 1024 and 2048 two of them get 1024 + 1024/3 = 1365 and 1024 + 2048/3 =
    // 1706, rounded down. Plan 3 moves too, although its 1100 was already in between. A gap of 2
    // leaves no whole step for two sub-plans, so they follow one apart and the last reaches the
    // next plan's 1026. With no later plan, the single sub-plan goes 1 << 30 past its parent.
    const QList<Case> cases = {
        {"empty", {}, {}},
        {"no sub-plans", {planAt(1, 1), planAt(2, 2)}, {}},
        {"spread between the parent and the next plan",
         {planAt(1, 1024), planAt(2, 1000, 1), planAt(3, 1100, 1), planAt(4, 2048)},
         {{2, 1365}, {3, 1706}}},
        {"no room: one apart",
         {planAt(1, 1024), planAt(2, 1000, 1), planAt(3, 1100, 1), planAt(4, 1026)},
         {{2, 1025}, {3, 1026}}},
        {"no later plan", {planAt(2, 500, 1), planAt(1, 1024)}, {{2, 1024 + (qint64(1) << 30)}}},
        {"already in order, no later plan", {planAt(1, 1024), planAt(2, 1100, 1)}, {}},
        {"already in order", {planAt(1, 1), planAt(2, 2, 1), planAt(3, 3, 1), planAt(4, 4)}, {}},
        {"the next plan lies beyond the grandchildren",
         {planAt(1, 100), planAt(2, 90, 1), planAt(5, 150, 2), planAt(4, 400)},
         {{2, 250}}},
        {"parent not listed", {planAt(1, 10), planAt(2, 5, 9)}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(updatesOf(c.plans), c.expected) << c.name;
}

TEST(Plan, ChildSeqUpdatesEndAWalkOnACycleOfParents)
{
    // 3 and 4 are each other's parent. Walking on from 1 past its sub-plan 2, the chain of 3's parents
    // (4, 3, …) never reaches 1, so 3 is the next plan outside 1's tree; each of 3 and 4 then has the
    // other as its one sub-plan.
    const QList<Plan> plans = {planAt(1, 10), planAt(2, 5, 1), planAt(3, 20, 4), planAt(4, 30, 3)};
    // Plan 2 lands halfway between 10 and 20. Under 3, plan 4 at 30 already follows 20 and stays;
    // under 4, plan 3 at 20 comes before 30 and, with no later plan, goes 1 << 30 past it. A walk
    // up the parents that did not stop at a repeat would circle between 3 and 4 without end.
    EXPECT_EQ(updatesOf(plans), (QList<QPair<int, qint64>>{{2, 15}, {3, 30 + (qint64(1) << 30)}}));
}

TEST(Plan, AnUnreadableDefinitionIsWrittenAsStored)
{
    Plan p = Plan::create(unreadablePlanModel());
    // This text is valid JSON but no valid definition, so toJson embeds it as an object; "{half"
    // does not parse and goes out as a plain string.
    p.unreadableJson = QStringLiteral(R"({"desc":"no off","trigger":[]})");
    EXPECT_TRUE(p.keepsUnreadableJson());
    EXPECT_EQ(p.definitionJsonText(), *p.unreadableJson);
    EXPECT_EQ(p.toJson()["model"], js(R"({"desc":"no off","trigger":[]})"));
    p.unreadableJson = QStringLiteral("{half");
    EXPECT_EQ(p.toJson()["model"], "{half");

    // Once a definition is put in place of the placeholder, that definition is what is written.
    const Plan replaced = p.copyWith([](Plan &c) { c.model.desc = toJson(QStringLiteral("fixed")); });
    EXPECT_FALSE(replaced.keepsUnreadableJson());
    EXPECT_EQ(replaced.definitionJsonText(), replaced.model.toJsonText());
    EXPECT_EQ(replaced.toJson()["model"], replaced.model.toJson());
}
