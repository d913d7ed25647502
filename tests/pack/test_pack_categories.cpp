// Plan categories and the categories made from plan packs, on a real database file: the category store
// operations, the creation, installation and refresh of pack plans, and their transactions.

#include "database/dao.h"
#include "database/db_fixture.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "database/plan_rows.h"
#include "database/row_filters.h"
#include "model/json_text.h"
#include "pack/pack_categories.h"
#include "pack/pack_store.h"
#include "pack/pack_templates.h"
#include "platform/clock.h"
#include "support/record_printing.h"

using namespace zmk;
using namespace zmk::db;

namespace {

// Each test's clock starts at this instant, so stamps can be compared exactly: a later one is t0
// plus the milliseconds the test has moved the clock.
constexpr qint64 t0 = 1717234200000; // 2024-06-01T09:30:00Z

// Templates 1, 2 and 3 of a pack at `version`, the third one closed; "Walk in {{ city }}" as description.
PlanPackModel walkPack(const QString &version, const QList<qint64> &ids = {1, 2, 3})
{
    PlanPackModel m = newPlanPackModel(QStringLiteral("Walks"));
    m.packageVersion = version;
    PlanPackVariable city;
    city.varName = QStringLiteral("city");
    city.defaultValue = "Paris";
    // A variable whose name is only spaces. A category made from the pack must not take it over,
    // so its stored variables hold city alone.
    PlanPackVariable blank;
    blank.varName = QStringLiteral("   ");
    blank.defaultValue = "nowhere";
    m.variables = {city, blank};
    for (const qint64 id : ids) {
        // The id is also the part after "#" in a plan's path: template 2 of version 1.0 is stored
        // under "1.0#2".
        Json plan = {{"id", id},
                     {"desc", "Walk " + std::to_string(id) + " in {{ city }}"},
                     {"trigger", Json::array({Json{{"pattern", "DateRP"}, {"every", Json::array({"day"})}}})}};
        // The switch is the text "true", as a template may hold it, and not a boolean; the plan
        // made from it must still come out with off set.
        if (id == 3)
            plan["off"] = "true";
        m.plans << PlanTemplate{plan};
    }
    return m;
}

} // namespace

// Adds to the database fixture a clock set by hand and short ways to write and read rows. Setting
// up goes mostly through the repositories, while checks often read the raw row, where columns such
// as version, updatedAt and syncStatus can be seen as stored.
class PackCategories : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        m_clock.setMillis(t0);
    }

    PlanCategoryRepository &categories() { return PlanCategoryRepository::of(*m_db); }
    PlanRepository &plans() { return PlanRepository::of(*m_db); }

    PlanPack storePack(const PlanPackModel &model)
    {
        // The pack is read back after the insert, because callers need the stored record with its
        // uuid; the value given to insert stays without one.
        const Uuid uuid = PlanPackRepository::of(*m_db).insert(newPlanPack(model, true));
        return *PlanPackRepository::of(*m_db).findByUuid(uuid);
    }
    // The pack comes in by value and must already have its uuid. The caller's own copy keeps the
    // old manifest, so a test has to go on with the returned pack.
    PlanPack updatePack(PlanPack pack, const PlanPackModel &model)
    {
        pack.model = model;
        PlanPackRepository::of(*m_db).updatePack(pack);
        return *PlanPackRepository::of(*m_db).findByUuid(*pack.uuid);
    }
    // The category must exist, since the result is dereferenced unchecked. Deleted categories are
    // looked up through planCategoryOrDefault or categoryRow instead.
    PlanCatg category(const Uuid &uuid) { return *categories().findByUuid(uuid); }
    // Links a category to a pack without making any plans, unlike createCategory. A test can then
    // lay out older or odd plans itself before it calls installPackPlans.
    Uuid addCategory(const std::optional<Uuid> &pack = std::nullopt, QMap<QString, QString> variables = {})
    {
        PlanCatgCreateArgs args;
        args.name = QStringLiteral("c");
        args.variables = std::move(variables);
        args.planPack = pack;
        return categories().insertCategory(PlanCatg::create(args));
    }
    Uuid addPlan(const Uuid &category, const QString &path, bool deleted = false, qint64 seq = 0)
    {
        PlanCreateArgs args;
        args.desc = "stored";
        PlanCreateOptions options;
        options.seq = seq;
        options.category = category;
        options.packPlanPath = path;
        Plan plan = Plan::create(PlanModel::create(args), options);
        // The mark is set before the insert, so a trashed plan carries the time it was added and
        // no later deletion stamp.
        plan.deleted = deleted;
        return plans().addPlan(plan);
    }
    // Every plan of the category, deleted ones too, by path.
    QMap<QString, PlanInfo> plansByPath(const Uuid &category)
    {
        QMap<QString, PlanInfo> out;
        // Rows with equal paths fall together in the map and the last one read stays, so the size
        // counts distinct paths.
        for (const PlanInfo &row : m_db->selectRows<PlanInfo>(Where::equals(QStringLiteral("category"), category.toBytes())))
            out.insert(row.packPlanPath, row);
        return out;
    }
    // For an unknown uuid value(0) gives a default-constructed row instead of reading past the end
    // of the list.
    PlanInfo planRow(const Uuid &uuid) { return m_db->selectRows<PlanInfo>(uuidIs(uuid)).value(0); }
    PlanCategory categoryRow(const Uuid &uuid) { return m_db->selectRows<PlanCategory>(uuidIs(uuid)).value(0); }
    // Adds n plans on top of what is stored. It does not subtract the plans already there, so a
    // caller that wants to reach an exact total has to do so itself.
    void fillPlansUpTo(int n)
    {
        QList<Plan> batch;
        for (int i = 0; i < n; ++i)
            batch << Plan::create(PlanModel::create());
        plans().addPlans(batch);
    }

    // The order of these two members matters: m_scoped is built from m_clock and, being declared
    // after it, is destroyed before it.
    FakeClock m_clock;
    ScopedClock m_scoped{m_clock};
};

TEST_F(PackCategories, NewCategoryValuesAndInsert)
{
    PlanCatgCreateArgs args;
    args.name = QStringLiteral("Home");
    // Unlike the true that an untouched new category has, so the row below shows that the argument
    // got through.
    args.enableSync = false;
    const PlanCatg fresh = PlanCatg::create(args);
    // A zero uuid marks a record that is not stored yet. The insert returns the new id and leaves
    // the record as it was.
    EXPECT_TRUE(fresh.uuid.isZero());
    EXPECT_EQ(fresh.seq, 1);
    EXPECT_EQ(fresh.desc, QString());
    EXPECT_FALSE(fresh.closed);
    EXPECT_EQ(fresh.sync, (SyncModel{0, SyncStatus::pending, QString(), false}));

    const Uuid uuid = categories().insertCategory(fresh);
    EXPECT_FALSE(uuid.isZero());
    const PlanCategory row = categoryRow(uuid);
    EXPECT_EQ(row.name, QStringLiteral("Home"));
    EXPECT_EQ(row.seq, 1);
    EXPECT_FALSE(row.enableSync);
    EXPECT_EQ(row.syncStatus, SyncStatus::pending);
    EXPECT_EQ(row.updatedAt, t0);
    // A second insert of the same record is a second category.
    EXPECT_NE(categories().insertCategory(fresh), uuid);
}

TEST_F(PackCategories, SavingKeepsAConflictAndTheSyncChoice)
{
    const Uuid uuid = addCategory();
    // The companion writes these columns straight into the row, past the repository, to bring
    // about the state of a category that was synced and ran into a conflict.
    PlanCategoriesCompanion synced;
    synced.syncStatus = SyncStatus::conflict;
    synced.enableSync = false;
    synced.version = 4;
    m_db->update(synced, uuidIs(uuid));

    PlanCatg edited = category(uuid);
    ASSERT_EQ(edited.sync.syncStatus, SyncStatus::conflict);
    edited.name = QStringLiteral("Renamed");
    edited.closed = true;
    edited.variables = {{QStringLiteral("city"), QStringLiteral("Oslo")}};
    // The record asks for sync to be switched on, but an ordinary save must leave that column
    // alone: the row is still expected to have it off.
    edited.sync.enableSync = true;
    m_clock.setMillis(t0 + 1000);
    categories().updateCategory(edited);
    PlanCategory row = categoryRow(uuid);
    EXPECT_EQ(row.name, QStringLiteral("Renamed"));
    EXPECT_TRUE(row.closed);
    EXPECT_EQ(decodeStringMap(row.variablesJson), edited.variables);
    EXPECT_EQ(row.syncStatus, SyncStatus::conflict);
    EXPECT_FALSE(row.enableSync);
    // A local save does not count the version up; it stays at the 4 written above.
    EXPECT_EQ(row.version, 4);
    EXPECT_EQ(row.updatedAt, t0 + 1000);

    // Once resolved, a save marks it pending again.
    edited.sync.syncStatus = SyncStatus::applied;
    // The row itself still says conflict here. Only the status in the record passed in has
    // changed, and that is enough for the save to mark the row pending.
    categories().updateCategory(edited);
    EXPECT_EQ(categoryRow(uuid).syncStatus, SyncStatus::pending);
}

TEST_F(PackCategories, DeletingACategoryTakesItsLivePlansAlong)
{
    const Uuid uuid = addCategory();
    const Uuid other = addCategory();
    const Uuid a = addPlan(uuid, QString());
    const Uuid b = addPlan(uuid, QString());
    const Uuid trashed = addPlan(uuid, QString(), true);
    const Uuid elsewhere = addPlan(other, QString());
    // Moving the clock separates the plans stamped by this deletion from those that keep t0.
    m_clock.setMillis(t0 + 5000);
    categories().deleteCategoryWithPlans(uuid);

    for (const Uuid &plan : {a, b}) {
        EXPECT_TRUE(planRow(plan).deleted);
        EXPECT_EQ(planRow(plan).updatedAt, t0 + 5000);
    }
    EXPECT_TRUE(planRow(trashed).deleted);
    EXPECT_EQ(planRow(trashed).updatedAt, t0) << "an already deleted plan keeps its stamp";
    EXPECT_FALSE(planRow(elsewhere).deleted);
    EXPECT_TRUE(categoryRow(uuid).deleted);
    EXPECT_EQ(categoryRow(uuid).updatedAt, t0 + 5000);
    // The deleted category keeps its row but is no longer listed, which leaves only the other one.
    EXPECT_EQ(categories().listCategories().size(), 1);

    // Removing a row for good leaves its plans without category rather than pointing at nothing.
    categories().removeCategory(other);
    EXPECT_TRUE(m_db->selectRows<PlanCategory>(uuidIs(other)).isEmpty());
    EXPECT_EQ(planRow(elsewhere).category, std::nullopt);
}

TEST_F(PackCategories, CreatingACategoryFromAPackStoresItsVariablesAndPlans)
{
    const PlanPack pack = storePack(walkPack(QStringLiteral("1.0")));
    const Uuid uuid = createCategory(*m_db, QStringLiteral("Walks"), pack, false);
    const PlanCatg made = category(uuid);
    EXPECT_EQ(made.planPack, pack.uuid);
    // The defaults of the pack's variables become the category's own values, which can then be
    // edited without touching the pack.
    EXPECT_EQ(made.variables, (QMap<QString, QString>{{QStringLiteral("city"), QStringLiteral("Paris")}}));
    EXPECT_FALSE(made.sync.enableSync);

    const QMap<QString, PlanInfo> stored = plansByPath(uuid);
    // A path is the pack's version, "#" and the template's id. The map returns its keys sorted, so
    // this says nothing about the order of the plans; the seq check below does.
    EXPECT_EQ(stored.keys(),
              (QStringList{QStringLiteral("1.0#1"), QStringLiteral("1.0#2"), QStringLiteral("1.0#3")}));
    // Only what changes while the plan runs is stored; the rest comes from the pack.
    const Plan third = toPlan(stored.value(QStringLiteral("1.0#3")));
    EXPECT_TRUE(third.model.off);
    EXPECT_EQ(third.model.desc, "");
    EXPECT_TRUE(third.model.trigger.isEmpty());
    EXPECT_EQ(third.createdAt.epochMillis(), t0);
    EXPECT_LT(stored.value(QStringLiteral("1.0#1")).seq, stored.value(QStringLiteral("1.0#2")).seq);

    // Without a pack: a plain category; an unsaved pack is refused before anything is written.
    const Uuid plain = createCategory(*m_db, QStringLiteral("Plain"), std::nullopt, true);
    EXPECT_EQ(category(plain).planPack, std::nullopt);
    EXPECT_TRUE(category(plain).variables.isEmpty());
    EXPECT_THROW(createCategory(*m_db, QStringLiteral("x"), newPlanPack(walkPack(QStringLiteral("1")), true), true),
                 ArgumentError);
    // Only "Walks" and "Plain" are there, so the refused call has left no row behind.
    EXPECT_EQ(categories().listCategories().size(), 2);
}

TEST_F(PackCategories, APackOverThePlanLimitLeavesNoCategoryAndNoPlan)
{
    // Two places are left and the pack has three templates, so creating its plans would end one
    // above the limit.
    fillPlansUpTo(kPlanLimit - 2);
    const PlanPack pack = storePack(walkPack(QStringLiteral("1.0")));
    EXPECT_THROW(createCategory(*m_db, QStringLiteral("Walks"), pack, true), PlanLimitExceededException);
    // The category and its plans are written in one transaction: when the plans do not fit, the
    // category goes too.
    EXPECT_EQ(count(QStringLiteral("plan_categories")), 0);
    EXPECT_EQ(plans().countLivePlans(), kPlanLimit - 2);

    // An installation over the limit changes nothing either: no addition, no path rewritten.
    const Uuid uuid = addCategory(pack.uuid);
    // This plan takes one of the two free places. Template 1 has its plan already, but templates 2
    // and 3 would need two more where one fits. The refused installation must also undo the change
    // of this path to "1.0#1".
    const Uuid first = addPlan(uuid, QStringLiteral("0.9#1"));
    EXPECT_THROW(installPackPlans(*m_db, category(uuid), pack), PlanLimitExceededException);
    EXPECT_EQ(planRow(first).packPlanPath, QStringLiteral("0.9#1"));
    EXPECT_EQ(plansByPath(uuid).size(), 1);
}

TEST_F(PackCategories, InstallingBringsTheCategoryInLineWithItsPack)
{
    PlanPack pack = storePack(walkPack(QStringLiteral("1.1")));
    const Uuid uuid = addCategory(pack.uuid, {{QStringLiteral("city"), QStringLiteral("Rome")}});
    const Uuid one = addPlan(uuid, QStringLiteral("1.0#1"), false, 10);
    const Uuid two = addPlan(uuid, QStringLiteral("1.0#2"), false, 20);
    // "x" has no version and id to read, so this plan cannot be matched with a template.
    const Uuid loose = addPlan(uuid, QStringLiteral("x"), false, 30);
    const PlanInfo looseBefore = planRow(loose);
    const QString twoJson = planRow(two).json;
    m_clock.setMillis(t0 + 1000);

    // Plans are matched with templates by id, whatever version their path names: "1.0#1" becomes
    // "1.1#1" on the same row, and only template 3, which has no plan yet, gets a new one.
    installPackPlans(*m_db, category(uuid), pack);
    QMap<QString, PlanInfo> stored = plansByPath(uuid);
    EXPECT_EQ(stored.keys(), (QStringList{QStringLiteral("1.1#1"), QStringLiteral("1.1#2"), QStringLiteral("1.1#3"),
                                          QStringLiteral("x")}));
    EXPECT_EQ(stored.value(QStringLiteral("1.1#1")).uuid, one);
    EXPECT_EQ(stored.value(QStringLiteral("1.1#2")).uuid, two);
    EXPECT_EQ(stored.value(QStringLiteral("1.1#2")).updatedAt, t0 + 1000);
    EXPECT_EQ(stored.value(QStringLiteral("1.1#2")).syncStatus, SyncStatus::pending);
    EXPECT_EQ(stored.value(QStringLiteral("1.1#2")).json, twoJson) << "only the path changes";
    EXPECT_TRUE(toPlan(stored.value(QStringLiteral("1.1#3"))).model.off);
    EXPECT_EQ(planRow(loose), looseBefore) << "a plan whose path does not read is left alone";

    // A second installation changes nothing.
    m_clock.setMillis(t0 + 2000);
    // The clock has moved on, so even a needless rewrite of a row would show in updatedAt when the
    // whole rows are compared.
    installPackPlans(*m_db, category(uuid), pack);
    EXPECT_EQ(plansByPath(uuid), stored);

    // Template 2 leaves the pack: its plan goes to the trash.
    pack = updatePack(pack, walkPack(QStringLiteral("1.1"), {1, 3}));
    // The version is still 1.1. The installation has to compare the templates themselves and may
    // not stop because the version is unchanged.
    installPackPlans(*m_db, category(uuid), pack);
    EXPECT_TRUE(planRow(two).deleted);
    EXPECT_EQ(planRow(two).updatedAt, t0 + 2000);
    EXPECT_FALSE(planRow(one).deleted);

    // It comes back in a new version: the deleted plan keeps its mark and takes the new path; no second plan
    // is made for it.
    m_clock.setMillis(t0 + 3000);
    pack = updatePack(pack, walkPack(QStringLiteral("1.2")));
    installPackPlans(*m_db, category(uuid), pack);
    stored = plansByPath(uuid);
    // The four are the plans of templates 1, 2 and 3 and the loose one. Deleted plans are counted
    // here, so a second plan for template 2 under another path would make five.
    EXPECT_EQ(stored.size(), 4);
    EXPECT_EQ(stored.value(QStringLiteral("1.2#2")).uuid, two);
    EXPECT_TRUE(stored.value(QStringLiteral("1.2#2")).deleted);
    EXPECT_EQ(stored.value(QStringLiteral("1.2#1")).uuid, one);
}

TEST_F(PackCategories, RefreshRendersThePlansFromTheirPack)
{
    const PlanPack pack = storePack(walkPack(QStringLiteral("1.0")));
    const Uuid uuid = createCategory(*m_db, QStringLiteral("Walks"), pack, true);
    PlanCatg made = category(uuid);
    // Quotes would end a JSON string if they were pasted in raw; they must arrive in the
    // description as typed.
    made.variables[QStringLiteral("city")] = QStringLiteral("Oslo \"old town\"");
    categories().updateCategory(made);
    const Uuid loose = addPlan(uuid, QStringLiteral("x"));
    // The path reads well, but the pack has no template 9 to render the plan from.
    const Uuid gone = addPlan(uuid, QStringLiteral("1.0#9"));
    const QMap<QString, PlanInfo> stored = plansByPath(uuid);
    plans().deletePlans({stored.value(QStringLiteral("1.0#2")).uuid});

    const QList<Plan> refreshed = refreshPackCategoryPlans(*m_db, category(uuid));
    // Of five plans two remain: 2 is deleted, "x" has no readable path and 9 has no template.
    ASSERT_EQ(refreshed.size(), 2);
    EXPECT_EQ(refreshed[0].uuid, stored.value(QStringLiteral("1.0#1")).uuid);
    // The stored plan has an empty description. The text is rendered from the template with the
    // category's present value, not with the pack's default "Paris".
    EXPECT_EQ(refreshed[0].model.desc, "Walk 1 in Oslo \"old town\"");
    ASSERT_EQ(refreshed[0].model.trigger.size(), 1);
    EXPECT_EQ(refreshed[0].packPlanPath, QStringLiteral("1.0#1"));
    EXPECT_EQ(refreshed[0].model.id, 1);
    EXPECT_EQ(refreshed[1].model.desc, "Walk 3 in Oslo \"old town\"");
    EXPECT_TRUE(refreshed[1].model.off) << "the stored switch counts";
    for (const Plan &p : refreshed)
        EXPECT_TRUE(p.uuid != loose && p.uuid != gone);

    // Nothing without a pack, and nothing once the pack is in the trash.
    EXPECT_TRUE(refreshPackCategoryPlans(*m_db, category(addCategory())).isEmpty());
    // The category still points at the pack, whose row is only marked deleted; that mark alone
    // must empty the result.
    m_db->planPackDao().softDelete(*pack.uuid);
    EXPECT_TRUE(refreshPackCategoryPlans(*m_db, category(uuid)).isEmpty());
}

TEST_F(PackCategories, TheQuickPlanGoesIntoTheSelectedCategory)
{
    const Uuid selected = addCategory();
    const Uuid named = addCategory();
    QuickPlanForm form;
    form.desc = QStringLiteral("Stretch");
    // The form names no category, so the selected one is used. Further down the form's own
    // category wins over the selection.
    EXPECT_EQ(planRow(createPlanInCategory(*m_db, form, selected)).category, selected);
    EXPECT_EQ(planRow(createPlanInCategory(*m_db, form, std::nullopt)).category, std::nullopt);
    form.category = named;
    EXPECT_EQ(planRow(createPlanInCategory(*m_db, form, selected)).category, named);

    // Three plans were made above, so this fills the limit exactly and the next plan is the first
    // one too many.
    fillPlansUpTo(kPlanLimit - 3);
    form.category.reset();
    EXPECT_THROW(createPlanInCategory(*m_db, form, selected), PlanLimitExceededException);
}

TEST_F(PackCategories, OfTwoPlansOfOneTemplateTheLaterCounts)
{
    const PlanPack pack = storePack(walkPack(QStringLiteral("1.1"), {1}));
    const Uuid uuid = addCategory(pack.uuid);
    const Uuid earlier = addPlan(uuid, QStringLiteral("1.0#1"), false, 10);
    // Both paths lead to template 1. This plan has the higher seq but the lower version, which
    // shows that the version does not decide.
    const Uuid later = addPlan(uuid, QStringLiteral("0.9#1"), false, 20);
    installPackPlans(*m_db, category(uuid), pack);
    EXPECT_EQ(planRow(later).packPlanPath, QStringLiteral("1.1#1"));
    EXPECT_EQ(planRow(earlier).packPlanPath, QStringLiteral("1.0#1"));
    // The plan passed over keeps its old path, and no third plan is made for the template.
    EXPECT_EQ(plansByPath(uuid).size(), 2);
}

TEST_F(PackCategories, TheEditorOpensOnANewStoredOrDeletedCategoryButNotOnAMissingOne)
{
    const PlanCatg fresh = planCategoryOrDefault(*m_db, std::nullopt);
    EXPECT_TRUE(fresh.uuid.isZero()); // saving inserts it under an id of its own
    EXPECT_EQ(fresh.name, QString());
    EXPECT_EQ(fresh.seq, 1);
    EXPECT_TRUE(fresh.sync.enableSync);
    EXPECT_EQ(fresh.planPack, std::nullopt);

    const Uuid stored = addCategory();
    // Deletion only marks the row, so the editor can still open the category and sees it as
    // deleted.
    categories().deleteCategoryWithPlans(stored);
    const PlanCatg found = planCategoryOrDefault(*m_db, stored);
    EXPECT_EQ(found.uuid, stored);
    EXPECT_TRUE(found.deleted);
    EXPECT_EQ(findPlanCatg(*m_db, stored), found);

    const Uuid missing = Uuid::randomV4();
    EXPECT_EQ(findPlanCatg(*m_db, missing), std::nullopt);
    // Caught by hand because the message is checked as well. The failure after the call is needed,
    // since without it a call that does not throw would pass.
    try {
        planCategoryOrDefault(*m_db, missing);
        ADD_FAILURE() << "no error";
    } catch (const StateError &e) {
        EXPECT_EQ(e.message(), "Category not found");
    }
}
