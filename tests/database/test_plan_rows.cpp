/*
 * Checks how plans, their day states and day records turn into database rows and back, using the
 * conversion functions directly on a test database without a repository between them. Plans go in
 * through planInsertCompanion, or as raw column values where a row must hold what those functions
 * would not write; they are read with toPlan and saved again through fromPlanRecord. The central
 * rule is that a save must not lose data: some columns stay as stored whatever the record says,
 * and a definition that can't be read is kept word for word.
 */
#include "../model/record_test_helpers.h"
#include "database/plan_rows.h"
#include "db_fixture.h"
#include "platform/clock.h"

using namespace zmk;
using namespace zmk::db;

namespace {

// Two raw strings that the compiler joins into one JSON text. Tags, the off flag and the comment
// all have values other than the defaults, so the columns derived from them can be told from
// columns left unset.
const char *kDefinition = R"({"desc":"stretch","trigger":[{"pattern":"DateRP","every":["Mon"]}],"tag":["a","b"],)"
                          R"("off":true,"comment":"c"})";

class PlanRowsTest : public DatabaseTest
{
protected:
    // If the row is missing, the check fails and value(0) returns a default row, so the test goes
    // on without reading past the end of the list.
    PlanInfo storedPlan(const Uuid &uuid)
    {
        const QList<PlanInfo> rows = m_db->selectRows<PlanInfo>(Where::equals(QStringLiteral("uuid"), uuid.toBytes()));
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }

    // A row written as another program (or a damaged file) left it.
    Uuid insertRawPlan(const QString &json, const QString &pgReason = QStringLiteral("planned"))
    {
        // The tags, off flag and comment given here differ from what the definition says (x,y
        // against a,b). A test can thus see whether a save kept the columns or derived them anew.
        // The id is fixed, so a second row needs the first one deleted before it.
        PlanInfosCompanion c = PlanInfosCompanion::forInsert(
            id('p'), QStringLiteral("Asia/Tokyo"), 5, json, QStringLiteral("x,y"), true, false, QStringLiteral("kept"));
        c.pgReason = pgReason;
        c.packPlanPath = QStringLiteral("2.0#4");
        m_db->insert(c);
        return id('p');
    }

    // Expects that exactly one row was changed: an update that matches no row would otherwise pass
    // unnoticed.
    void save(const Plan &plan)
    {
        EXPECT_EQ(m_db->update(fromPlanRecord(plan), Where::equals(QStringLiteral("uuid"), plan.uuid.toBytes())), 1);
    }
};

} // namespace

TEST_F(PlanRowsTest, APlanReadsBackAsItWasWritten)
{
    // The clock counts in microseconds and the row's times are compared in milliseconds, so the
    // value ends in zeros and nothing is lost in the conversion.
    FakeClock clock(1'700'000'000'000'000);
    ScopedClock scoped(clock);
    Plan plan = Plan::create(PlanModel::fromJson(parseJson(QString::fromUtf8(kDefinition))));
    plan.link = LinkModel{id('r'), id('g'), PgReason::proposed};
    plan.timezone = QStringLiteral("Europe/Madrid");
    plan.packPlanPath = QStringLiteral("1.2#3");
    plan.seq = 40;
    plan.sync.enableSync = false;
    m_db->insert(planInsertCompanion(plan));

    const QList<PlanInfo> rows = m_db->selectRows<PlanInfo>();
    ASSERT_EQ(rows.size(), 1);
    const PlanInfo &row = rows[0];
    EXPECT_EQ(row.tagsJoined, QStringLiteral("a,b"));
    EXPECT_TRUE(row.off);
    EXPECT_EQ(row.comment, QStringLiteral("c"));
    EXPECT_EQ(row.pgReason, QStringLiteral("proposed"));
    EXPECT_EQ(row.lastModifiedBy, QString());

    const Plan read = toPlan(row);
    // The row has its own new id; everything else is the plan's.
    EXPECT_FALSE(read.uuid.isZero());
    EXPECT_NE(read.uuid, plan.uuid);
    EXPECT_EQ(read.createdAt, DateTime::fromEpochMillis(1'700'000'000'000, Zone::local()));
    EXPECT_EQ(read.updatedAt, DateTime::fromEpochMillis(1'700'000'000'000, Zone::local()));
    EXPECT_EQ(read, plan.copyWith([&](Plan &p) {
        p.uuid = read.uuid;
        p.createdAt = read.createdAt;
        p.updatedAt = read.updatedAt;
    }));

    // A given order number wins over the plan's; each insert gets another id.
    m_db->insert(planInsertCompanion(plan, 99));
    EXPECT_EQ(m_db->selectRows<PlanInfo>(Where::equals(QStringLiteral("seq"), 99)).size(), 1);
}

TEST_F(PlanRowsTest, AnUpdateLeavesOrderCreationVersionAndSyncFlagAsStored)
{
    const Uuid uuid = insertRawPlan(QString::fromUtf8(kDefinition));
    // Sets the columns by plain SQL to values that a new row doesn't have. Only then does the test
    // show which ones a save leaves alone and which it resets.
    m_db->customStatement(QStringLiteral("UPDATE plan_infos SET version = 7, sync_status = 'applied', "
                                         "last_modified_by = 'peer', enable_sync = 0"),
                          {}, {});
    const PlanInfo before = storedPlan(uuid);
    Plan plan = toPlan(before);
    // The order number and the sync flag are changed in the record but must not reach the row. The
    // deletion and the tags must.
    plan.seq = 1000;
    plan.sync.enableSync = true;
    plan.deleted = true;
    plan.model.tag = {QStringLiteral("z")};
    save(plan);

    const PlanInfo after = storedPlan(uuid);
    EXPECT_EQ(after.seq, before.seq);
    EXPECT_EQ(after.createdAt, before.createdAt);
    EXPECT_EQ(after.version, 7);
    EXPECT_FALSE(after.enableSync);
    // A save marks the row as a local change that is still to be synced: applied goes back to
    // pending and the name of the last modifier is cleared, while the version stays at 7.
    EXPECT_EQ(after.syncStatus, SyncStatus::pending);
    EXPECT_EQ(after.lastModifiedBy, QString());
    EXPECT_TRUE(after.deleted);
    EXPECT_EQ(after.tagsJoined, QStringLiteral("z"));
}

TEST_F(PlanRowsTest, AnEmptyReasonReadsAsPlanned)
{
    EXPECT_EQ(toPlan(storedPlan(insertRawPlan(QString::fromUtf8(kDefinition), QString()))).link.pgReason,
              PgReason::planned);
}

TEST_F(PlanRowsTest, AnUnreadableDefinitionShowsThePlaceholderAndKeepsTheOtherColumns)
{
    // Two ways to be unreadable: text that isn't JSON, and valid JSON that lacks required fields.
    // Both must end in the same placeholder with the original text kept beside it.
    for (const QString &json : {QStringLiteral("{not json"), QStringLiteral(R"({"desc":"no off","trigger":[]})")}) {
        // Each round inserts under the same id, so the row of the round before has to go first.
        m_db->deleteWhere<PlanInfo>({});
        const Plan p = toPlan(storedPlan(insertRawPlan(json)));
        EXPECT_TRUE(p.isUnreadable()) << json.toStdString();
        EXPECT_EQ(p.unreadableJson, json);
        EXPECT_EQ(p.model, unreadablePlanModel());
        EXPECT_EQ(p.model.descText(), QStringLiteral("格式异常"));
        EXPECT_EQ(p.seq, 5);
        EXPECT_EQ(p.timezone, QStringLiteral("Asia/Tokyo"));
        EXPECT_EQ(p.packPlanPath, QStringLiteral("2.0#4"));
    }
}

TEST_F(PlanRowsTest, AnUnreadablePlanSurvivesASaveOfAnotherField)
{
    const QString broken = QStringLiteral(R"({"desc":"half written","trigger":[{"pattern":)");
    const Uuid uuid = insertRawPlan(broken);
    Plan plan = toPlan(storedPlan(uuid));
    plan.timezone = QStringLiteral("Europe/Madrid");
    plan.deleted = true;
    save(plan);

    const PlanInfo row = storedPlan(uuid);
    // The record holds the placeholder as its model. Writing that out would destroy the only copy
    // of the definition, so the save has to put the stored text back unchanged.
    EXPECT_EQ(row.json, broken);
    // The columns that follow from the definition stay as they were too.
    EXPECT_EQ(row.tagsJoined, QStringLiteral("x,y"));
    EXPECT_TRUE(row.off);
    EXPECT_EQ(row.comment, QStringLiteral("kept"));
    EXPECT_EQ(row.timezone, QStringLiteral("Europe/Madrid"));
    EXPECT_TRUE(row.deleted);
    EXPECT_EQ(toPlan(row).unreadableJson, broken);

    // A definition put in its place is stored, and the plan reads normally again.
    Plan replaced = toPlan(row);
    // The record still carries the broken text in unreadableJson. A model that has been replaced
    // wins over it, and the derived columns follow the new definition again.
    replaced.model = PlanModel::fromJson(parseJson(QString::fromUtf8(kDefinition)));
    save(replaced);
    const Plan fixed = toPlan(storedPlan(uuid));
    EXPECT_FALSE(fixed.isUnreadable());
    EXPECT_EQ(fixed.model, replaced.model);
    EXPECT_EQ(storedPlan(uuid).tagsJoined, QStringLiteral("a,b"));
}

TEST_F(PlanRowsTest, AStoredPlanStateReadsBack)
{
    const Uuid uuid = insertRawPlan(QString::fromUtf8(kDefinition));
    PlanState state;
    state.status = PlanStatus::delayOutput;
    state.needDel = true;
    state.diff = parseJson(QStringLiteral(R"({"max_count":2})"));
    // Code and content have no place in the row. They are set here to show that they read back as
    // 0 and empty, without disturbing the other values.
    state.code = 3;
    state.content = QStringLiteral("not stored");
    m_db->insert(planStateForPlanDay(QStringLiteral("2024-03-05"), uuid, state));
    m_db->insert(planStateForPlanDay(QStringLiteral("2024-03-06"), uuid, PlanState::handled()));

    const QList<PlanStateInDay> rows = m_db->selectRows<PlanStateInDay>({}, QStringLiteral("date"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].timezone, std::nullopt);
    EXPECT_EQ(rows[0].status, 3);
    EXPECT_EQ(planStateFromRow(rows[0]), state.copyWith([](PlanState &s) {
        s.code = 0;
        s.content.clear();
    }));
    EXPECT_EQ(rows[1].diff, std::nullopt);
    // A deletion mark that isn't set in the record comes back from the row as false, so a state
    // read back isn't always equal to the one written.
    EXPECT_EQ(planStateFromRow(rows[1]), PlanState::handled().copyWith([](PlanState &s) { s.needDel = false; }));

    // The row is altered in memory, since the error belongs to the conversion. An unknown status
    // number must raise it rather than pass as some valid status.
    PlanStateInDay unknown = rows[0];
    unknown.status = 9;
    EXPECT_EQ(zmk::test::errorOf<ArgumentError>([&] { planStateFromRow(unknown); }),
              QStringLiteral("Invalid PlanStatus value: 9"));
}

TEST_F(PlanRowsTest, ANewDayRecordHasItsDefaults)
{
    // The hour is dropped: 5 March 2024 at 14:00 is stored as the bare date, with no timezone
    // beside it.
    m_db->insert(newDayRecordValues(DateTime::fromCivil(Zone::local(), 2024, 3, 5, 14)));
    const QList<EventsInDayData> rows = m_db->selectRows<EventsInDayData>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].date, QStringLiteral("2024-03-05"));
    EXPECT_EQ(rows[0].timezone, std::nullopt);
    EXPECT_FALSE(rows[0].planIsUpdated);
    EXPECT_EQ(rows[0].syncStatus, SyncStatus::pending);
    EXPECT_EQ(rows[0].lastModifiedBy, QString());
    EXPECT_TRUE(rows[0].enableSync);
    EXPECT_FALSE(rows[0].uuid.isZero());
}
