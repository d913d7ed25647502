#include "database/app_database.h"
#include "database/plan_categories.h"
#include "pack/pack_categories.h"
#include "pack/pack_draft.h"
#include "pack/pack_store.h"
#include "pack/plan_pack.h"
#include "pack/yaml_text.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zmk;

namespace {

// A pack of about 1 MiB as the export writes it: variables and many plan templates of the usual size.
PlanPackModel largePack()
{
    PlanPackModel m = newPlanPackModel(QStringLiteral("Large pack"));
    m.description = QStringLiteral("A year of habits, one plan a day\nwith notes.");
    for (int i = 0; i < 20; ++i) {
        PlanPackVariable v;
        v.varName = QStringLiteral("var%1").arg(i);
        v.name = QStringLiteral("Variable %1").arg(i);
        v.type = i % 2 ? PlanPackVariableType::integer : PlanPackVariableType::time;
        v.defaultValue = i % 2 ? Json(i) : Json("08:30");
        m.variables << v;
    }
    qint64 id = 1;
    while (m.toJsonText().size() < 1024 * 1024) {
        for (int k = 0; k < 100; ++k, ++id) {
            m.plans << PlanTemplate{Json{
                {"id", id},
                {"desc", QStringLiteral("Read {{ var1 }} pages of book %1, then note one line").arg(id).toStdString()},
                {"index", nullptr},
                {"trigger", Json::array({Json{
                                {"pattern", "DateRP"}, {"from", "2024-01-01"}, {"every", {"1d"}}, {"on", nullptr}}})},
                {"match", "all"},
                {"tag", {"reading", "evening"}},
                {"at", "{{ var0 }}"},
                {"sleep", nullptr},
                {"max_count", 365},
                {"style", Json{{"color", 4280391411LL}, {"hide", false}}},
                {"assign", Json{{"to", "myself"}, {"via", "app"}}},
                {"comment", ""},
            }};
        }
    }
    m.publicTags << PlanPackPublicTag{QStringLiteral("reading"), QStringLiteral("Time with books")};
    return m;
}

// Thirty levels of ten aliases each: 10^30 values once expanded, a few hundred bytes of text.
QString aliasBomb()
{
    QString text = QStringLiteral("name: bomb\nl0: &l0 [x, x, x, x, x, x, x, x, x, x]\n");
    for (int i = 1; i < 30; ++i) {
        QStringList refs;
        for (int k = 0; k < 10; ++k)
            refs << QStringLiteral("*l%1").arg(i - 1);
        text += QStringLiteral("l%1: &l%1 [%2]\n").arg(i).arg(refs.join(QStringLiteral(", ")));
    }
    return text;
}

} // namespace

// The export text of a 1 MiB pack, read back (goal: under 100 ms).
static void BM_ReadPack1MiBJson(benchmark::State &state)
{
    const QString text = largePack().toJsonText();
    for (auto _ : state)
        benchmark::DoNotOptimize(parsePlanPackText(text));
    state.counters["MiB"] = double(text.toUtf8().size()) / (1024 * 1024);
}
BENCHMARK(BM_ReadPack1MiBJson)->Unit(benchmark::kMillisecond);

// The same pack as the editors' YAML.
static void BM_ReadPack1MiBYaml(benchmark::State &state)
{
    const QString text = toYamlText(largePack().toJson());
    for (auto _ : state)
        benchmark::DoNotOptimize(parsePlanPackText(text));
    state.counters["MiB"] = double(text.toUtf8().size()) / (1024 * 1024);
}
BENCHMARK(BM_ReadPack1MiBYaml)->Unit(benchmark::kMillisecond);

// An alias bomb, refused as soon as its expansion passes the value limit (goal: under 100 ms).
static void BM_RefuseAliasBomb(benchmark::State &state)
{
    const QString text = aliasBomb();
    for (auto _ : state) {
        try {
            parsePlanPackText(text);
            state.SkipWithError("the alias bomb was read");
            break;
        } catch (const FormatError &) {
        }
    }
}
BENCHMARK(BM_RefuseAliasBomb)->Unit(benchmark::kMillisecond);

// A category made from a pack of 30 plans, refreshed as every day's generation does it on a database file
// (goal: under 20 ms).
static void BM_RefreshPackCategory30(benchmark::State &state)
{
    QTemporaryDir dir;
    auto db = db::AppDatabase::withPath(dir.filePath(QStringLiteral("zelmarik.db")));
    PlanPackModel m = newPlanPackModel(QStringLiteral("Thirty"));
    m.packageVersion = QStringLiteral("1.0.0");
    for (const char *name : {"book", "pages", "time"}) {
        PlanPackVariable v;
        v.varName = QString::fromLatin1(name);
        v.type = v.varName == QLatin1String("pages") ? PlanPackVariableType::integer : PlanPackVariableType::string;
        m.variables << v;
    }
    for (qint64 id = 1; id <= 30; ++id)
        m.plans << PlanTemplate{Json{
            {"id", id},
            {"desc", "Read {{ pages }} pages of {{ book }}, part " + std::to_string(id)},
            {"trigger", Json::array({Json{{"pattern", "DateRP"}, {"from", "2024-01-01"}, {"every", {"day"}}}})},
            {"tag", {"reading"}},
            {"at", "{% if time %}{{ time }}{% else %}08:30:00{% endif %}"},
            {"max_count", "{{ pages }}"},
            {"style", Json{{"hide", false}}},
        }};
    PlanPackRepository &packs = PlanPackRepository::of(*db);
    const PlanPack pack = *packs.findByUuid(packs.insert(newPlanPack(m, true)));
    const Uuid uuid = createCategory(*db, QStringLiteral("Reading"), pack, true);
    PlanCatg category = *db::PlanCategoryRepository::of(*db).findByUuid(uuid);
    category.variables = {{QStringLiteral("book"), QStringLiteral("Moby Dick")},
                          {QStringLiteral("pages"), QStringLiteral("12")},
                          {QStringLiteral("time"), QStringLiteral("21:00:00")}};
    db::PlanCategoryRepository::of(*db).updateCategory(category);
    for (auto _ : state) {
        const QList<Plan> plans = refreshPackCategoryPlans(*db, category);
        if (plans.size() != 30) {
            state.SkipWithError("not every plan was rendered");
            break;
        }
        benchmark::DoNotOptimize(plans);
    }
}
BENCHMARK(BM_RefreshPackCategory30)->Unit(benchmark::kMillisecond);

namespace {

// 20 templates that use all of 8 boolean variables and a text variable: each rendering differs per combination.
PlanPackModel booleanPack()
{
    PlanPackModel m = newPlanPackModel(QStringLiteral("Switches"));
    for (int i = 0; i < 8; ++i) {
        PlanPackVariable v;
        v.varName = QStringLiteral("flag%1").arg(i);
        v.type = PlanPackVariableType::boolean;
        v.defaultValue = false;
        m.variables << v;
    }
    PlanPackVariable place;
    place.varName = QStringLiteral("place");
    place.defaultValue = "home";
    m.variables << place;
    for (int id = 1; id <= 20; ++id) {
        std::string desc = "Plan " + std::to_string(id) + " at {{ place }}";
        for (int i = 0; i < 8; ++i)
            desc += "{% if flag" + std::to_string(i) + " %} +" + std::to_string(i) + "{% endif %}";
        m.plans << PlanTemplate{Json{
            {"id", id},
            {"desc", desc},
            {"tag", Json::array({"t" + std::to_string(id), "{% if flag0 %}on{% else %}off{% endif %}"})},
            {"trigger", Json::array({Json{{"pattern", "DateRP"}, {"every", Json::array({"day"})}}})}}};
    }
    m.publicTags = {PlanPackPublicTag{QStringLiteral("on"), QString()}};
    return m;
}

} // namespace

// The messages, the idempotency and the tag candidates of one draft, from a cold cache (a new holder each time):
// 20 templates times 256 combinations, each rendered once and shared by the three. Goal: under 300 ms together.
static void BM_PackDraftChecks20x256(benchmark::State &state)
{
    const PlanPack pack = newPlanPack(booleanPack(), true);
    for (auto _ : state) {
        PlanPackDraftNotifier draft(pack);
        benchmark::DoNotOptimize(draft.errors());
        benchmark::DoNotOptimize(draft.isIdempotent());
        benchmark::DoNotOptimize(draft.publicTagCandidates());
    }
}
BENCHMARK(BM_PackDraftChecks20x256)->Unit(benchmark::kMillisecond);
