// The reference engine over a year: 1,000 plans of mixed date rules evaluated for 366 days in process.
// The figure to watch is plan_days_per_second (the goal is at least 5 million on one core).

#include "infer/engine/answer.h"
#include "infer/engine/engine.h"
#include "infer/engine/request.h"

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

} // namespace
