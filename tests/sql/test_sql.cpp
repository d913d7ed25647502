/*
 * Runs the SQL layer against a real SQLite file in a temporary folder, then the table update hub
 * by itself with scripted steps. In the fixture's table, k gives the row order, v takes a value of
 * any kind, and n is unique so that a repeated text makes a statement fail. The tests write
 * through single statements, batches and nested transactions, then read the rows back to see what
 * a failure left behind. Misuse and failures come out as exceptions whose types are part of what
 * is checked.
 */
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

using namespace zmk;
using namespace zmk::sql;

namespace {

// A new fixture object is made for each test, so each one starts with its own folder and an empty
// table.
class SqlLayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here also keeps the test body from running, so no test goes on with a
        // null m_db.
        ASSERT_TRUE(m_dir.isValid());
        m_db = std::make_unique<Connection>(m_dir.filePath(QStringLiteral("layer.db")));
        // v has no declared type, so SQLite stores the bound value without converting it; a TEXT
        // column would turn a bound 1 into '1'. k is an INTEGER PRIMARY KEY and thus another name
        // for the rowid, which is why the rowid checks below can use its values.
        m_db->execute(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, v, n TEXT UNIQUE)"));
    }

    qint64 count() { return m_db->selectValue(QStringLiteral("SELECT count(*) FROM t")).toInt64(); }

    // Declared before m_db, so it is destroyed after it: the connection closes the file before the
    // folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_db;
};

} // namespace

TEST_F(SqlLayer, EveryValueKindRoundTripsThroughBoundParameters)
{
    // The order matters: a value's index is its key, the checks below pick the empty text and the
    // empty blob at 5 and 6, and the boolean has to stay last. The greatest qint64 would lose
    // digits if it went through a double, and the blob is given its length because it starts with
    // a zero byte.
    const QList<SqlValue> values{
        SqlValue(),
        SqlValue(std::numeric_limits<qint64>::min()),
        SqlValue(std::numeric_limits<qint64>::max()),
        SqlValue(0.1),
        SqlValue(QStringLiteral("quote ' and \" and ; DROP TABLE t; -- \u00e9\u4e2d")),
        SqlValue(QString()),
        SqlValue(QByteArray()),
        SqlValue(QByteArray("\x00\x01\xff", 3)),
        SqlValue(true),
    };
    for (int i = 0; i < values.size(); ++i)
        m_db->execute(QStringLiteral("INSERT INTO t (k, v) VALUES (?, ?)"), {i, values[i]});
    const QList<SqlRow> rows = m_db->select(QStringLiteral("SELECT k, v, typeof(v) AS kind FROM t ORDER BY k"));
    ASSERT_EQ(rows.size(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        // SQLite has no boolean type, so true is stored as an integer and comes back as 1.
        const SqlValue expected = i == values.size() - 1 ? SqlValue(1) : values[i];
        EXPECT_EQ(rows[i].value(QStringLiteral("v")), expected) << i;
    }
    // An empty text stays a text and an empty blob a blob; neither becomes NULL.
    EXPECT_EQ(rows[5].read<QString>(QStringLiteral("kind")), QStringLiteral("text"));
    EXPECT_EQ(rows[6].read<QString>(QStringLiteral("kind")), QStringLiteral("blob"));
    // The table and all its rows are still there, so the text with DROP TABLE in it was stored as
    // data and not run.
    EXPECT_EQ(count(), values.size());
}

// One statement run row after row writes into the texts of its earlier runs: each row keeps its own text,
// longer, shorter, empty or beyond ASCII.
TEST_F(SqlLayer, AStatementRunAgainBindsEachRunsOwnTexts)
{
    // Texts of one length follow each other too: a run writes over the last one's bytes in place, also after a
    // text whose UTF-8 form was longer than its characters, and texts beyond ASCII early, in the middle or late.
    const QStringList texts{QStringLiteral("a longer text of plain letters"), QStringLiteral("short"), QString(),
                            QStringLiteral("caf\u00e9 \u4e2d\u6587"), QStringLiteral("plain again"),
                            QString(70000, QLatin1Char('x')), QStringLiteral("after a large one"),
                            QStringLiteral("same1"), QStringLiteral("same2"), QStringLiteral("s\u00e4me"),
                            QStringLiteral("same3"), QStringLiteral("sixsix"), QString(),
                            QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz \u00ff"),
                            QStringLiteral("\U0001F600 plain"), QStringLiteral(""),
                            QStringLiteral("ab\u00e9defghijkl"), QStringLiteral("abcdefgh\u4e2djklmnopq"),
                            QStringLiteral("abcdefghijklmnop\u0080")};
    m_db->transaction([&] {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Each round runs the same SQL with a new value list that ends with the round, so a
            // later run cannot lean on an earlier list.
            const QList<SqlValue> args{SqlValue(qint64(i)), SqlValue(texts[i])};
            m_db->execute(QStringLiteral("INSERT INTO t (k, v) VALUES (?, ?)"), args);
        }
    });
    const QList<SqlRow> rows = m_db->select(QStringLiteral("SELECT v, typeof(v) FROM t ORDER BY k"));
    ASSERT_EQ(rows.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(rows[i].at(0).toText(), texts[i]) << i;
        // Qt counts a null QString as equal to an empty one, so comparing the texts would not
        // reveal a value stored as NULL; the type does.
        EXPECT_EQ(rows[i].at(1).toText(), QStringLiteral("text")) << i;
    }
}

// The values bound for one run are never read by the next: a writer that binds its own values must bind every
// parameter, or nothing is written.
TEST_F(SqlLayer, AStatementRunWithValuesLeftUnboundIsRefused)
{
    // All three runs use this one text, so values left over from the first run would be there for
    // the second to pick up.
    const QString insert = QStringLiteral("INSERT INTO t (k, v, n) VALUES (?, ?, ?)");
    const QByteArray blob("\x01\x02", 2);
    m_db->executeWith(insert, [&](Statement &statement) {
        statement.bindInt64(1, 1);
        // A borrowed value must outlive the run of the statement, not just the writer. The blob is
        // declared outside the writer, and a QStringLiteral keeps its characters in static
        // storage.
        statement.bindBlob(2, blob, BindLifetime::Borrow);
        statement.bindText(3, QStringLiteral("first"), BindLifetime::Borrow);
    });
    // Only the first parameter is bound. The exception type matters: if the first run's values
    // were reused, the repeated "first" in n would break the UNIQUE rule and give an SqlError
    // instead.
    EXPECT_THROW(m_db->executeWith(insert, [&](Statement &statement) { statement.bindInt64(1, 2); }), ArgumentError);
    EXPECT_EQ(count(), 1);
    m_db->executeWith(insert, [&](Statement &statement) {
        statement.bindInt64(1, 3);
        // A NULL has to be bound explicitly; it then counts as bound, unlike a parameter that was
        // passed over.
        statement.bindNull(2);
        statement.bindText(3, QStringLiteral("third"), BindLifetime::Borrow);
    });
    const QList<SqlRow> rows = m_db->select(QStringLiteral("SELECT k, v, n FROM t ORDER BY k"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].at(1), SqlValue(blob));
    EXPECT_EQ(rows[0].at(2), SqlValue(QStringLiteral("first")));
    // The second row is k = 3, so the refused run with k = 2 left nothing behind.
    EXPECT_EQ(rows[1].at(0), SqlValue(3));
    EXPECT_TRUE(rows[1].at(1).isNull());
    EXPECT_EQ(rows[1].at(2), SqlValue(QStringLiteral("third")));
}

TEST_F(SqlLayer, TypedReadingFollowsTheColumnType)
{
    // The literals give one row with a column of each storage kind, without using the table. The
    // row is copied out of the temporary list and can be read after the list is gone.
    const SqlRow row = m_db->select(QStringLiteral("SELECT NULL AS a, 2.9 AS r, '42' AS t, 7 AS i, -3 AS b, "
                                                   "x'0102' AS x"))
                           .first();
    // NULL has no plain value, so reading it as qint64 throws, while reading it as an optional
    // gives nullopt.
    EXPECT_THROW(row.read<qint64>(QStringLiteral("a")), MissingValueError);
    EXPECT_EQ(row.read<std::optional<qint64>>(QStringLiteral("a")), std::nullopt);
    EXPECT_EQ(row.read<qint64>(QStringLiteral("r")), 2); // an integer column truncates a real
    EXPECT_EQ(row.read<qint64>(QStringLiteral("t")), 42);
    EXPECT_DOUBLE_EQ(row.read<double>(QStringLiteral("i")), 7.0);
    EXPECT_EQ(row.read<QString>(QStringLiteral("i")), QStringLiteral("7"));
    // Reading a bool does not ask for exactly 1: the -3 here is true.
    EXPECT_TRUE(row.read<bool>(QStringLiteral("b")));
    EXPECT_EQ(row.read<QByteArray>(QStringLiteral("x")), QByteArray("\x01\x02", 2));
    // A column the row lacks reads as NULL.
    EXPECT_FALSE(row.contains(QStringLiteral("missing")));
    EXPECT_EQ(row.read<std::optional<QString>>(QStringLiteral("missing")), std::nullopt);
    try {
        // A try block is used because the exception's column name is checked too; FAIL() catches
        // the case where nothing is thrown.
        row.read<QString>(QStringLiteral("missing"));
        FAIL();
    } catch (const MissingValueError &e) {
        EXPECT_EQ(e.column(), QStringLiteral("missing"));
    }
}

TEST_F(SqlLayer, WrongNumberOfValuesAndBadSqlFail)
{
    // The number of values must match the number of parameters exactly: none for one is refused,
    // and so is two for one.
    EXPECT_THROW(m_db->execute(QStringLiteral("INSERT INTO t (k) VALUES (?)"), {}), ArgumentError);
    EXPECT_THROW(m_db->execute(QStringLiteral("INSERT INTO t (k) VALUES (?)"), {1, 2}), ArgumentError);
    EXPECT_THROW(m_db->execute(QStringLiteral("INSERT INTO nowhere VALUES (1)")), SqlError);
    m_db->execute(QStringLiteral("INSERT INTO t (k, n) VALUES (1, 'a')"));
    try {
        // k = 2 is still free, so the repeated 'a' in n is the only rule this row breaks.
        m_db->execute(QStringLiteral("INSERT INTO t (k, n) VALUES (?, ?)"), {2, QStringLiteral("a")});
        FAIL();
    } catch (const SqlError &e) {
        // SQLite keeps the primary code in the low byte of the extended one:
        // SQLITE_CONSTRAINT_UNIQUE is 2067, which is 8 * 256 + 19, and 19 is SQLITE_CONSTRAINT.
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
        EXPECT_EQ(e.extendedCode(), SQLITE_CONSTRAINT_UNIQUE);
        EXPECT_EQ(e.message(), QStringLiteral("UNIQUE constraint failed: t.n"));
    }
    // The statement that failed can run again.
    m_db->execute(QStringLiteral("INSERT INTO t (k, n) VALUES (?, ?)"), {2, QStringLiteral("b")});
    EXPECT_EQ(count(), 2);
}

// A double-quoted name is always an identifier: one that names no column fails the statement, instead of being read
// as a constant text (an ORDER BY "id" on a table without "id" would sort by nothing and seem to work).
TEST_F(SqlLayer, ADoubleQuotedNameOfNoColumnIsAnError)
{
    m_db->execute(QStringLiteral("INSERT INTO t (k, n) VALUES (1, 'a'), (2, 'b')"));
    EXPECT_THROW(m_db->select(QStringLiteral("SELECT k FROM t ORDER BY \"id\"")), SqlError);
    // Read as a constant text, "a" would match the first row, and the query would succeed.
    EXPECT_THROW(m_db->select(QStringLiteral("SELECT k FROM t WHERE n = \"a\"")), SqlError);
    EXPECT_THROW(m_db->execute(QStringLiteral("UPDATE t SET v = \"x\" WHERE k = 1")), SqlError);
    // Quoted names that do name a column keep working.
    EXPECT_EQ(m_db->select(QStringLiteral("SELECT \"k\" FROM t WHERE \"n\" = 'b' ORDER BY \"k\"")).size(), 1);
    // rowid is not in the CREATE TABLE statement, yet SQLite knows it as a column of the table, so
    // quoting it is no error.
    EXPECT_EQ(m_db->select(QStringLiteral("SELECT k FROM t ORDER BY \"rowid\"")).size(), 2);
}

TEST_F(SqlLayer, TransactionsCommitOrRollBackAsAWhole)
{
    // What the callable returns is handed on by transaction() after the commit.
    const int result = m_db->transaction([&] {
        m_db->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
        EXPECT_EQ(m_db->transactionDepth(), 1);
        return 5;
    });
    EXPECT_EQ(result, 5);
    EXPECT_EQ(m_db->transactionDepth(), 0);
    // The exception rolls back the row with k = 2 and then leaves transaction() with its type
    // unchanged. The depth has to return to 0 on this path too, or the next transaction would be
    // taken for a nested one.
    EXPECT_THROW(m_db->transaction([&] {
        m_db->execute(QStringLiteral("INSERT INTO t (k) VALUES (2)"));
        throw StateError(QStringLiteral("stop"));
    }),
                 StateError);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(m_db->transactionDepth(), 0);
}

TEST_F(SqlLayer, NestedTransactionIsASavepoint)
{
    m_db->transaction([&] {
        m_db->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
        // The inner exception is caught inside the outer callable, so only the savepoint is
        // undone. Row 1 was written before it and stays, and row 3 goes in through a new
        // savepoint; if the exception went further, the outer level would roll back as well.
        EXPECT_THROW(m_db->transaction([&] {
            EXPECT_EQ(m_db->transactionDepth(), 2);
            m_db->execute(QStringLiteral("INSERT INTO t (k) VALUES (2)"));
            throw StateError(QStringLiteral("inner"));
        }),
                     StateError);
        m_db->transaction([&] { m_db->execute(QStringLiteral("INSERT INTO t (k) VALUES (3)")); });
    });
    const QList<SqlRow> rows = m_db->select(QStringLiteral("SELECT k FROM t ORDER BY k"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].read<qint64>(QStringLiteral("k")), 1);
    EXPECT_EQ(rows[1].read<qint64>(QStringLiteral("k")), 3);
}

TEST_F(SqlLayer, BatchIsOneUnit)
{
    // The first two inserts succeed and the third repeats "x" in n, so a count of 0 shows that the
    // finished ones were undone too.
    EXPECT_THROW(m_db->batch({
                     {QStringLiteral("INSERT INTO t (k, n) VALUES (?, ?)"), {1, QStringLiteral("x")}},
                     {QStringLiteral("INSERT INTO t (k, n) VALUES (?, ?)"), {2, QStringLiteral("y")}},
                     {QStringLiteral("INSERT INTO t (k, n) VALUES (?, ?)"), {3, QStringLiteral("x")}},
                 }),
                 SqlError);
    EXPECT_EQ(count(), 0);
    m_db->batch({
        {QStringLiteral("INSERT INTO t (k, n) VALUES (?, ?)"), {1, QStringLiteral("x")}},
        {QStringLiteral("UPDATE t SET v = ? WHERE k = ?"), {QStringLiteral("w"), 1}},
    });
    EXPECT_EQ(m_db->selectValue(QStringLiteral("SELECT v FROM t WHERE k = 1")), SqlValue(QStringLiteral("w")));
    // This is the count of the batch's last writing statement, the UPDATE of one row; the SELECT
    // run since then does not change it.
    EXPECT_EQ(m_db->changes(), 1);
    // Set by the insert of k = 1; an UPDATE leaves it alone.
    EXPECT_EQ(m_db->lastInsertRowId(), 1);
}

TEST_F(SqlLayer, UserVersionIsKeptInTheFile)
{
    EXPECT_EQ(m_db->userVersion(), 0);
    m_db->setUserVersion(82);
    // The first connection is closed before the file is opened again, so 82 can only come from the
    // file.
    m_db.reset();
    Connection again(m_dir.filePath(QStringLiteral("layer.db")));
    EXPECT_EQ(again.userVersion(), 82);
}

TEST_F(SqlLayer, ObserverSeesStatementsAndCanFailOne)
{
    QStringList seen;
    // An exception thrown by the observer comes out of execute() as if the statement had failed,
    // which lets a test break a transaction at a chosen statement.
    m_db->setStatementObserver([&](const QString &sql) {
        seen << sql;
        if (sql.contains(QStringLiteral("VALUES (2)")))
            throw StateError(QStringLiteral("injected"));
    });
    EXPECT_THROW(m_db->transaction([&] {
        m_db->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
        m_db->execute(QStringLiteral("INSERT INTO t (k) VALUES (2)"));
    }),
                 StateError);
    // The observer is also told of the statements the layer issues itself. BEGIN IMMEDIATE takes
    // the write lock at the start of the transaction and not at its first write.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("INSERT INTO t (k) VALUES (1)"),
                                 QStringLiteral("INSERT INTO t (k) VALUES (2)"), QStringLiteral("ROLLBACK")}));
    // The observer is still set here, but the counting query has no "VALUES (2)" in it and passes.
    EXPECT_EQ(count(), 0);
}

TEST_F(SqlLayer, ClosedConnectionRefusesWork)
{
    m_db->close();
    EXPECT_FALSE(m_db->isOpen());
    // Work on a closed connection is reported as a StateError, apart from the SqlError of a
    // statement that fails.
    EXPECT_THROW(m_db->execute(QStringLiteral("SELECT 1")), StateError);
}

namespace {

// One step of a script run against a table update hub: a transaction level opened, committed or rolled back (at
// its depth), or a write's update announced.
struct HubStep
{
    enum Op { Begin, Commit, Rollback, Announce } op;
    // 1 is the outermost transaction and 2 a savepoint inside it. An Announce step leaves it at 0,
    // because the runner passes no depth with an announcement.
    int depth = 0;
    QString table = {};
    UpdateKind kind = UpdateKind::Insert;
};

HubStep announce(const QString &table, UpdateKind kind = UpdateKind::Insert)
{
    return {HubStep::Announce, 0, table, kind};
}

struct HubCase
{
    // Printed when the case fails, to tell which script it was.
    const char *name;
    QList<HubStep> steps;
    // What each delivery named, sorted, in the order of the deliveries.
    QList<QStringList> deliveries;
};

} // namespace

// A watcher gets every update of a committed write once per delivery, whatever was rolled back before it, and
// nothing of a level that was rolled back.
TEST(TableUpdateHub, RepeatedWritesAreDeliveredOncePerCommitAndNeverFromARolledBackLevel)
{
    // One name in two texts of their own: equal names are one table however they were made.
    const QString x = QStringLiteral("x");
    const QString otherX = QString::fromLatin1(QByteArray("x"));
    const QString y = QStringLiteral("y");
    const HubStep begin1{HubStep::Begin, 1}, begin2{HubStep::Begin, 2}, commit1{HubStep::Commit, 1},
        commit2{HubStep::Commit, 2}, rollback1{HubStep::Rollback, 1}, rollback2{HubStep::Rollback, 2};
    // A delivery is written as table and kind number: "x:0" is an insert into x, "x:1" an update
    // of it and "y:2" a delete from y. In the case with a rolled-back savepoint followed by the
    // same write, the first announcement goes with its level and the second must still arrive; a
    // hub that remembered the first as already noted would drop it and deliver nothing.
    const QList<HubCase> cases{
        {"a bulk write, one delivery", {begin1, announce(x), announce(x), announce(otherX), commit1}, {{"x:0"}}},
        {"outside a transaction, each at once", {announce(x), announce(x)}, {{"x:0"}, {"x:0"}}},
        {"the same table in another kind counts",
         {begin1, announce(x), announce(x, UpdateKind::Update), announce(x), commit1},
         {{"x:0", "x:1"}}},
        {"a rolled-back savepoint, then the same write in the next",
         {begin1, begin2, announce(x), rollback2, begin2, announce(x), commit2, commit1},
         {{"x:0"}}},
        {"a rolled-back savepoint alone", {begin1, begin2, announce(x), rollback2, commit1}, {}},
        {"a rolled-back savepoint after the outer level wrote the same",
         {begin1, announce(x), begin2, announce(x), rollback2, commit1},
         {{"x:0"}}},
        {"after an inner commit, the outer level writes again",
         {begin1, begin2, announce(x), commit2, announce(x), announce(y, UpdateKind::Delete), commit1},
         {{"x:0", "y:2"}}},
        {"a rolled-back transaction, then the same write in the next",
         {begin1, announce(x), rollback1, begin1, announce(x), commit1},
         {{"x:0"}}},
        {"a rolled-back transaction, then the same write outside one",
         {begin1, announce(x), rollback1, announce(x)},
         {{"x:0"}}},
    };
    for (const HubCase &c : cases) {
        // Each case has its own hub, so no pending update or open level passes from one script to
        // the next.
        TableUpdateHub hub;
        QList<QStringList> seen;
        // Each call of the watcher adds one list, so the result shows how the updates were grouped
        // as well as which ones came.
        hub.addWatcher({x, y}, [&](const TableUpdates &updates) {
            QStringList names;
            for (const TableUpdate &u : updates)
                names << u.table + QLatin1Char(':') + QString::number(int(u.kind));
            // The order of updates inside one delivery is not part of the expectation, so it is
            // evened out here.
            names.sort();
            seen << names;
        });
        for (const HubStep &step : c.steps) {
            // The script plays the part of a connection, telling the hub of each change of level;
            // an announcement then belongs to the level that is open at that point.
            switch (step.op) {
            case HubStep::Begin:
                hub.transactionBegan(step.depth);
                break;
            case HubStep::Commit:
                hub.transactionCommitted(step.depth);
                break;
            case HubStep::Rollback:
                hub.transactionRolledBack(step.depth);
                break;
            case HubStep::Announce:
                hub.announce(TableUpdate{step.table, step.kind});
                break;
            }
        }
        // An empty list of deliveries means that the watcher was never called, not that it was
        // called with nothing.
        EXPECT_EQ(seen, c.deliveries) << c.name;
    }
}

TEST(SqlConnection, OpeningInAMissingFolderFails)
{
    QTemporaryDir dir;
    // SQLite creates a missing database file but not the folders above it, so the constructor
    // itself throws.
    EXPECT_THROW(Connection(dir.filePath(QStringLiteral("no/such/folder/x.db"))), SqlError);
}
