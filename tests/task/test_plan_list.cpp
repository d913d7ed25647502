// The list filter as the plan lists apply it.
#include "task/plan_list.h"

#include "../model/record_test_helpers.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::idOf;
using zmk::test::js;

namespace {

// Builds a plan from model JSON; the parent makes it a sub-plan and the account is what the pgrId
// filter compares.
Plan plan(const char *modelJson, uint8_t id, std::optional<Uuid> parent = std::nullopt,
          std::optional<Uuid> account = std::nullopt)
{
    Plan p = Plan::create(PlanModel::fromJson(js(modelJson)), {.parentId = parent, .progressId = account});
    // The id replaces whatever create() gave, so the results can be named by small numbers.
    p.uuid = idOf(id);
    return p;
}

QList<uint8_t> kept(const QList<Plan> &plans, const SearchModel &filter)
{
    QList<uint8_t> ids;
    // The last byte of the uuid gives back the number passed to idOf, which keeps the expected
    // lists short.
    for (const Plan &p : filterPlans(plans, filter))
        ids << uint8_t(p.uuid.toBytes().back());
    return ids;
}

} // namespace

TEST(PlanFilter, NarrowsByAccountKeywordTagsAndChildren)
{
    // Plan 4 is a child of plan 1, so it is missing from each case that does not ask for children,
    // even where its text or tags would match.
    const QList<Plan> plans = {
        plan(R"({"desc":"Read a good Book","trigger":[],"tag":["mind"],"off":false})", 1),
        plan(R"({"desc":["Run","Swim far"],"trigger":[],"tag":["body"],"off":false})", 2, std::nullopt, idOf(90)),
        plan(R"({"desc":"Walk","trigger":[],"tag":[],"off":false,"comment":"a short book walk"})", 3),
        plan(R"({"desc":"Read a page","trigger":[],"tag":["mind","body"],"off":false})", 4, idOf(1)),
    };
    const auto with = [](auto change) { return SearchModel().copyWith(change); };
    struct Case
    {
        const char *name;
        SearchModel filter;
        QList<uint8_t> ids;
    };
    // The words must all be found in one place: "book walk" is in the comment of plan 3, while
    // plan 1 has "book" but no "walk". Order and case do not matter.
    const QList<Case> cases = {
        {"nothing asked: the top-level plans", SearchModel(), {1, 2, 3}},
        {"children included", with([](SearchModel &m) { m.includeChildren = true; }), {1, 2, 3, 4}},
        {"every word, any case, in the description", with([](SearchModel &m) { m.keyword = QStringLiteral("book READ"); }),
         {1}},
        {"or every word in the comment", with([](SearchModel &m) { m.keyword = QStringLiteral("book walk"); }), {3}},
        {"every text of a list description", with([](SearchModel &m) { m.keyword = QStringLiteral("swim"); }), {2}},
        {"two blanks make an empty word that anything holds",
         with([](SearchModel &m) { m.keyword = QStringLiteral("read  good"); }), {1}},
        {"one of the tags", with([](SearchModel &m) {
             // No plan has the tag "none", so a single matching tag is enough. Plan 4 appears only
             // because children are included.
             m.tags = QStringList{"body", "none"};
             m.includeChildren = true;
         }),
         {2, 4}},
        {"the progress account", with([](SearchModel &m) { m.pgrId = idOf(90); }), {2}},
        {"the plan and the trash do not act here", with([](SearchModel &m) {
             // The id names plan 3 alone, yet all three top-level plans remain.
             m.planPk = idOf(3);
             m.includeDeleted = true;
         }),
         {1, 2, 3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kept(plans, c.filter), c.ids) << c.name;
}
