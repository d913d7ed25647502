// Damaged data pages of a database file are found: by SQLite's quick check on a worker thread, and by any query that
// meets one (the SQL layer's damage listener). The open reads only the schema, so neither would show otherwise.

#include "database/damage_watch.h"

#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "support/qt_app_environment.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::db;

namespace {

// Runs the event loop until `done` holds; false when ten seconds passed first (a bound, never a measure).
bool spinUntil(const std::function<bool()> &done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > 10000)
            return false;
        QEventLoop().processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// A file of a few hundred rows over many pages; `damaged`: pages 5 to 8 overwritten, the schema on page 1 intact.
QString fileWithRows(const QTemporaryDir &dir, const QString &name, bool damaged)
{
    const QString path = dir.filePath(name);
    {
        sql::Connection c(path);
        c.execute(QStringLiteral("PRAGMA page_size = 4096"));
        c.execute(QStringLiteral("CREATE TABLE t (x BLOB)"));
        c.execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < 300; ++i)
            c.execute(QStringLiteral("INSERT INTO t VALUES (randomblob(1000))"));
        c.execute(QStringLiteral("COMMIT"));
        c.close();
    }
    if (damaged) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(4 * 4096);
        f.write(QByteArray(4 * 4096, char(0x5a)));
    }
    return path;
}

} // namespace

TEST(DamageWatch, TheQuickCheckFindsDamagedPagesOnAWorkerThread)
{
    QTemporaryDir dir;
    DamageWatch watch;
    bool ended = false;
    bool ok = true;
    QObject::connect(&watch, &DamageWatch::checked, &watch, [&](bool result) {
        ended = true;
        ok = result;
    });
    watch.startQuickCheck(fileWithRows(dir, QStringLiteral("whole.db"), false));
    ASSERT_TRUE(spinUntil([&] { return ended; }));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(watch.damaged());

    int found = 0;
    QObject::connect(&watch, &DamageWatch::damageFound, &watch, [&] { ++found; });
    ended = false;
    watch.startQuickCheck(fileWithRows(dir, QStringLiteral("damaged.db"), true));
    EXPECT_TRUE(watch.checking());
    ASSERT_TRUE(spinUntil([&] { return ended; }));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(watch.damaged());
    EXPECT_FALSE(watch.detail().isEmpty());
    EXPECT_EQ(found, 1);
}

TEST(DamageWatch, AnyQueryThatMeetsADamagedPageIsHeardOnce)
{
    QTemporaryDir dir;
    const QString path = fileWithRows(dir, QStringLiteral("damaged.db"), true);
    DamageWatch watch;
    int found = 0;
    QObject::connect(&watch, &DamageWatch::damageFound, &watch, [&] { ++found; });
    sql::Connection c(path);
    for (int i = 0; i < 2; ++i) {
        try {
            c.select(QStringLiteral("SELECT sum(length(x)) FROM t"));
            ADD_FAILURE() << "read";
        } catch (const sql::SqlError &e) {
            EXPECT_TRUE(sql::isDamage(e)) << e.message().toStdString();
        }
    }
    ASSERT_TRUE(spinUntil([&] { return watch.damaged(); }));
    EXPECT_TRUE(watch.detail().contains(QStringLiteral("malformed"))) << watch.detail().toStdString();
    EXPECT_EQ(found, 1);
    // Other failures are not damage.
    EXPECT_THROW(c.select(QStringLiteral("SELECT * FROM missing")), sql::SqlError);
}
