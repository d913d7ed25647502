// The full data set of 20,000 rows (tasks, their order rows, clippings, plans, day records, progress records and
// logs) exported from a database file and imported into a new one, as a full download and as a data file; and
// 10,000 field values encrypted and decrypted with the master key; and the settings' full export text of that data
// and its import from the text. Goal: each import under 2 s, the export text under 1 s.

#include "database/app_database.h"
#include "service/sync/data_set.h"
#include "credentials/master_key.h"
#include "service/sync/encryption.h"
#include "settings/data_transfer/full_data.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zmk;
using namespace zmk::sync;

namespace {

// Rows per table, which add up to 20,000. The benchmarks report that total as a literal, so a
// changed count needs the "rows" counters changed too. valueCount belongs to the encryption
// benchmarks and is not part of the sum.
constexpr int taskCount = 10000;
constexpr int orderCount = 5000;
constexpr int clippingCount = 2000;
constexpr int planCount = 1000;
constexpr int logCount = 1000;
constexpr int situationCount = 10;
constexpr int dayCount = 990;
constexpr int valueCount = 10000;

Json id(const Uuid &uuid)
{
    return uuid.toJson();
}

// The sync columns that the rows of all seven tables share; the table's own fields are added with
// update(). updated_at grows by one millisecond per row, so it is never before created_at and
// differs within a table.
Json syncFields(const Uuid &uuid, qint64 i)
{
    Json row = Json::object();
    row["uuid"] = id(uuid);
    row["updated_at"] = 1700000000000 + i;
    row["created_at"] = 1700000000000;
    row["version"] = 3;
    row["sync_status"] = "applied";
    row["last_modified_by"] = "bench-device";
    row["enable_sync"] = true;
    return row;
}

// 20,000 rows in all.
const Json &dataSet()
{
    // Built on the first call and kept for the whole process, so the benchmarks import the same
    // rows with the same uuids. A second import into one database would meet uuids it already
    // holds; each timed import therefore needs a new one.
    static const Json set = [] {
        Json s = Json::object();
        QList<Uuid> tasks, situations;
        Json rows = Json::array();
        for (int i = 0; i < dayCount; ++i) {
            Json row = syncFields(Uuid::randomV4(), i);
            row["timezone"] = "Europe/Berlin";
            // Counts in years of 360 days and months of 30, which gives each row its own date
            // text: i = 395 gives 2020 + 1, month 13 % 12 + 1 = 2 and day 5 + 1, so 2021-02-06.
            row["date"] = QStringLiteral("%1-%2-%3")
                              .arg(2020 + i / 360)
                              .arg(i / 30 % 12 + 1, 2, 10, QLatin1Char('0'))
                              .arg(i % 30 + 1, 2, 10, QLatin1Char('0'))
                              .toStdString();
            row["plan_is_updated"] = true;
            rows.push_back(row);
        }
        s["eventsInDay"] = rows;
        // The set took a copy; without this fresh array the next table would start with the day
        // rows.
        rows = Json::array();
        for (int i = 0; i < situationCount; ++i) {
            situations << Uuid::randomV4();
            Json row = syncFields(situations.last(), i);
            row.update(Json{{"name", "Reading"}, {"desc", "pages"}, {"duration", 0}, {"times", 3}, {"int_sum", 0},
                            {"float_sum", 0.0}, {"duration_sum", 0}, {"times_sum", 0}, {"mode", "count"},
                            {"direction", "forward"}, {"seq", i}, {"deleted", false}});
            rows.push_back(row);
        }
        s["taskProgressSituations"] = rows;
        rows = Json::array();
        for (int i = 0; i < logCount; ++i) {
            Json row = syncFields(Uuid::randomV4(), i);
            // Logs go round the ten situations, so each gets 100 of the 1,000; log 23 belongs to
            // situation 3.
            row.update(Json{{"progress_id", id(situations[i % situationCount])}, {"delta4duration", 60000},
                            {"delta4times", 1}, {"reason", "taskLink"}});
            rows.push_back(row);
        }
        s["taskProgressLogs"] = rows;
        rows = Json::array();
        for (int i = 0; i < planCount; ++i) {
            Json row = syncFields(Uuid::randomV4(), i);
            row.update(Json{{"timezone", ""}, {"seq", i * 1024}, {"json", R"({"desc":"Water the plants"})"},
                            {"tags_joined", "home"}, {"off", false}, {"deleted", false}, {"comment", ""},
                            {"pg_reason", "planned"}});
            rows.push_back(row);
        }
        s["planInfos"] = rows;
        rows = Json::array();
        for (int i = 0; i < taskCount; ++i) {
            // The uuids are kept in row order for the order rows below, which must therefore be
            // built after the tasks.
            tasks << Uuid::randomV4();
            Json row = syncFields(tasks.last(), i);
            row.update(Json{{"timezone", "Europe/Berlin"}, {"time_type", "absolute"},
                            {"start_at_utc", 1709600000000 + i * 60000LL}, {"local_date", "2024-03-05"},
                            {"local_time", "09:30:00"}, {"seq", i * 1024}, {"content", "Read twenty pages"},
                            {"assign", R"({"to":"myself","via":"app"})"}, {"tags_joined", "reading"},
                            {"done", i % 3 == 0}, {"deleted", false}, {"pg_reason", "proposed"}});
            rows.push_back(row);
        }
        s["independentTasks"] = rows;
        rows = Json::array();
        for (int i = 0; i < orderCount; ++i) {
            Json row = syncFields(Uuid::randomV4(), i);
            // Order row i points at task i, so the first 5,000 tasks have an order row and the
            // others have none. orderCount must not exceed taskCount, or tasks[i] would run past
            // the list.
            row.update(Json{{"entity_type", "task"}, {"entity_uuid", id(tasks[i])}, {"seq", i * 1024}});
            rows.push_back(row);
        }
        s["globalOrders"] = rows;
        rows = Json::array();
        for (int i = 0; i < clippingCount; ++i) {
            Json row = syncFields(Uuid::randomV4(), i);
            row.update(Json{{"content", "A line worth keeping"}, {"number", 1}, {"used", 0},
                            {"processed_status", "unprocessed"}, {"info", "{}"}, {"seq", i}, {"deleted", false}});
            rows.push_back(row);
        }
        s["clippingItems"] = rows;
        return s;
    }();
    return set;
}

std::unique_ptr<db::AppDatabase> newDatabase(const QTemporaryDir &dir, int run)
{
    auto db = db::AppDatabase::withPath(dir.filePath(QStringLiteral("bench-%1.db").arg(run)));
    // Asked for here so that any work the first connection needs is done before the callers' timed
    // part.
    db->connection();
    return db;
}

// The data set is built before the loop and each database is made with the timer paused, so
// neither counts. The directory is declared before the databases and is therefore removed after
// they are destroyed.
void importBench(benchmark::State &state, ImportMode mode)
{
    QTemporaryDir dir;
    const Json &set = dataSet();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = newDatabase(dir, run++);
        state.ResumeTiming();
        importAllTables(*db, set, mode);
    }
    state.counters["rows"] = 20000;
}

} // namespace

static void BM_ImportDataSetAsFullDownload(benchmark::State &state)
{
    importBench(state, ImportMode::serverCopy);
}
// Fixed at three, so the library does not repeat the import until its minimum time is reached;
// each iteration writes another database file.
BENCHMARK(BM_ImportDataSetAsFullDownload)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ImportDataSetAsFile(benchmark::State &state)
{
    // Same rows and same loop as the full download, so the two benchmarks differ only in the
    // import mode.
    importBench(state, ImportMode::localChanges);
}
BENCHMARK(BM_ImportDataSetAsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ExportDataSet(benchmark::State &state)
{
    QTemporaryDir dir;
    auto db = newDatabase(dir, 0);
    importAllTables(*db, dataSet(), ImportMode::serverCopy);
    for (auto _ : state)
        benchmark::DoNotOptimize(exportAllTables(*db));
    state.counters["rows"] = 20000;
}
BENCHMARK(BM_ExportDataSet)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_FullExportText(benchmark::State &state)
{
    QTemporaryDir dir;
    auto db = newDatabase(dir, 0);
    importAllTables(*db, dataSet(), ImportMode::serverCopy);
    qsizetype length = 0;
    for (auto _ : state)
        length = fullExportText(*db).size();
    state.counters["rows"] = 20000;
    state.counters["MiB"] = double(length) / (1024 * 1024);
}
BENCHMARK(BM_FullExportText)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_FullImportText(benchmark::State &state)
{
    QTemporaryDir dir;
    QString text;
    {
        // The source database is needed only to make the text; the block destroys it before the
        // timed imports start.
        auto source = newDatabase(dir, 0);
        importAllTables(*source, dataSet(), ImportMode::serverCopy);
        text = fullExportText(*source);
    }
    // Number 0 is taken by the source database in the same directory; starting there would import
    // into a file that already has the rows.
    int run = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = newDatabase(dir, run++);
        state.ResumeTiming();
        if (importFullDataText(*db, text) != QLatin1String("success"))
            state.SkipWithError("the import failed");
    }
    state.counters["rows"] = 20000;
}
BENCHMARK(BM_FullImportText)->Unit(benchmark::kMillisecond)->Iterations(3);

namespace {

// Built on the first call and shared by both encryption benchmarks; the number at the end makes
// the 10,000 texts distinct.
const QList<QString> &plainValues()
{
    static const QList<QString> values = [] {
        QList<QString> out;
        for (int i = 0; i < valueCount; ++i)
            out << QStringLiteral("Read twenty pages of the book, chapter %1").arg(i);
        return out;
    }();
    return values;
}

} // namespace

static void BM_EncryptValues(benchmark::State &state)
{
    const EncryptionHelper helper(generateMasterKey());
    for (auto _ : state)
        for (const QString &value : plainValues())
            benchmark::DoNotOptimize(helper.encryptValue(value));
    // One iteration handles the whole list, so the time per value is the reported time divided by
    // 10,000: 20 ms would be 2 us.
    state.counters["values"] = valueCount;
}
BENCHMARK(BM_EncryptValues)->Unit(benchmark::kMillisecond);

static void BM_DecryptValues(benchmark::State &state)
{
    // One helper must serve both directions: the key is random, so another helper made the same
    // way would hold a different key.
    const EncryptionHelper helper(generateMasterKey());
    QList<QString> envelopes;
    for (const QString &value : plainValues())
        envelopes << helper.encryptValue(value);
    for (auto _ : state)
        for (const QString &envelope : envelopes)
            benchmark::DoNotOptimize(helper.decryptValue(envelope));
    state.counters["values"] = valueCount;
}
BENCHMARK(BM_DecryptValues)->Unit(benchmark::kMillisecond);
