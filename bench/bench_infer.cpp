// The reference engine over a year: 1,000 plans of mixed date rules evaluated for 366 days in process.
// The figure to watch is plan_days_per_second (the goal is at least 5 million on one core). The lunar
// dates and solar terms are reckoned once per year and then looked up: lookups_per_second.

#include "infer/engine/answer.h"
#include "infer/engine/chinese_calendar.h"
#include "infer/engine/engine.h"
#include "infer/engine/request.h"
#include "infer/engine/reply.h"
#include "inference/infer_reply.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zmk;
using namespace zmk::infer;

QList<PlanModel> mixedPlans(int count)
{
    static const char *triggers[] = {
        R"({"pattern":"DateRP","every":["day"]})",
        R"({"pattern":"DateRP","every":["Mon","Wed","Fri"]})",
        R"({"pattern":"DateRP","every":["1","15"]})",
        R"({"pattern":"DateRP","every":["12-25","2-29"]})",
        R"({"pattern":"DateRP","from":"2024-03","every":["Sat"]})",
        R"({"pattern":"DateRP","on":["2024-12-24","Thur"]})",
        R"({"pattern":"AdvancedRP","every":"month","last":["1d"]})",
        R"({"pattern":"AdvancedRP","every":"month","on":["2Mon"]})",
        R"({"pattern":"AdvancedRP","from":"2024-01-03","every":"2w","on":["Tues","Thur"]})",
        R"({"pattern":"AdvancedRP","from":"2024-01-02","every":"3days"})",
        R"({"pattern":"AdvancedRP","every":"year","last":["10day"]})",
        R"({"pattern":"AdvancedRP","every":"Mar","on":["daily"]})",
    };
    static const char *extras[] = {"", R"(,"except":["Sun","1-1"])", R"(,"max_count":100000)", R"(,"match":"any")"};
    QList<PlanModel> plans;
    for (int i = 0; i < count; ++i) {
        const std::string text = std::string("{\"trigger\":[") + triggers[i % std::size(triggers)] +
                                 "],\"at\":\"07:30\",\"off\":" + (i % 97 == 0 ? "true" : "false") +
                                 extras[(i / 12) % std::size(extras)] + "}";
        plans << readInferPlan(Json::parse(text));
    }
    return plans;
}

void BM_EvaluateYear(benchmark::State &state)
{
    const int plans = int(state.range(0));
    const Engine engine(mixedPlans(plans));
    const CivilDate start{2024, 1, 1};
    int64_t outputs = 0;
    for (auto _ : state) {
        const InferResult r = engine.run(start, 366);
        outputs += r.at(365, 1).status == PlanStatus::shouldOutput;
        benchmark::DoNotOptimize(r.states.data());
    }
    state.counters["plan_days_per_second"] =
        benchmark::Counter(double(state.iterations()) * plans * 366, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(outputs);
}
BENCHMARK(BM_EvaluateYear)->Arg(1000)->Unit(benchmark::kMillisecond);

// One look-up per day over the whole covered range, the years already reckoned (as after a first request).
template<typename Lookup> void lookUpEveryDay(benchmark::State &state, Lookup lookup)
{
    const int64_t first = skyFirstDay();
    const int64_t last = skyLastDay();
    for (int64_t d = first; d <= last; ++d)
        benchmark::DoNotOptimize(lookup(d));
    for (auto _ : state)
        for (int64_t d = first; d <= last; ++d)
            benchmark::DoNotOptimize(lookup(d));
    state.counters["lookups_per_second"] =
        benchmark::Counter(double(state.iterations()) * double(last - first + 1), benchmark::Counter::kIsRate);
}

void BM_LunarDateLookup(benchmark::State &state)
{
    lookUpEveryDay(state, [](int64_t d) { return lunarDateOn(d).value_or(LunarDate()).day; });
}
BENCHMARK(BM_LunarDateLookup)->Unit(benchmark::kMillisecond);

void BM_SolarTermLookup(benchmark::State &state)
{
    lookUpEveryDay(state, [](int64_t d) { return solarTermOn(d); });
}
BENCHMARK(BM_SolarTermLookup)->Unit(benchmark::kMillisecond);

// 1,000 plans on lunar dates and solar terms over a year.
void BM_EvaluateLunarYear(benchmark::State &state)
{
    static const char *items[] = {"农历01-01", "农历08-15", "农历15", "清明", "冬至", "农历04-15-闰", "立春"};
    QList<PlanModel> plans;
    for (int i = 0; i < 1000; ++i)
        plans << readInferPlan(Json::parse(std::string(R"({"trigger":[{"pattern":"DateRP","every":[")") +
                                           items[i % std::size(items)] + R"("]}],"at":null,"off":false})"));
    const Engine engine(plans);
    const CivilDate start{2024, 1, 1};
    for (auto _ : state) {
        const InferResult r = engine.run(start, 366);
        benchmark::DoNotOptimize(r.states.data());
    }
    state.counters["plan_days_per_second"] =
        benchmark::Counter(double(state.iterations()) * 1000 * 366, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EvaluateLunarYear)->Unit(benchmark::kMillisecond);

// The whole request as the server answers it: reading the body, evaluating and writing the reply.
void BM_AnswerRequest(benchmark::State &state)
{
    Json plans = Json::array();
    for (const PlanModel &p : mixedPlans(100))
        plans.push_back(p.toInferJson());
    Json body = Json::object();
    body["version"] = "jsonv1";
    body["plans"] = plans;
    body["range"] = Json{{"start_from", "2024-05-01T08:00:00+08:00"}, {"last_for_days", 4}};
    body["timezone"] = "Asia/Shanghai";
    const QByteArray raw = QByteArray::fromStdString(body.dump());
    for (auto _ : state) {
        const HttpAnswer reply = answerInferState(std::string_view(raw.constData(), size_t(raw.size())));
        benchmark::DoNotOptimize(reply.body.data());
    }
}
BENCHMARK(BM_AnswerRequest)->Unit(benchmark::kMillisecond);

// The stages of a year of 1,000 plans as the server answers it, each on its own: reading the body into the
// request, evaluating it (BM_EvaluateYear/1000), and writing the reply's text (some 23 MB).
const std::string &yearBody()
{
    static const std::string body = [] {
        Json plans = Json::array();
        for (const PlanModel &p : mixedPlans(1000))
            plans.push_back(p.toInferJson());
        Json out = Json::object();
        out["version"] = "jsonv1";
        out["plans"] = plans;
        out["range"] = Json{{"start_from", "2024-01-01T00:00:00Z"}, {"last_for_days", 366}};
        out["timezone"] = "UTC";
        out["with_states"] = true;
        out["with_table"] = true;
        return out.dump();
    }();
    return body;
}

void BM_ReadYearRequest(benchmark::State &state)
{
    const QByteArray raw = QByteArray::fromRawData(yearBody().data(), qsizetype(yearBody().size()));
    for (auto _ : state) {
        const InferRequest request = readInferRequest(raw);
        benchmark::DoNotOptimize(request.plans.size());
    }
}
BENCHMARK(BM_ReadYearRequest)->Unit(benchmark::kMillisecond);

void BM_WriteYearReply(benchmark::State &state)
{
    const InferRequest request =
        readInferRequest(QByteArray::fromRawData(yearBody().data(), qsizetype(yearBody().size())));
    const Engine engine(request.plans);
    const InferResult result = engine.run(request.start, request.days);
    size_t bytes = 0;
    for (auto _ : state) {
        ReplyWriter writer(request, result);
        std::string chunk;
        while (writer.writeNext(chunk)) {
            bytes += chunk.size();
            chunk.clear();
        }
    }
    state.counters["reply_MB"] = double(bytes) / double(state.iterations()) / 1e6;
}
BENCHMARK(BM_WriteYearReply)->Unit(benchmark::kMillisecond);

// The program's side of the same reply: the text read into the states the day planner needs.
const QByteArray &yearReply()
{
    static const QByteArray reply = [] {
        const InferRequest request =
            readInferRequest(QByteArray::fromRawData(yearBody().data(), qsizetype(yearBody().size())));
        return QByteArray::fromStdString(replyText(request));
    }();
    return reply;
}

// The target day as the program reads it (PlanInferService::inferDay: the other days checked and followed for
// their deletions, only the last one made), and every day (inferStates).
void BM_ClientReadsYearReply(benchmark::State &state)
{
    const QList<bool> skipped(1000, false);
    const qint64 keepFrom = state.range(0) ? 0 : 365;
    for (auto _ : state) {
        const QList<NewState> kept = readInferReply(yearReply(), skipped, 366, keepFrom);
        benchmark::DoNotOptimize(kept.last().planStates.size());
    }
}
BENCHMARK(BM_ClientReadsYearReply)->ArgName("every_day")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
