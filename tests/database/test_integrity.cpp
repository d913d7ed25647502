/*
 * Pins how the values of a write are checked for missing and null columns before SQL runs. A table
 * of cases feeds the full check and its quick mask form with the same input, so the two have to
 * agree, and a second test repeats the idea with companions and a whole row record. The remaining
 * tests write through a real database and look at what a rejected insert, transaction or upsert
 * leaves behind. Failures are compared as ordered lists, so the order in which columns are
 * reported is part of the contract.
 */
#include "db_fixture.h"
#include "platform/sql/sql_error.h"

using namespace zmk;
using namespace zmk::db;
using sql::SqlValue;

namespace {

// Reported for a column that is absent from an insert. The message tests further down spell this
// text out again, so a change of wording has to be made there as well.
const QString required = QStringLiteral("This value was required, but isn't present");
// Reported for a column that is present but holds null, in updates as well as inserts. Having a
// default does not excuse it, as the pg_reason case shows: the default only helps when the column
// is left out.
const QString notNullable =
    QStringLiteral("This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.");

struct CheckCase
{
    const char *name;
    // Held by reference and not copied, so the table declaration has to outlive the case.
    const TableDecl &table;
    // Keyed by SQL column names such as updated_at, while the expected failures use field names
    // such as updatedAt.
    ColumnValues values;
    // When true, absent columns can be reported too; when false, only nulls among the given values
    // are.
    bool inserting;
    QList<ValueFailure> failures;
};

// A complete task that passes the insert check, so a test can take away one field and get exactly
// that one failure. Every call uses the same uuid, so tests that store several tasks have to
// replace it.
IndependentTasksCompanion taskValues()
{
    return IndependentTasksCompanion::forInsert(Uuid::fromBytes(QByteArray(16, 't')), std::nullopt, "floating", 0,
                                                std::nullopt, std::nullopt, 1024, "content", AssignText{"{}"}, "",
                                                false, false);
}

} // namespace

TEST(IntegrityCheck, PresenceAndNullnessTable)
{
    const QByteArray uuid(16, 'u');
    // The expected order of failures belongs to the table, not to the input or the kind of
    // failure. In "sync columns come first" enable_sync is given before version, yet version is
    // reported first and the missing seq last; in the proposal case the null updatedAt comes after
    // six missing columns.
    const QList<CheckCase> cases{
        {"order without seq",
         globalOrdersTable(),
         {{"uuid", uuid}, {"entity_type", "task"}, {"entity_uuid", uuid}},
         true,
         {{"seq", required}}},
        {"order with only seq (converted columns are not looked at)", globalOrdersTable(), {{"seq", 1}}, true, {}},
        {"task without seq and content",
         independentTasksTable(),
         {{"uuid", uuid},
          {"timezone", ""},
          {"time_type", "floating"},
          {"start_at_utc", 0},
          {"local_date", ""},
          {"local_time", ""},
          {"assign", "{}"},
          {"tags_joined", ""},
          {"done", 0},
          {"deleted", 0}},
         true,
         {{"seq", required}, {"content", required}}},
        {"day without date and flag",
         eventsInDayTable(),
         {{"uuid", uuid}, {"timezone", ""}},
         true,
         {{"date", required}, {"planIsUpdated", required}}},
        {"task content set to null",
         independentTasksTable(),
         {{"content", SqlValue()}},
         false,
         {{"content", notNullable}}},
        {"null in a NOT NULL column with a default",
         planInfosTable(),
         {{"pg_reason", SqlValue()}},
         false,
         {{"pgReason", notNullable}}},
        {"update never reports a missing column", independentTasksTable(), {{"done", 1}}, false, {}},
        {"update without values", independentTasksTable(), {}, false, {}},
        {"nullable columns take null",
         independentTasksTable(),
         {{"style", SqlValue()}, {"notification_id", SqlValue()}, {"completed_at", SqlValue()}},
         false,
         {}},
        {"progress unit null", taskProgressSituationsTable(), {{"unit", SqlValue()}}, false, {}},
        {"state diff null", planStateInDaysTable(), {{"diff", SqlValue()}}, false, {}},
        {"device upload time null", devicesTable(), {{"last_upload_at", SqlValue()}}, false, {}},
        {"device with app id and name", devicesTable(), {{"app_id", "a"}, {"name", "n"}}, true, {}},
        {"device without anything", devicesTable(), {}, true, {{"appId", required}, {"name", required}}},
        {"proposal order of checks",
         potentialTasksTable(),
         {{"updated_at", SqlValue()}},
         true,
         {{"timeType", required},
          {"startAtUtc", required},
          {"seq", required},
          {"content", required},
          {"deleted", required},
          {"changed", required},
          {"updatedAt", notNullable}}},
        {"pack deleted may be absent, category deleted may not",
         planCategoriesTable(),
         {{"name", "n"}, {"desc", "d"}, {"seq", 1}, {"closed", 0}},
         true,
         {{"deleted", required}}},
        {"pack", planPackagesTable(), {{"name", "n"}, {"description", "d"}, {"seq", 1}}, true, {}},
        {"clipping category seq may be absent", clippingCategoriesTable(), {{"name", "n"}, {"rules", "[]"}}, true, {}},
        {"sync columns come first",
         globalOrdersTable(),
         {{"enable_sync", SqlValue()}, {"version", SqlValue()}},
         true,
         {{"version", notNullable}, {"enableSync", notNullable}, {"seq", required}}},
        {"state",
         planStateInDaysTable(),
         {{"id", SqlValue()}},
         true,
         {{"id", notNullable}, {"date", required}, {"status", required}, {"needDel", required}}},
    };
    for (const CheckCase &c : cases) {
        // An explicit null has to stay distinct from an absent column here: {"content",
        // SqlValue()} must give the not-nullable failure, even in an update, where an absent
        // content gives none.
        const WriteValues written = WriteValues::fromNamed(c.table, c.values);
        EXPECT_EQ(verifyWriteValues(written, c.inserting), c.failures) << c.name;
        // The quick form that writes take first passes exactly the values without failures.
        EXPECT_EQ(CheckedColumns::of(c.table).pass(written.columnMask(), written.nullMask(), c.inserting),
                  c.failures.isEmpty())
            << c.name;
    }
}

TEST(IntegrityCheck, ValueSetsAndWholeRows)
{
    GlobalOrdersCompanion order;
    order.uuid = Uuid::fromBytes(QByteArray(16, 'o'));
    order.entityType = OrderEntityType::task;
    order.entityUuid = Uuid::fromBytes(QByteArray(16, 'e'));
    EXPECT_EQ(verifyValues(order, true), (QList<ValueFailure>{{"seq", required}}));
    // Without the second argument the missing seq is not reported, just as for an update.
    EXPECT_EQ(verifyValues(order), QList<ValueFailure>());

    // A whole row record's nones count as absent.
    IndependentTask row;
    row.timeType = "floating";
    EXPECT_EQ(verifyValues(row, true), QList<ValueFailure>());
    EXPECT_EQ(verifyValues(taskValues(), true), QList<ValueFailure>());
}

class Integrity : public DatabaseTest
{
};

TEST_F(Integrity, AFailedCheckWritesNothing)
{
    m_db->connection();
    QStringList ran;
    m_db->setStatementObserver([&](const QString &sql) { ran << sql; });
    int emitted = 0;
    Subscription sub = m_db->watchRows<GlobalOrder>().subscribe([&](const QList<GlobalOrder> &) { ++emitted; });
    // Drops whatever subscribing has run, so that the list compared below covers the insert alone.
    ran.clear();

    GlobalOrdersCompanion order;
    order.uuid = Uuid::parse("0102030405060708090a0b0c0d0e0f10");
    order.entityType = OrderEntityType::task;
    order.entityUuid = Uuid::parse("0102030405060708090a0b0c0d0e0f11");
    try {
        m_db->insert(order);
        // Reached only if the insert did not throw; FAIL() then leaves the test at once.
        FAIL();
    } catch (const InvalidValuesError &e) {
        // The whole text is compared: every field is printed, absent ones included, but only seq
        // gets a bullet. The uuids are parsed without dashes and printed with them.
        EXPECT_EQ(e.message(),
                  "Sorry, GlobalOrdersCompanion(uuid: Value(01020304-0506-0708-090a-0b0c0d0e0f10), updatedAt: "
                  "Value.absent(), createdAt: Value.absent(), version: Value.absent(), syncStatus: Value.absent(), "
                  "lastModifiedBy: Value.absent(), enableSync: Value.absent(), entityType: "
                  "Value(OrderEntityType.task), entityUuid: Value(01020304-0506-0708-090a-0b0c0d0e0f11), seq: "
                  "Value.absent(), rowid: Value.absent()) cannot be used for that because: \n"
                  "\u2022 seq: This value was required, but isn't present\n");
        EXPECT_EQ(e.failures().size(), 1);
    }
    // The check comes before the first statement, so the observer must have seen nothing.
    EXPECT_EQ(ran, QStringList());
    // The one emission is the initial result of the subscription; the rejected insert must not add
    // another.
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(count("global_orders"), 0);

    // The same in a transaction rolls the whole unit back.
    EXPECT_THROW(m_db->transaction([&] {
        // This insert is valid on its own. It has to vanish because the exception from the next
        // one passes out of the transaction.
        m_db->insert(taskValues());
        m_db->insert(order);
    }),
                 InvalidValuesError);
    EXPECT_EQ(count("independent_tasks"), 0);
    EXPECT_EQ(emitted, 1);
}

// Every write is checked, also one of a shape of values that an earlier write of the same table had, passed or
// failed.
TEST_F(Integrity, EveryWriteOfAShapeSeenBeforeIsCheckedAgain)
{
    IndependentTasksCompanion withoutSeq = taskValues();
    withoutSeq.seq = Value<qint64>::absent();
    // Changes only the uuid, so each task is a separate row while the set of present columns stays
    // the same.
    const auto numbered = [](char b) {
        IndependentTasksCompanion values = taskValues();
        values.uuid = id(b);
        return values;
    };
    // Passing and failing shapes alternate, so a result remembered for one must not leak into the
    // other. Task 'c' is rolled back with its transaction, which is why two rows are expected at
    // the end.
    m_db->insert(numbered('a'));
    EXPECT_THROW(m_db->insert(withoutSeq), InvalidValuesError);
    m_db->insert(numbered('b'));
    EXPECT_THROW(m_db->insert(withoutSeq), InvalidValuesError);
    EXPECT_THROW(m_db->transaction([&] {
        m_db->insert(numbered('c'));
        m_db->insert(withoutSeq);
    }),
                 InvalidValuesError);
    IndependentTasksCompanion noContent;
    noContent.content = Value<QString>::absent();
    noContent.seq = 5;
    // An update may lack content, so this passes and touches one row. The absent content is not
    // written, and the stored text survives next to the new seq of 5.
    EXPECT_EQ(m_db->update(noContent, Where::equals("uuid", id('a').toBytes())), 1);
    // Ordered by uuid, because the expectations below address the rows by index.
    const QList<IndependentTask> rows = m_db->selectRows<IndependentTask>({}, "uuid");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].uuid, id('a'));
    EXPECT_EQ(rows[0].seq, 5);
    EXPECT_EQ(rows[0].content, "content");
    EXPECT_EQ(rows[1].uuid, id('b'));
}

TEST_F(Integrity, ConvertedColumnsAreLeftToSqlite)
{
    GlobalOrdersCompanion order;
    // Only seq is set. The check does not look at uuid, entity_type and entity_uuid, so the insert
    // reaches SQLite and its constraint raises the error instead.
    order.seq = 1;
    try {
        m_db->insert(order);
        FAIL();
    } catch (const sql::SqlError &e) {
        // Only the start is compared, which leaves open which of the missing columns SQLite names.
        EXPECT_TRUE(e.message().startsWith("NOT NULL constraint failed: global_orders.")) << e.message().toStdString();
    }
}

TEST_F(Integrity, TheMessageHidesTheCredential)
{
    IndependentTasksCompanion values = taskValues();
    values.assign = AssignText{R"({"to":"machine","via":"api","auth":"hunter2"})"};
    // Leaving out seq forces the failure whose message prints all values, assign among them. Only
    // the auth value is masked there; to and via stay readable.
    values.seq = Value<qint64>::absent();
    try {
        m_db->insert(values);
        FAIL();
    } catch (const InvalidValuesError &e) {
        EXPECT_FALSE(e.message().contains("hunter2"));
        EXPECT_TRUE(e.message().contains(R"(assign: Value({"to":"machine","via":"api","auth":"***"}))"));
        EXPECT_TRUE(e.message().endsWith("\u2022 seq: This value was required, but isn't present\n"));
    }
}

TEST_F(Integrity, UpsertChecksTheUpdateValuesToo)
{
    const auto device = [](const char *appId, const char *name) {
        DevicesCompanion d;
        d.appId = QString::fromUtf8(appId);
        d.name = QString::fromUtf8(name);
        return d;
    };
    m_db->insertOnConflictUpdate(device("client-1", "Laptop"), std::nullopt, {"app_id"});
    // With no separate update values, the inserted ones also serve for the update, so the second
    // call renames the existing row and adds none.
    m_db->insertOnConflictUpdate(device("client-1", "Work laptop"), std::nullopt, {"app_id"});
    QList<Device> rows = m_db->selectRows<Device>(Where::equals("app_id", "client-1"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().name, "Work laptop");

    DevicesCompanion rename;
    rename.name = QStringLiteral("Tablet");
    // The insert values must be complete even though the row exists and the update applies:
    // "ignored" satisfies the check but is not stored. The update values may be partial, here just
    // a name.
    m_db->insertOnConflictUpdate(device("client-1", "ignored"), rename, {"app_id"});
    EXPECT_EQ(m_db->selectRows<Device>(Where::equals("app_id", "client-1")).first().name, "Tablet");

    // The inserted values are checked as an insert even when the row exists.
    DevicesCompanion nameless;
    nameless.appId = QStringLiteral("client-1");
    // The update values alone would be fine, but the insert lacks the required name, so the call
    // throws and the stored name stays "Tablet".
    EXPECT_THROW(m_db->insertOnConflictUpdate(nameless, rename, {"app_id"}), InvalidValuesError);
    EXPECT_EQ(m_db->selectRows<Device>(Where::equals("app_id", "client-1")).first().name, "Tablet");
}
