/*
 * Checks how an edited virtual task is written over its stored row. The writing tests insert a row
 * from storedRow, pass a PTask with the same uuid to updatePTask and read the row again, so the
 * differences show what the update replaces and what it keeps. A fake clock makes the written
 * update time a fixed number.
 */
#include "database/ptask_repository.h"

#include "../model/record_test_helpers.h"
#include "db_fixture.h"
#include "platform/clock.h"

using namespace zmk;
using namespace zmk::db;

namespace {

// The content, the parent and both times differ from what the tests later write or expect from the
// clock, so a column left over from this row can be told apart.
PotentialTask storedRow(const Uuid &uuid, const Uuid &plan)
{
    PotentialTask row;
    row.uuid = uuid;
    row.planPk = plan;
    row.timeType = QStringLiteral("floating");
    row.localDate = QStringLiteral("2024-03-05");
    row.content = QStringLiteral("as generated");
    row.parentId = Uuid::fromBytes(QByteArray(16, 'p'));
    row.createdAt = 1000;
    row.updatedAt = 1000;
    return row;
}

} // namespace

class PTaskRepositoryTest : public DatabaseTest
{
protected:
    PotentialTask reread(const Uuid &uuid)
    {
        const QList<PotentialTask> rows =
            m_db->selectRows<PotentialTask>(Where::equals(QStringLiteral("uuid"), uuid.toBytes()));
        // This is EXPECT because ASSERT cannot be used in a function that returns a value. With no
        // row found, value(0) below gives a default record instead of reading out of range.
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }

    // The clock takes microseconds while rows store milliseconds, hence the factor 1000.
    FakeClock clock{qint64(1'709'600'000'000) * 1000};
    // Declared after the clock it refers to, so it is destroyed first.
    ScopedClock scoped{clock};
};

TEST_F(PTaskRepositoryTest, AnEditedVirtualTaskIsWrittenAsChangedKeepingItsIdAndCreation)
{
    const Uuid uuid = id('a');
    m_db->insert(storedRow(uuid, id('b')));

    PTask edited;
    edited.uuid = uuid;
    edited.planPk = id('c');
    edited.whichDay = DateTime::fromCivil(Zone::named(QStringLiteral("Asia/Tokyo")), 2024, 3, 6);
    edited.timezone = QStringLiteral("Asia/Tokyo");
    // Only the time of day counts here: the year 0 and the local zone are dropped, and 07:30:15 is
    // placed on whichDay in Tokyo.
    edited.startTime = DateTime::fromCivil(Zone::local(), 0, 1, 1, 7, 30, 15);
    edited.seq = 640;
    edited.content = QStringLiteral("edited");
    edited.abandoned = true;
    PTaskRepository(*m_db).updatePTask(edited);

    const PotentialTask row = reread(uuid);
    EXPECT_EQ(row.uuid, uuid);
    EXPECT_EQ(row.createdAt, 1000);
    EXPECT_EQ(row.updatedAt, 1'709'600'000'000);
    EXPECT_TRUE(row.changed);
    EXPECT_EQ(row.timeType, QStringLiteral("absolute"));
    EXPECT_EQ(row.timezone, QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(row.localDate, QStringLiteral("2024-03-06"));
    EXPECT_EQ(row.localTime, QStringLiteral("07:30:15"));
    // Tokyo is nine hours ahead of UTC, so 07:30:15 on 6 March is 22:30:15 on 5 March.
    EXPECT_EQ(row.startAtUtc, DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 22, 30, 15).epochMillis())
        << "07:30:15 in Tokyo";
    EXPECT_EQ(row.planPk, id('c'));
    EXPECT_EQ(row.seq, 640);
    EXPECT_EQ(row.content, QStringLiteral("edited"));
    EXPECT_TRUE(row.abandoned);
    EXPECT_FALSE(row.deleted);
    EXPECT_EQ(row.parentId, std::nullopt) << "no link, no parent";
}

TEST_F(PTaskRepositoryTest, AFloatingVirtualTaskWithoutTimeStartsAtMidnightOfItsDay)
{
    const Uuid uuid = id('a');
    m_db->insert(storedRow(uuid, id('b')));
    PTask edited;
    edited.uuid = uuid;
    edited.planPk = id('b');
    // The 18:00 must not reach the row: without a startTime the start is 00:00 of this day.
    edited.whichDay = DateTime::fromCivil(Zone::local(), 2024, 3, 5, 18, 0);
    edited.link = LinkModel{id('q'), std::nullopt, std::nullopt};
    edited.changed = false;
    PTaskRepository(*m_db).updatePTask(edited);

    const PotentialTask row = reread(uuid);
    EXPECT_EQ(row.timeType, QStringLiteral("floating"));
    EXPECT_EQ(row.timezone, std::nullopt);
    EXPECT_EQ(row.localTime, std::nullopt);
    EXPECT_EQ(row.startAtUtc, DateTime::fromCivil(Zone::local(), 2024, 3, 5).epochMillis());
    EXPECT_EQ(row.parentId, id('q'));
    EXPECT_TRUE(row.changed) << "always changed: the user touched it";
}

TEST_F(PTaskRepositoryTest, AVirtualTaskWithoutIdIsRefused)
{
    PTask noId;
    // A default PTask has no uuid, so there is no row the update could address.
    EXPECT_EQ(zmk::test::errorOf<ArgumentError>([&] { PTaskRepository(*m_db).updatePTask(noId); }),
              QStringLiteral("PTask id cannot be null when updating"));
}
