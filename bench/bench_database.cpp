// Inserting 100,000 task rows in one transaction: through the typed layer (value sets, the
// integrity check, change notices) and through raw prepared statements of the SQLite C API.
// The typed layer should stay within 1.1 times the raw time.

#include "database/app_database.h"
#include "platform/clock.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

using namespace zmk;
using namespace zmk::db;

namespace {

// Two benchmarks write the same rows into a database file made anew for each iteration while the
// clock is stopped. The uuids come from one shared list built before the timing loops, so making
// them costs neither side anything. The typed case goes through AppDatabase, while the raw case
// opens the finished file with its own SQLite handle. Both report rows per second.
constexpr int rowCount = 100000;

const std::vector<QByteArray> &taskIds()
{
    // Built on the first call and kept for the whole run, so both benchmarks insert identical keys
    // in identical order.
    static const std::vector<QByteArray> ids = [] {
        std::vector<QByteArray> out;
        out.reserve(rowCount);
        for (int i = 0; i < rowCount; ++i)
            out.push_back(Uuid::randomV4().toBytes());
        return out;
    }();
    return ids;
}

// A new database file with the whole schema, closed again.
QString newDatabase(const QTemporaryDir &dir, int run)
{
    // The run number keeps file names apart within one folder, so the ids of one iteration don't
    // meet the rows of the last.
    const QString path = dir.filePath(QStringLiteral("bench-%1.db").arg(run));
    AppDatabase::withPath(path)->connection();
    return path;
}

const QString content = QStringLiteral("Read twenty pages");
const QString assign = QStringLiteral(R"({"to":"myself","via":"app","url":null,"data":null,"auth":null})");

} // namespace

static void BM_InsertTasksTyped(benchmark::State &state)
{
    QTemporaryDir dir;
    const auto &ids = taskIds();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = AppDatabase::withPath(newDatabase(dir, run++));
        // Called while the clock is stopped, so that whatever the first use of the connection
        // costs stays out of the measurement.
        db->connection();
        state.ResumeTiming();
        db->transaction([&] {
            for (int i = 0; i < rowCount; ++i) {
                // The largest order number is 99,999 * 1024 = 102,398,976, which still fits an
                // int.
                db->insert(IndependentTasksCompanion::forInsert(
                    Uuid::fromBytes(ids[size_t(i)]), std::nullopt, QStringLiteral("floating"), 0,
                    QStringLiteral("2024-03-05"), std::nullopt, i * 1024, content, AssignText{assign},
                    QStringLiteral("reading"), false, false));
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_InsertTasksTyped)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_InsertTasksRaw(benchmark::State &state)
{
    QTemporaryDir dir;
    const auto &ids = taskIds();
    // Converted once, ahead of the loop. The buffers must outlive the statement, because
    // SQLITE_STATIC makes SQLite read them in place without a copy.
    const QByteArray contentUtf8 = content.toUtf8();
    const QByteArray assignUtf8 = assign.toUtf8();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray path = newDatabase(dir, run++).toUtf8();
        sqlite3 *db = nullptr;
        // Without SQLITE_OPEN_CREATE this opens an existing file only, so newDatabase has to come
        // first.
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        // A negative cache size counts KiB, not pages: about 2 MB here.
        sqlite3_exec(db, "PRAGMA cache_size = -2000", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO independent_tasks (uuid, timezone, time_type, start_at_utc, local_date, "
                           "local_time, seq, content, assign, tags_joined, done, deleted, updated_at, created_at) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        // Takes the write lock at once instead of at the first insert.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < rowCount; ++i) {
            // Read once per row, inside the timed part, and used for both time columns, which are
            // therefore equal.
            const qint64 now = appClock().nowMillis();
            sqlite3_bind_blob(insert, 1, ids[size_t(i)].constData(), 16, SQLITE_STATIC);
            // A zero-length text, which is stored as '' and not as NULL.
            sqlite3_bind_text(insert, 2, "", 0, SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, "floating", -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 4, 0);
            sqlite3_bind_text(insert, 5, "2024-03-05", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 6, "", 0, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 7, qint64(i) * 1024);
            sqlite3_bind_text(insert, 8, contentUtf8.constData(), int(contentUtf8.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 9, assignUtf8.constData(), int(assignUtf8.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 10, "reading", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 11, 0);
            sqlite3_bind_int(insert, 12, 0);
            sqlite3_bind_int64(insert, 13, now);
            sqlite3_bind_int64(insert, 14, now);
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db));
            // Makes the statement ready for the next row. Bindings survive a reset, but all
            // fourteen are set again each time.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // Finalized before the close, since sqlite3_close_v2 keeps a connection alive while it
        // still has statements.
        sqlite3_finalize(insert);
        sqlite3_close_v2(db);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_InsertTasksRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
