/*
 * Exercises the pack repository and the free functions over it against a real database, with a
 * fake clock so that time stamps can be compared exactly. Tests write through the repository, then
 * read the raw row to see the stored columns, or read the pack back to see what the reader makes
 * of them. Helpers first put rows into a state that a local write would not leave, such as an
 * applied sync status, so that a kept column can be told from a rewritten one. The cases cover
 * numbering at the end of the list, damaged columns, updates, the trash, removal with its
 * categories, and the watched list.
 */
#include "database/dao.h"
#include "database/db_fixture.h"
#include "model/seq.h"
#include "pack/pack_store.h"
#include "platform/clock.h"
#include "platform/sql/sql_error.h"
#include "support/record_printing.h"

using namespace zmk;
using namespace zmk::db;

namespace {

constexpr qint64 t0 = 1717234200000; // 2024-06-01T09:30:00Z

// Gives the variable, plan and tag lists one item each, so a list column that was dropped or
// swapped on the way to the table shows up in a comparison.
PlanPack packNamed(const QString &name, bool enableSync = true)
{
    PlanPackModel m = newPlanPackModel(name);
    m.packageVersion = QStringLiteral("1.0.0");
    PlanPackVariable city;
    city.varName = QStringLiteral("city");
    city.defaultValue = "Paris";
    m.variables = {city};
    m.plans = {PlanTemplate{Json::parse(R"({"id": 1, "desc": "Walk in {{ city }}"})")}};
    m.publicTags = {PlanPackPublicTag{QStringLiteral("walk"), QString()}};
    return newPlanPack(m, enableSync);
}

} // namespace

class PackStore : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Each test starts at t0. A test that checks a later stamp moves the clock itself,
        // otherwise creation and update times would be equal and prove nothing.
        m_clock.setMillis(t0);
    }

    PlanPackRepository &packs() { return PlanPackRepository::of(*m_db); }

    // Reads the raw row, deleted or not. If none matches, the expectation fails and value(0)
    // returns a default row, so the test goes on without reading past the list.
    PlanPackage row(const Uuid &uuid)
    {
        const QList<PlanPackage> rows = m_db->selectRows<PlanPackage>(uuidIs(uuid));
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }
    // A stored pack with a chosen seq, as another device could have left it.
    Uuid storeWithSeq(qint64 seq, bool deleted = false)
    {
        // The seq goes into the name, so a list of names such as "at 200" also shows the order.
        PlanPack p = packNamed(QStringLiteral("at %1").arg(seq));
        p.seq = seq;
        p.deleted = deleted;
        // Calls insert, which stores the seq it is given; addPlanPack would replace it with a
        // number at the end of the list.
        return packs().insert(p);
    }
    // Makes a row look as sync left it: applied, version 5, changed by another device.
    void markSynced(const Uuid &uuid)
    {
        // Each value differs from what a local write stamps: 1 and 2 are far from the clock's t0,
        // and the status is not pending. A test can then see which columns a later write touched
        // and which it kept.
        PlanPackagesCompanion v;
        v.syncStatus = SyncStatus::applied;
        v.version = 5;
        v.lastModifiedBy = QStringLiteral("other-device");
        v.updatedAt = 1;
        v.createdAt = 2;
        m_db->update(v, uuidIs(uuid));
    }
    // Compares with the clock as it stands at the call, so the clock must not move between the
    // write and this check. An empty lastModifiedBy marks the change as made on this device.
    void expectStampedNow(const PlanPackage &r)
    {
        EXPECT_EQ(r.updatedAt, m_clock.nowMillis());
        EXPECT_EQ(r.syncStatus, SyncStatus::pending);
        EXPECT_EQ(r.lastModifiedBy, QString());
    }
    // Starts out applied and with updatedAt 1, so any write to the category by the code under test
    // is visible in these two columns.
    Uuid addCategory(const QString &name, const std::optional<Uuid> &pack)
    {
        const Uuid uuid = Uuid::randomV4();
        PlanCategoriesCompanion c = PlanCategoriesCompanion::forInsert(uuid, name, QString(), 1, false, false);
        c.planPackId = pack;
        c.syncStatus = SyncStatus::applied;
        c.updatedAt = 1;
        m_db->insert(c);
        return uuid;
    }
    PlanCategory categoryRow(const Uuid &uuid) { return m_db->selectRows<PlanCategory>(uuidIs(uuid)).value(0); }

    // Must stay declared before m_scoped, which refers to it: members are built in this order and
    // destroyed in reverse, so the clock outlives its scope.
    FakeClock m_clock;
    ScopedClock m_scoped{m_clock};
};

TEST_F(PackStore, EachDatabaseSharesOneRepository)
{
    // Compares addresses, so two equal but separate repositories would fail.
    EXPECT_EQ(&PlanPackRepository::of(*m_db), &packs());
}

TEST_F(PackStore, AddedPacksGoToTheEndOfTheList)
{
    EXPECT_EQ(packs().maxSeq(), 0);
    const Uuid first = addPlanPack(*m_db, packNamed(QStringLiteral("first")));
    // An empty table has the maximum 0, and each new pack takes the maximum plus 1024: 0 gives
    // 1024, then 1024 gives 2048.
    EXPECT_EQ(row(first).seq, 1024);
    const Uuid second = addPlanPack(*m_db, packNamed(QStringLiteral("second")));
    EXPECT_EQ(row(second).seq, 2048);
    EXPECT_EQ(packs().maxSeq(), 2048);
}

TEST_F(PackStore, ADeletedPackCountsForTheLargestNumber)
{
    // If the trash were left out, the next pack would get 1024, and restoring this one could bring
    // back a number already passed or used.
    storeWithSeq(5000, true);
    EXPECT_EQ(packs().maxSeq(), 5000);
    EXPECT_EQ(row(addPlanPack(*m_db, packNamed(QStringLiteral("next")))).seq, 6024);
}

TEST_F(PackStore, NearTheCeilingNumbersTakeTheMidpointAndNeverReachIt)
{
    storeWithSeq(kSeqCeiling - 1000);
    const Uuid next = addPlanPack(*m_db, packNamed(QStringLiteral("next")));
    // Adding 1024 to ceiling - 1000 would pass the ceiling by 24, so the number is halfway between
    // the two: ceiling - 500.
    EXPECT_EQ(row(next).seq, (kSeqCeiling - 1000 + kSeqCeiling) / 2);
    qint64 last = row(next).seq;
    for (int i = 0; i < 20; ++i) {
        const qint64 seq = row(addPlanPack(*m_db, packNamed(QStringLiteral("more")))).seq;
        // Equality is allowed because the gap runs out: 500, 250, 125, 63, 32, 16, 8, 4, 2, 1.
        // From ceiling - 1 the rounded-down midpoint is ceiling - 1 again, so the later packs of
        // these 20 share that number.
        EXPECT_GE(seq, last);
        EXPECT_LT(seq, kSeqCeiling);
        last = seq;
    }
}

TEST_F(PackStore, InsertWritesTheManifestAndTheSyncFlagAsALocalWrite)
{
    PlanPack pack = packNamed(QStringLiteral("Walks"), false);
    pack.seq = 7;
    const Uuid uuid = packs().insert(pack);
    const PlanPackage r = row(uuid);
    EXPECT_EQ(r.name, QStringLiteral("Walks"));
    EXPECT_EQ(r.packageVersion, QStringLiteral("1.0.0"));
    EXPECT_TRUE(r.idempotent);
    // Compares the exact text, so key order and the defaults written for unset fields are part of
    // what is checked.
    EXPECT_EQ(
        r.variablesJson,
        QStringLiteral(
            R"([{"var_name":"city","name":"","description":"","type":"string","default":"Paris","required":true}])"));
    EXPECT_EQ(r.plansJson, QStringLiteral(R"([{"id":1,"desc":"Walk in {{ city }}"}])"));
    EXPECT_EQ(r.publicTagsJson, QStringLiteral(R"([{"name":"walk","description":""}])"));
    EXPECT_EQ(r.seq, 7);
    EXPECT_FALSE(r.enableSync);
    // A local insert starts at version 0 and pending, although its sync flag is off.
    EXPECT_EQ(r.version, 0);
    EXPECT_EQ(r.createdAt, t0);
    expectStampedNow(r);

    // A pack's own uuid is kept.
    const Uuid own = Uuid::randomV4();
    pack.uuid = own;
    EXPECT_EQ(packs().insert(pack), own);
}

TEST_F(PackStore, FindReadsThePackBack)
{
    const PlanPack pack = packNamed(QStringLiteral("Walks"));
    const Uuid uuid = addPlanPack(*m_db, pack);
    const std::optional<PlanPack> found = packs().findByUuid(uuid);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->model, pack.model);
    EXPECT_EQ(found->uuid, uuid);
    EXPECT_EQ(found->seq, 1024);
    // Version 0 and pending come from the insert; the last field is the sync flag that packNamed
    // turns on by default.
    EXPECT_EQ(found->sync, (SyncModel{0, SyncStatus::pending, QString(), true}));
    EXPECT_EQ(found->createdAt, DateTime::fromEpochMillis(t0, Zone::local()));
    EXPECT_EQ(found->updatedAt, DateTime::fromEpochMillis(t0, Zone::local()));
    EXPECT_FALSE(packs().findByUuid(Uuid::randomV4()));

    // Deleted packs are found too.
    m_db->planPackDao().softDelete(uuid);
    ASSERT_TRUE(packs().findByUuid(uuid));
    EXPECT_TRUE(packs().findByUuid(uuid)->deleted);
}

TEST_F(PackStore, DamagedListColumnsReadAsEmptyLists)
{
    const Uuid uuid = addPlanPack(*m_db, packNamed(QStringLiteral("Walks")));
    // Text that is not JSON, or JSON that is not an array, reads as an empty list. Inside an
    // array, items that are not objects are skipped: "[null, {"id": 1}, []]" leaves one plan. An
    // unknown variable type empties the whole variable list even though the {} beside it is
    // readable, while {} does count as a plan.
    const struct
    {
        const char *variables;
        const char *plans;
        const char *tags;
        int variableCount, planCount, tagCount;
    } cases[] = {
        {"", "", "", 0, 0, 0},
        {"not json", "[", "{}", 0, 0, 0},
        {"{\"var_name\": \"a\"}", "\"x\"", "3", 0, 0, 0},
        {"[1, {\"var_name\": \"a\"}]", "[null, {\"id\": 1}, []]", "[{\"name\": \"t\"}, \"u\"]", 1, 1, 1},
        // An item its reader refuses spoils its list, not the others.
        {"[{\"type\": \"colour\"}, {}]", "[{}]", "[{\"name\": [1]}]", 0, 1, 0},
        {"[{\"name\": 5}, {}]", "[{\"id\": 2}]", "[{\"name\": \"t\"}, {}]", 0, 1, 2},
    };
    for (const auto &c : cases) {
        PlanPackagesCompanion damaged;
        damaged.variablesJson = QString::fromUtf8(c.variables);
        damaged.plansJson = QString::fromUtf8(c.plans);
        damaged.publicTagsJson = QString::fromUtf8(c.tags);
        // Only the three list columns are set in the companion, so the name survives and is
        // checked at the end of each round.
        m_db->update(damaged, uuidIs(uuid));
        const std::optional<PlanPack> found = packs().findByUuid(uuid);
        ASSERT_TRUE(found) << c.variables;
        EXPECT_EQ(found->model.variables.size(), c.variableCount) << c.variables;
        EXPECT_EQ(found->model.plans.size(), c.planCount) << c.plans;
        EXPECT_EQ(found->model.publicTags.size(), c.tagCount) << c.tags;
        EXPECT_EQ(found->model.name, QStringLiteral("Walks"));
    }
}

TEST_F(PackStore, AnUpdateKeepsCreationVersionAndSyncFlagAndSetsPending)
{
    const Uuid uuid = addPlanPack(*m_db, packNamed(QStringLiteral("Walks"), true));
    markSynced(uuid);
    m_clock.setMillis(t0 + 5000);

    PlanPack edited = *packs().findByUuid(uuid);
    edited.model.name = QStringLiteral("Long walks");
    edited.model.plans << PlanTemplate{Json::parse(R"({"id": 2, "desc": "Rest"})")};
    edited.seq = 99;
    // These values must all be ignored: the row keeps version 5 and its sync flag, and becomes
    // pending instead of applied.
    edited.sync = SyncModel{0, SyncStatus::applied, QStringLiteral("x"), false};
    packs().updatePack(edited);

    const PlanPackage r = row(uuid);
    EXPECT_EQ(r.name, QStringLiteral("Long walks"));
    EXPECT_EQ(r.plansJson, QStringLiteral(R"([{"id":1,"desc":"Walk in {{ city }}"},{"id":2,"desc":"Rest"}])"));
    EXPECT_EQ(r.seq, 99);
    EXPECT_EQ(r.createdAt, 2);
    // An update does not raise the version; it stays as markSynced left it.
    EXPECT_EQ(r.version, 5);
    EXPECT_TRUE(r.enableSync);
    expectStampedNow(r);
    EXPECT_EQ(packs().findByUuid(uuid)->model, edited.model);
}

TEST_F(PackStore, AnUpdateWithoutUuidFailsAndWritesNothing)
{
    const Uuid uuid = addPlanPack(*m_db, packNamed(QStringLiteral("Walks")));
    const PlanPackage before = row(uuid);
    m_clock.setMillis(t0 + 5000);
    // Records every statement, so the test also notices one that would match no row. The list has
    // to be checked before row() is called again, since that runs a select of its own.
    QStringList statements;
    m_db->setStatementObserver([&](const QString &sql) { statements << sql; });
    // A missing uuid and a default-built one both count as unsaved.
    for (const std::optional<Uuid> &none : {std::optional<Uuid>(), std::optional<Uuid>(Uuid())}) {
        PlanPack unsaved = packNamed(QStringLiteral("Other"));
        unsaved.uuid = none;
        try {
            packs().updatePack(unsaved);
            // Reached only if updatePack returns normally; without it the test would pass when
            // nothing is thrown.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Cannot update an unsaved plan pack"));
        }
    }
    EXPECT_TRUE(statements.isEmpty()) << statements.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(row(uuid), before);
}

TEST_F(PackStore, AnUpdateOfAnUnknownPackWritesNothing)
{
    const Uuid uuid = addPlanPack(*m_db, packNamed(QStringLiteral("Walks")));
    const PlanPackage before = row(uuid);
    PlanPack stranger = packNamed(QStringLiteral("Stranger"));
    stranger.uuid = Uuid::randomV4();
    EXPECT_NO_THROW(packs().updatePack(stranger));
    // An unknown uuid is no error, but it must not turn the update into an insert either, so the
    // count stays 1.
    EXPECT_EQ(count(QStringLiteral("plan_packages")), 1);
    EXPECT_EQ(row(uuid), before);
}

TEST_F(PackStore, RestoreTakesAPackOutOfTheTrash)
{
    const Uuid uuid = addPlanPack(*m_db, packNamed(QStringLiteral("Walks")));
    m_db->planPackDao().softDelete(uuid);
    // Follows the soft delete so that the row is applied when restore starts; the pending status
    // found afterwards can then come only from restore.
    markSynced(uuid);
    m_clock.setMillis(t0 + 9000);
    packs().restore(uuid);
    const PlanPackage r = row(uuid);
    EXPECT_FALSE(r.deleted);
    expectStampedNow(r);
    EXPECT_EQ(r.version, 5);
}

TEST_F(PackStore, DeleteForeverRemovesThePackAndUnbindsItsCategories)
{
    const Uuid gone = addPlanPack(*m_db, packNamed(QStringLiteral("Walks")));
    const Uuid kept = addPlanPack(*m_db, packNamed(QStringLiteral("Reading")));
    const Uuid bound = addCategory(QStringLiteral("bound"), gone);
    const Uuid other = addCategory(QStringLiteral("other"), kept);
    // The three categories separate the outcomes: bound to the removed pack, bound to another, and
    // bound to none. Only the first may be written.
    const Uuid free = addCategory(QStringLiteral("free"), std::nullopt);
    m_clock.setMillis(t0 + 9000);

    packs().deleteForever(gone);

    EXPECT_FALSE(packs().findByUuid(gone));
    EXPECT_TRUE(packs().findByUuid(kept));
    const PlanCategory unbound = categoryRow(bound);
    EXPECT_FALSE(unbound.planPackId.has_value());
    // Losing the pack is a local change to the category, so it is stamped and set pending like any
    // other edit.
    EXPECT_EQ(unbound.updatedAt, t0 + 9000);
    EXPECT_EQ(unbound.syncStatus, SyncStatus::pending);
    EXPECT_EQ(categoryRow(other).planPackId, kept);
    EXPECT_EQ(categoryRow(other).syncStatus, SyncStatus::applied);
    EXPECT_EQ(categoryRow(free).updatedAt, 1);
}

TEST_F(PackStore, DeleteForeverLeavesEverythingWhenItFails)
{
    const Uuid uuid = addPlanPack(*m_db, packNamed(QStringLiteral("Walks")));
    const Uuid bound = addCategory(QStringLiteral("bound"), uuid);
    // Throws from the observer at the first DELETE and lets other statements run, so an unbinding
    // that came earlier has to be undone with it.
    m_db->setStatementObserver([](const QString &sql) {
        if (sql.startsWith(QStringLiteral("DELETE")))
            throw sql::SqlError(QStringLiteral("disk I/O error"), 10, 10, sql);
    });
    EXPECT_THROW(packs().deleteForever(uuid), sql::SqlError);
    // Takes the failing observer away before the checks read the tables.
    m_db->setStatementObserver({});
    EXPECT_TRUE(packs().findByUuid(uuid));
    EXPECT_EQ(categoryRow(bound).planPackId, uuid);
}

// ---- the "New Plan Pack" sheet's store and the packs' list ----------------------------------------------------------

TEST_F(PackStore, ANewPackTakesTheNumberAfterTheLargestOneStored)
{
    struct Case
    {
        const char *what;
        std::optional<qint64> stored; // the one stored pack's seq, none for an empty table
        bool storedDeleted;
        qint64 expected;
    };
    // In the second case the largest number plus 1024 would be exactly 2^32, which may not be
    // reached, so the midpoint is taken: 4294966272 + 512 = 4294966784.
    const Case cases[] = {
        {"an empty table", std::nullopt, false, 1024},
        {"the last 1024 below 2^32", 4'294'966'272, false, 4'294'966'784},
        {"a deleted pack with the largest number", 5000, true, 6024},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the packs of the round before. Otherwise the last case would number from the one
        // near 2^32 and not from 5000.
        m_db->deleteWhere<PlanPackage>({});
        if (c.stored)
            storeWithSeq(*c.stored, c.storedDeleted);
        const Uuid uuid = saveNewPlanPack(*m_db, QStringLiteral("Morning"), true);
        EXPECT_EQ(row(uuid).seq, c.expected);
    }
}

TEST_F(PackStore, ANewPackIsAnEmptyIdempotentManifestWithItsSyncChoice)
{
    const Uuid uuid = saveNewPlanPack(*m_db, QStringLiteral("Morning"), false);
    const PlanPack pack = *findPlanPack(*m_db, uuid);
    EXPECT_EQ(pack.model, newPlanPackModel(QStringLiteral("Morning")));
    EXPECT_TRUE(pack.model.idempotent);
    EXPECT_EQ(pack.model.packageVersion, "0.0.0");
    EXPECT_TRUE(pack.model.plans.isEmpty());
    EXPECT_FALSE(pack.deleted);
    EXPECT_FALSE(pack.sync.enableSync);
    EXPECT_EQ(pack.sync.syncStatus, SyncStatus::pending);
    EXPECT_EQ(pack.sync.version, 0);
}

TEST_F(PackStore, TheListIsBySeqWithTheTrashOnlyWhenAsked)
{
    storeWithSeq(300);
    // The packs go in as 300, 100, 200, so neither the order of insertion nor its reverse would
    // pass as the order by seq.
    const Uuid trashed = storeWithSeq(100, true);
    storeWithSeq(200);
    const auto names = [](const QList<PlanPack> &list) {
        QStringList out;
        for (const PlanPack &p : list)
            out << p.model.name;
        return out;
    };
    EXPECT_EQ(names(packs().listPacks(false)), (QStringList{"at 200", "at 300"}));
    EXPECT_EQ(names(packs().listPacks(true)), (QStringList{"at 100", "at 200", "at 300"}));

    // Declared before the subscription, whose callback writes to it, so that it is destroyed after
    // the subscription.
    QList<QStringList> seen;
    Subscription subscription =
        packs().watchPacks(false).subscribe([&](const QList<PlanPack> &list) { seen << names(list); });
    packs().restore(trashed);
    // One list arrives on subscribing and one after the restore. The pack enters the watched list
    // at its old place, as its seq is unchanged.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.last(), (QStringList{"at 100", "at 200", "at 300"}));
}
