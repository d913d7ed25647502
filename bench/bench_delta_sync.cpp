// The delta upload's local work on 10,000 pending tasks (collect them, encrypt them, write the server's verdicts
// back), and the bulk decryption of 10,000 stored task texts in its worker thread. Goal: each under 2 s.

#include "database/app_database.h"
#include "service/sync/bulk_decryption.h"
#include "service/sync/sync_engine.h"
#include "service/sync/wire_rows.h"
#include "tests/support/wait.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zmk;
using namespace zmk::sync;

namespace {

// Two benchmarks work on a PendingTasks database filled outside the timing loops. The upload case
// collects and encrypts the pending rows, invents a verdict for each change and applies the
// verdicts, with no server involved. The decryption case fills each row with one sealed text and
// hands the file's path and the key to a worker. Each iteration uses up its input, so both restore
// it with the clock stopped.
constexpr int rowCount = 10000;

QCoreApplication &app()
{
    // QCoreApplication keeps references to argc and argv, so these have to live as long as the
    // instance does.
    static int argc = 1;
    static char name[] = "bench_delta_sync";
    static char *argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// A database file holding `rowCount` pending tasks, and this device's row.
struct PendingTasks
{
    PendingTasks()
    {
        db = db::AppDatabase::withPath(dir.filePath(QStringLiteral("zelmarik.db")));
        Json rows = Json::array();
        for (int i = 0; i < rowCount; ++i) {
            Json row = Json::object();
            row["uuid"] = Uuid::randomV4().toJson();
            row["updated_at"] = 1700000000000 + i;
            row["created_at"] = 1700000000000;
            // Versions alternate between 0 and 1, so the rows are a mix of both.
            row["version"] = i % 2;
            row["sync_status"] = "pending";
            row["enable_sync"] = true;
            row.update(Json{{"time_type", "floating"},
                            {"seq", i},
                            {"content", "Task number " + std::to_string(i)},
                            {"assign", "{}"},
                            {"tags_joined", "home,work"},
                            {"done", false}});
            rows.push_back(row);
        }
        importRowsOf(*db, *wireTableNamed(QStringLiteral("independentTasks")), rows);
        db->runStatement(QStringLiteral("INSERT INTO devices (app_id, name, identity, last_upload_at, created_at) "
                                        "VALUES ('bench', 'bench', 'me', 1700000000000, 1700000000000)"));
    }

    // Declared before db, so it is destroyed after it: the database object is gone before its
    // folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::AppDatabase> db;
};

void BM_UploadLocalWork(benchmark::State &state)
{
    PendingTasks data;
    const EncryptionHelper helper(QByteArray(32, 'k'));
    for (auto _ : state) {
        state.PauseTiming();
        // Makes all rows pending again, since the verdicts of the previous iteration have changed
        // them. Only the status is put back, not the versions.
        data.db->runStatement(QStringLiteral("UPDATE independent_tasks SET sync_status = 'pending'"));
        state.ResumeTiming();
        const QList<UploadChange> changes =
            encryptChanges(SyncEngine::collectLocalChanges(*data.db, 1700000000000), helper);
        QMap<QString, QList<UploadItemResult>> results;
        // Accepts each change with the next version number: a change of version 1 is answered with
        // 2. Results are grouped by entity, the form applyUploadResults takes.
        for (const UploadChange &c : changes)
            results[c.entity] << UploadItemResult{c.uuid, SyncStatus::applied, c.version + 1};
        SyncEngine::applyUploadResults(*data.db, results, 42, QString(), 1800000000000);
        benchmark::DoNotOptimize(changes.size());
    }
    state.counters["rows"] = rowCount;
}
BENCHMARK(BM_UploadLocalWork)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecryptStoredRecordsInWorker(benchmark::State &state)
{
    app();
    PendingTasks data;
    const EncryptionHelper helper(QByteArray(32, 'k'));
    // Encrypted once and written to all rows. The worker gets the key bytes of this same helper,
    // so it can open the text.
    const QString sealed = helper.encryptValue(QStringLiteral("A task text of ordinary length"));
    const QString path = data.db->path();
    int decrypted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the sealed text back, because the previous iteration left plain text behind and
        // there would be nothing to decrypt.
        data.db->runStatement(QStringLiteral("UPDATE independent_tasks SET content = ?"), {sealed});
        state.ResumeTiming();
        decrypted = test::waitFor(decryptStoredRecordsInWorker(path, helper.keyBytes()), std::function<void()>());
    }
    // The number the worker reported in the last iteration, not a sum over all of them.
    state.counters["rows"] = decrypted;
}
BENCHMARK(BM_DecryptStoredRecordsInWorker)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
