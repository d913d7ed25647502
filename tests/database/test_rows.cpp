/*
 * Checks both directions between stored rows and records: reading result rows into typed records,
 * and writing value sets and built tasks back. Rows made by hand exercise the readers without a
 * database, while the fixture tests go through real inserts and selects. storedTask gives a
 * complete row, and with swaps a column in it to see how the new value is read or refused. A value
 * set tells an absent value, which is not written, from a present none, and several tests rest on
 * that difference.
 */
#include "database/record_rows.h"
#include "db_fixture.h"
#include "platform/sql/sql_error.h"

#include <QRegularExpression>
#include <limits>

using namespace zmk;
using namespace zmk::db;
using sql::SqlRow;
using sql::SqlValue;

namespace {

// A result row built by hand: column name → stored value.
SqlRow rowOf(const QList<QPair<QString, SqlValue>> &columns)
{
    // Names and values are filled in step, since a value belongs to the name at the same position.
    QStringList names;
    QList<SqlValue> values;
    for (const auto &[name, value] : columns) {
        names << name;
        values << value;
    }
    return SqlRow(std::make_shared<const sql::ResultColumns>(names), values);
}

// A row that reads without error. It stores none in both ways that occur: as "" in timezone,
// local_date and local_time, and as NULL in columns such as style and parent_id.
QList<QPair<QString, SqlValue>> storedTask()
{
    return {{"uuid", QByteArray(16, 'u')},
            {"updated_at", 2},
            {"created_at", 1},
            {"version", 3},
            {"sync_status", "applied"},
            {"last_modified_by", ""},
            {"enable_sync", 1},
            {"timezone", ""},
            {"time_type", "floating"},
            {"start_at_utc", 0},
            {"local_date", ""},
            {"local_time", ""},
            {"plan_pk", SqlValue()},
            {"seq", 1024},
            {"content", "water the plants"},
            {"assign", "{}"},
            {"style", SqlValue()},
            {"tags_joined", "home"},
            {"done", 0},
            {"deleted", 0},
            {"progress_id", SqlValue()},
            {"parent_id", SqlValue()},
            {"notification_id", SqlValue()},
            {"completed_at", SqlValue()},
            {"pg_reason", "proposed"}};
}

// Works on its own copy, so calls can be nested to change several columns. A name that is not in
// the list changes nothing and gives no error, so a misspelt column would leave the row as it was.
QList<QPair<QString, SqlValue>> with(QList<QPair<QString, SqlValue>> columns, const QString &name, SqlValue value)
{
    for (auto &c : columns)
        if (c.first == name)
            c.second = value;
    return columns;
}

template<typename Record> QStringList namesOf()
{
    return Record::recordFieldNames();
}

// Gives the record field names that the columns declare, in declaration order, for comparison with
// recordFieldNames.
QStringList fieldNames(const TableDecl &t)
{
    QStringList names;
    for (const ColumnDecl &c : t.columns)
        names << c.fieldName();
    return names;
}

} // namespace

TEST(RowRecords, FieldsAreTheColumnsInOrder)
{
    // Pairs each record type with the declaration of its table. The names are compared as lists,
    // so a field that is added, dropped, renamed or merely moved on one side alone fails here.
    const QList<QPair<QStringList, const TableDecl *>> records{
        {namesOf<IndependentTask>(), &independentTasksTable()},
        {namesOf<PlanInfo>(), &planInfosTable()},
        {namesOf<EventsInDayData>(), &eventsInDayTable()},
        {namesOf<PlanPackage>(), &planPackagesTable()},
        {namesOf<PlanCategory>(), &planCategoriesTable()},
        {namesOf<TaskProgressSituation>(), &taskProgressSituationsTable()},
        {namesOf<GlobalOrder>(), &globalOrdersTable()},
        {namesOf<TaskProgressLog>(), &taskProgressLogsTable()},
        {namesOf<ClippingCategory>(), &clippingCategoriesTable()},
        {namesOf<ClippingItem>(), &clippingItemsTable()},
        {namesOf<PotentialTask>(), &potentialTasksTable()},
        {namesOf<PlanStateInDay>(), &planStateInDaysTable()},
        {namesOf<Device>(), &devicesTable()},
    };
    for (const auto &[names, table] : records)
        EXPECT_EQ(names, fieldNames(*table)) << table->name.toStdString();

    // These value sets carry an extra rowid after the table's own columns. The ones for
    // plan_state_in_days and devices, whose primary key is id, have none.
    const QStringList withRowid = fieldNames(independentTasksTable()) << "rowid";
    EXPECT_EQ(namesOf<IndependentTasksCompanion>(), withRowid);
    EXPECT_EQ(namesOf<PlanStateInDaysCompanion>(), fieldNames(planStateInDaysTable()));
    EXPECT_EQ(namesOf<DevicesCompanion>(), fieldNames(devicesTable()));
    EXPECT_EQ(namesOf<PotentialTasksCompanion>(), fieldNames(potentialTasksTable()) << "rowid");
    EXPECT_EQ(namesOf<ClippingItemsCompanion>(), fieldNames(clippingItemsTable()) << "rowid");
}

TEST(RowMapping, StoredValuesBecomeRecordValues)
{
    const IndependentTask task = readRow<IndependentTask>(rowOf(storedTask()));
    EXPECT_EQ(task.uuid, Uuid::fromBytes(QByteArray(16, 'u')));
    EXPECT_EQ(task.syncStatus, SyncStatus::applied);
    EXPECT_TRUE(task.enableSync);
    EXPECT_EQ(task.timezone, std::nullopt); // "" reads as no zone
    EXPECT_EQ(task.localDate, std::nullopt);
    EXPECT_EQ(task.localTime, std::nullopt);
    EXPECT_EQ(task.style, std::nullopt);
    EXPECT_EQ(task.notificationId, std::nullopt);
    EXPECT_EQ(task.seq, 1024);
    EXPECT_EQ(task.tagsJoined, "home");

    // A sync status differing only in case reads as pending.
    EXPECT_EQ(readRow<IndependentTask>(rowOf(with(storedTask(), "sync_status", "Applied"))).syncStatus,
              SyncStatus::pending);
    EXPECT_EQ(readRow<IndependentTask>(rowOf(with(storedTask(), "sync_status", "unknown"))).syncStatus,
              SyncStatus::pending);

    try {
        // A NULL in a column that must have a value is an error that names the column; it is not
        // read as an empty text.
        readRow<IndependentTask>(rowOf(with(storedTask(), "tags_joined", SqlValue())));
        FAIL();
    } catch (const sql::MissingValueError &e) {
        EXPECT_EQ(e.column(), "tags_joined");
    }
    // The first failing field in order decides the error.
    try {
        // Both columns are wrong: the uuid is one byte short and tags_joined is NULL. The uuid is
        // read first, so its length error is the one reported.
        readRow<IndependentTask>(
            rowOf(with(with(storedTask(), "uuid", QByteArray(15, 'u')), "tags_joined", SqlValue())));
        FAIL();
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), "UUID must be 16 bytes, got 15");
    }
    // The fallback to pending covers unknown texts only; a NULL status is a missing value, just
    // like a NULL id.
    EXPECT_THROW(readRow<IndependentTask>(rowOf(with(storedTask(), "uuid", SqlValue()))), sql::MissingValueError);
    EXPECT_THROW(readRow<IndependentTask>(rowOf(with(storedTask(), "sync_status", SqlValue()))),
                 sql::MissingValueError);
}

TEST(RowMapping, OrderEntityTypesAreReadByExactName)
{
    // Builds a complete order row in which only the entity type varies, so a throw below comes
    // from that column.
    const auto order = [](const char *type) {
        return rowOf({{"uuid", QByteArray(16, 'o')},
                      {"updated_at", 1},
                      {"created_at", 1},
                      {"version", 0},
                      {"sync_status", "pending"},
                      {"last_modified_by", ""},
                      {"enable_sync", 0},
                      {"entity_type", type},
                      {"entity_uuid", QByteArray(16, 'e')},
                      {"seq", 1}});
    };
    EXPECT_EQ(readRow<GlobalOrder>(order("pTask")).entityType, OrderEntityType::pTask);
    EXPECT_EQ(readRow<GlobalOrder>(order("task")).entityType, OrderEntityType::task);
    // Differs from the accepted pTask only in the case of its first letter. There is no fallback
    // here as there is for the sync status.
    EXPECT_THROW(readRow<GlobalOrder>(order("PTask")), ArgumentError);
    EXPECT_THROW(readRow<GlobalOrder>(order("other")), ArgumentError);
}

TEST(RowMapping, PrefixSelectsTheKeysOfOneTable)
{
    QList<QPair<QString, SqlValue>> prefixed;
    for (const auto &[name, value] : storedTask())
        prefixed.append(qMakePair("t." + name, value));
    // A bare content stands next to t.content with another text, so reading the wrong one would
    // show.
    prefixed.append(qMakePair(QStringLiteral("content"), SqlValue("bare")));
    const SqlRow row = rowOf(prefixed);
    EXPECT_EQ(readRow<IndependentTask>(row, "t").content, "water the plants");
    // Without the prefix only the bare names are read, and the bare row lacks most of them.
    EXPECT_THROW(readRow<IndependentTask>(row), sql::MissingValueError);
    // The row has no plan_infos columns at all. The joined reader takes this as no match and gives
    // none, where readRow would throw.
    EXPECT_EQ(readJoinedRow<PlanInfo>(row, "plan_infos"), std::nullopt);
}

class Rows : public DatabaseTest
{
};

TEST_F(Rows, OuterJoinedTableWithoutAMatchGivesNoRecord)
{
    m_db->insert(PlanInfosCompanion::forInsert(id('a'), std::nullopt, 1, "{}", "", false, false, "with state"));
    m_db->insert(PlanInfosCompanion::forInsert(id('b'), std::nullopt, 2, "{}", "", false, false, "without"));
    PlanStateInDaysCompanion state;
    // A present none: assigning an empty optional marks the value as set, which leaving the field
    // alone would not do.
    state.timezone = std::optional<QString>();
    state.planPk = id('a');
    state.date = QStringLiteral("2024-03-05");
    state.status = 1;
    state.needDel = false;
    m_db->insert(state);

    const auto &plans = m_db->planInfos();
    const auto &states = m_db->planStateInDays();
    // The date condition belongs in the ON clause. In a WHERE clause it would also drop plan b,
    // whose state columns are NULL, and the case without a match would vanish.
    const QList<SqlRow> rows = m_db->select(
        "SELECT " + plans.selectColumns() + ", " + states.selectColumns() +
            " FROM plan_infos LEFT OUTER JOIN plan_state_in_days ON plan_state_in_days.plan_pk = plan_infos.uuid "
            "AND plan_state_in_days.date = ? ORDER BY plan_infos.seq",
        {"2024-03-05"});
    // Stops the test here, before rows[1] is read from a list that may be shorter.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(plans.mapJoined(rows[0])->comment, "with state");
    // Must hold before the lines below dereference the result.
    ASSERT_TRUE(states.mapJoined(rows[0]).has_value());
    EXPECT_EQ(states.mapJoined(rows[0])->planPk, id('a'));
    EXPECT_EQ(states.mapJoined(rows[0])->timezone, std::nullopt);
    EXPECT_EQ(plans.mapJoined(rows[1])->comment, "without");
    // All state columns of plan b are NULL, so there is no record at all, unlike the first row,
    // where a record exists and only its timezone is none.
    EXPECT_EQ(states.mapJoined(rows[1]), std::nullopt);
}

TEST_F(Rows, ValueSetsWriteOnlyTheirPresentValues)
{
    // Only the id and the content are passed. The values checked below come from the defaults of
    // the insert.
    m_db->insert(ClippingItemsCompanion::forInsert(id('i'), "a link"));
    const ClippingItem item = m_db->selectRows<ClippingItem>().first();
    EXPECT_EQ(item.number, 1);
    EXPECT_EQ(item.used, 0);
    EXPECT_EQ(item.processedStatus, "unprocessed");
    EXPECT_EQ(item.info, "{}");
    EXPECT_EQ(item.seq, 1);
    EXPECT_FALSE(item.deleted);
    EXPECT_FALSE(item.enableSync);
    EXPECT_EQ(item.syncStatus, SyncStatus::pending);

    ClippingItemsCompanion used;
    used.used = 3;
    // The result is the number of rows changed.
    EXPECT_EQ(m_db->update(used, Where::equals("uuid", id('i').toBytes())), 1);
    const ClippingItem after = m_db->selectRows<ClippingItem>().first();
    // The row is compared as a whole with a copy in which only used differs, so a change to any
    // other column would fail.
    EXPECT_EQ(after, item.copyWith([](ClippingItem &r) { r.used = 3; }));

    // A present none is stored as "" in an empty-text column and read back as none.
    auto plan = PlanInfosCompanion::forInsert(id('p'), std::nullopt, 7, "{}", "", false, false, "");
    m_db->insert(plan);
    EXPECT_EQ(m_db->select("SELECT timezone FROM plan_infos").first().value("timezone"), SqlValue(""));
    EXPECT_EQ(m_db->selectRows<PlanInfo>().first().timezone, std::nullopt);
    // No reason was given. A plan then reads as planned, while a task from
    // buildTaskInsertCompanion gets proposed.
    EXPECT_EQ(m_db->selectRows<PlanInfo>().first().pgReason, "planned");

    // A whole row record writes every column but its nullable nones.
    const ColumnValues values = columnValues(after);
    EXPECT_EQ(values.size(), 14);
    EXPECT_FALSE(std::any_of(values.cbegin(), values.cend(), [](const auto &v) { return v.first == "category_id"; }));
    EXPECT_EQ(columnValues(used), (ColumnValues{{"used", 3}}));
}

TEST(TextForms, RecordsAndValueSetsPrintTheirFields)
{
    // The fields are filled by position, so the 5 lands in lastDownloadAt. An empty text prints as
    // nothing and a none prints as null.
    Device device{1, "app", "Sync Server", "syncServer", "", std::nullopt, 5, 1700000000000};
    EXPECT_EQ(device.toString(), "Device(id: 1, appId: app, name: Sync Server, identity: syncServer, uri: , "
                                 "lastUploadAt: null, lastDownloadAt: 5, createdAt: 1700000000000)");

    PlanStateInDay state;
    state.planPk = Uuid::parse("0102030405060708090a0b0c0d0e0f10");
    EXPECT_TRUE(state.toString().startsWith("PlanStateInDay(timezone: null, id: 0, planPk: "
                                            "01020304-0506-0708-090a-0b0c0d0e0f10, "));
    EXPECT_TRUE(state.toString().endsWith("diff: null)"));

    PlanStateInDaysCompanion values;
    values.timezone = std::optional<QString>();
    values.status = 2;
    // A present none prints as Value(null) and an unset field as Value.absent(), so the printed
    // form shows which columns a write would touch.
    EXPECT_EQ(values.toString(), "PlanStateInDaysCompanion(timezone: Value(null), id: Value.absent(), planPk: "
                                 "Value.absent(), date: Value.absent(), status: Value(2), needDel: Value.absent(), "
                                 "diff: Value.absent())");

    TaskProgressSituation progress;
    EXPECT_TRUE(progress.toString().contains("syncStatus: SyncStatus.pending, lastModifiedBy: , enableSync: false"));
    // A float keeps its decimal, so a zero sum prints as 0.0 next to the integer 0.
    EXPECT_TRUE(progress.toString().contains("floatValue: null, intSum: 0, floatSum: 0.0, "));
    GlobalOrdersCompanion order;
    order.entityType = OrderEntityType::pTask;
    EXPECT_TRUE(order.toString().contains("entityType: Value(OrderEntityType.pTask)"));
    EXPECT_TRUE(order.toString().endsWith("seq: Value.absent(), rowid: Value.absent())"));
}

TEST(TextForms, AssignmentCredentialsNeverShow)
{
    const QString stored = R"({"to":"machine","via":"api","url":"https://x.example","data":null,"auth":"s3cret"})";
    IndependentTask task;
    task.assign = AssignText{stored};
    // Masking happens when the record is printed. The credential is replaced by three asterisks
    // and the key stays visible.
    EXPECT_FALSE(task.toString().contains("s3cret"));
    EXPECT_TRUE(task.toString().contains(R"("auth":"***")"));
    IndependentTasksCompanion values;
    values.assign = AssignText{stored};
    EXPECT_FALSE(values.toString().contains("s3cret"));
    // The stored text itself is kept as it is.
    EXPECT_EQ(columnValues(values), (ColumnValues{{"assign", stored}}));
    // In a text that is not JSON no auth field can be singled out, so the whole text is masked.
    EXPECT_EQ(AssignText{"not json s3cret"}.toString(), "***");
    // A null auth holds nothing to hide and is printed unchanged.
    EXPECT_EQ(AssignText{R"({"to":"myself","auth":null})"}.toString(), R"({"to":"myself","auth":null})");
}

TEST(TaskValues, TimeColumnsFollowTheZone)
{
    // The local zone is shared by the whole process, and the last line of this test clears it
    // again. The checks in between use EXPECT, which does not leave the test early and skip that
    // line.
    Zone::setLocalZoneId("Europe/Berlin");
    const Zone tokyo = Zone::named("Asia/Tokyo");
    Task floating;
    // An empty zone name counts as no zone, so the task is floating and its times are taken in the
    // local zone.
    floating.timezone = QString();
    floating.date = DateTime::fromCivil(Zone::local(), 2024, 3, 5);
    floating.startTime = DateTime::fromCivil(Zone::local(), 2024, 3, 5, 9, 30, 15);
    floating.link.parentId = Uuid(); // the zero id: no parent
    floating.tag = {"a", "b"};
    floating.uuid = Uuid::random();
    const IndependentTasksCompanion f = buildTaskInsertCompanion(floating);
    EXPECT_EQ(f.timeType.value(), "floating");
    EXPECT_EQ(f.localDate.value(), "2024-03-05");
    EXPECT_EQ(f.localTime.value(), "09:30:15");
    EXPECT_EQ(f.startAtUtc.value(), DateTime::fromCivil(Zone::local(), 2024, 3, 5, 9, 30, 15).epochMillis());
    EXPECT_EQ(f.tagsJoined.value(), "a,b");
    EXPECT_EQ(f.pgReason.value(), "proposed"); // no reason
    EXPECT_EQ(f.style.value(), std::nullopt);  // present none
    // The zero id still counts as a given value, so the column is written; InsertedTaskReadsBack
    // shows that it is stored as NULL.
    EXPECT_TRUE(f.parentId.present());
    // Left absent for the insert to fill in, which InsertedTaskReadsBack sees as a creation time
    // above zero.
    EXPECT_FALSE(f.createdAt.present());
    EXPECT_FALSE(f.syncStatus.present());
    EXPECT_FALSE(f.rowid.present());
    EXPECT_EQ(f.lastModifiedBy.value(), "");
    // Building the values creates a new id and does not take over the one the task carries.
    EXPECT_NE(f.uuid.value(), *floating.uuid);
    // Position 14 follows the second hyphen and holds the version digit, which is 4 for a random
    // id.
    EXPECT_EQ(f.uuid.value().toCanonicalText().at(14), QLatin1Char('4'));

    Task noStart;
    noStart.timezone = QStringLiteral("Asia/Tokyo");
    noStart.date = DateTime::fromCivil(tokyo, 2024, 3, 5);
    noStart.link.pgReason = PgReason::planned;
    const IndependentTasksCompanion n = buildTaskInsertCompanion(noStart);
    EXPECT_EQ(n.timeType.value(), "absolute");
    // A dated task without a start time gets 0 here, not midnight of its day, which is what
    // PTaskRepository writes for a floating virtual task.
    EXPECT_EQ(n.startAtUtc.value(), 0);
    EXPECT_EQ(n.localTime.value(), std::nullopt);
    EXPECT_EQ(n.pgReason.value(), "planned");

    Task timed = noStart;
    timed.startTime = DateTime::fromCivil(tokyo, 2024, 3, 5, 8, 0);
    timed.style = StyleModel{};
    // The start is counted in the zone of the task, not in the local one: 08:00 in Tokyo is 23:00
    // UTC on the day before.
    EXPECT_EQ(buildTaskInsertCompanion(timed).startAtUtc.value(),
              DateTime::fromCivil(tokyo, 2024, 3, 5, 8).epochMillis());
    EXPECT_TRUE(buildTaskInsertCompanion(timed).style.value().has_value());

    // With neither date nor zone there is nothing to compute a start from, so it is 0 and the day
    // and zone are none.
    Task undated;
    const IndependentTasksCompanion u = buildTaskInsertCompanion(undated);
    EXPECT_EQ(u.startAtUtc.value(), 0);
    EXPECT_EQ(u.localDate.value(), std::nullopt);
    EXPECT_EQ(u.timezone.value(), std::nullopt);
    Zone::setLocalZoneId({});
}

TEST_F(Rows, InsertedTaskReadsBack)
{
    Task task;
    task.content = QStringLiteral("call back");
    task.date = DateTime::fromCivil(Zone::local(), 2024, 3, 5);
    task.link.parentId = Uuid();
    task.link.progressId = id('g');
    task.assign.auth = Secret{QStringLiteral("token")};
    const IndependentTasksCompanion values = buildTaskInsertCompanion(task);
    m_db->insert(values);
    const IndependentTask row = m_db->selectRows<IndependentTask>().first();
    // The id comes from the value set, because the builder chose it and the task never had one.
    EXPECT_EQ(row.uuid, values.uuid.value());
    EXPECT_EQ(row.timezone, std::nullopt);
    EXPECT_EQ(row.localDate, "2024-03-05");
    EXPECT_EQ(row.localTime, std::nullopt);
    EXPECT_EQ(row.parentId, std::nullopt); // the zero id is stored as NULL
    EXPECT_EQ(row.progressId, id('g'));
    // The credential comes back in full from the stored JSON; only the printed form masks it.
    EXPECT_EQ(Assign::fromJson(parseJson(row.assign.json)).auth, Secret{"token"});
    EXPECT_EQ(row.style, std::nullopt);
    EXPECT_GT(row.createdAt, 0);
}

TEST(ProgressRows, StoredTextsReadLeniently)
{
    TaskProgressSituation row;
    row.uuid = Uuid::fromBytes(QByteArray(16, 's'));
    row.mode = "custom_int";
    // Not a known direction. It reads as reverse, without an error.
    row.direction = "sideways";
    row.duration = 90000;
    row.intValue = std::nullopt;
    row.createdAt = 1700000000000;
    row.version = 4;
    row.syncStatus = SyncStatus::applied;
    row.enableSync = true;
    const ProgressDebtModel m = progressDebtFromRow(row);
    EXPECT_EQ(m.mode, ProgressDebtMode::customInt);
    // The stored text is custom_int while the JSON form is customInt; the two spellings are kept
    // apart.
    EXPECT_EQ(m.toJson()["mode"], "customInt");
    EXPECT_EQ(m.direction, ProgressDebtDirection::reverse);
    // Stored as milliseconds, so 90000 is 90 seconds, and the JSON form gives milliseconds again.
    EXPECT_EQ(m.duration, std::chrono::seconds(90));
    EXPECT_EQ(m.toJson()["duration"], 90000);
    // A missing count reads as 0, so the model has no none to handle here.
    EXPECT_EQ(m.intValue, 0);
    EXPECT_EQ(m.createdAt, DateTime::fromEpochMillis(1700000000000, Zone::local()));
    EXPECT_EQ(m.sync, (SyncModel{4, SyncStatus::applied, "", true}));

    // Only the stored spellings are known. An empty text, and also the JSON spelling customInt,
    // fall back to time.
    const QList<QPair<QString, ProgressDebtMode>> modes{{"count", ProgressDebtMode::count},
                                                        {"time", ProgressDebtMode::time},
                                                        {"custom_float", ProgressDebtMode::customFloat},
                                                        {"", ProgressDebtMode::time},
                                                        {"customInt", ProgressDebtMode::time}};
    for (const auto &[text, mode] : modes)
        EXPECT_EQ(progressDebtFromRow(row.copyWith([&](auto &r) { r.mode = text; })).mode, mode) << text.toStdString();
    EXPECT_EQ(progressDebtFromRow(row.copyWith([](auto &r) { r.direction = "forward"; })).direction,
              ProgressDebtDirection::forward);
    // The written texts read back as the mode they were written for.
    for (const ProgressDebtMode mode : enumValues<ProgressDebtMode>())
        EXPECT_EQ(progressDebtFromRow(row.copyWith([&](auto &r) { r.mode = progressModeToStored(mode); })).mode, mode);
    EXPECT_EQ(progressModeToStored(ProgressDebtMode::customFloat), "custom_float");

    TaskProgressLog log;
    log.reason = "no such reason";
    log.delta4duration = 90000;
    log.createdAt = 42;
    log.revertedLogId = Uuid::fromBytes(QByteArray(16, 'r'));
    const TaskPgrLogModel entry = progressLogFromRow(log);
    // An unknown reason falls back to a manual adjustment.
    EXPECT_EQ(entry.reason, ProgressLogReason::manualAdjust);
    EXPECT_EQ(entry.delta4duration, std::chrono::seconds(90));
    // The log writes its duration in microseconds, so the stored 90000 milliseconds become
    // 90000000. The situation above keeps milliseconds.
    EXPECT_EQ(entry.toJson()["delta4duration"], 90000000);
    // The log keeps its creation time as the plain number, where the situation turns it into a
    // DateTime.
    EXPECT_EQ(entry.createdAt, 42);
    EXPECT_EQ(entry.revertedLogId, log.revertedLogId);
    EXPECT_EQ(progressLogFromRow(log.copyWith([](auto &r) { r.reason = "transfer"; })).reason,
              ProgressLogReason::transfer);
}

// Stored milliseconds beyond what a microsecond duration holds stop at its largest or smallest value; multiplying
// them would overflow.
TEST(ProgressRows, DurationsBeyondWhatMicrosecondsCountStopAtTheirLimit)
{
    // The largest count is 9'223'372'036'854'775'807 microseconds. The stored
    // 9'223'372'036'854'775 times 1000 ends in 775'000 and still fits; one millisecond more would
    // end in 776'000 and is cut to the maximum. The negative side works the same way.
    const struct
    {
        qint64 stored;
        Duration read;
    } cases[] = {
        {90000, std::chrono::seconds(90)},
        {9'223'372'036'854'775, Duration(9'223'372'036'854'775'000)},
        {9'223'372'036'854'776, Duration::max()},
        {std::numeric_limits<qint64>::max(), Duration::max()},
        {-9'223'372'036'854'776, Duration::min()},
        {std::numeric_limits<qint64>::min(), Duration::min()},
    };
    // Situations and logs have separate readers, so each stored value goes through both.
    for (const auto &c : cases) {
        TaskProgressSituation row;
        row.duration = c.stored;
        EXPECT_EQ(progressDebtFromRow(row).duration, c.read) << c.stored;
        TaskProgressLog log;
        log.delta4duration = c.stored;
        EXPECT_EQ(progressLogFromRow(log).delta4duration, c.read) << c.stored;
    }
}

TEST_F(Rows, ConditionsBindTheirValues)
{
    // In a LIKE pattern the percent sign and the underscore are wildcards. The texts come in pairs
    // so that a wildcard reading would match both: 100% would also find "100x done", and s_h would
    // also find "its-here".
    for (const char *content : {"100% done", "100x done", "it's_here", "its-here"})
        m_db->insert(ClippingItemsCompanion::forInsert(Uuid::randomV4(), QString::fromUtf8(content)));
    // Sorted by content, so the expected lists below must be in that order too.
    const auto contents = [this](const Where &where) {
        QStringList out;
        for (const ClippingItem &item : m_db->selectRows<ClippingItem>(where, "content"))
            out << item.content;
        return out;
    };
    EXPECT_EQ(contents(Where::contains("content", "100%")), QStringList{"100% done"});
    EXPECT_EQ(contents(Where::contains("content", "s_h")), QStringList{"it's_here"});
    // The apostrophe would end a quoted SQL text early if the value were pasted into the
    // statement; as a bound value it is plain data.
    EXPECT_EQ(contents(Where::equals("content", "it's_here") || Where::equals("content", "its-here")),
              (QStringList{"it's_here", "its-here"}));
    // An empty list of choices matches no row, rather than every row or a syntax error.
    EXPECT_EQ(contents(Where::isIn("content", {})), QStringList());
    EXPECT_EQ(contents(Where::isIn("content", {"100x done", "nothing"}) && Where::isNull("category_id")),
              QStringList{"100x done"});
    // Returns the number of rows removed: both texts ending in done go, and the other two stay.
    EXPECT_EQ(m_db->deleteWhere<ClippingItem>(Where::contains("content", "done")), 2);
    EXPECT_EQ(count("clipping_items"), 2);
}
