// Readable trigger sentences: how many the plan editor and the plan lists can write per second, in each language.
// The goal: the sentences of the first triggers of 100 plans (the plan limit) in well under 5 ms.

#include "model/date_helpers.h"
#include "plan/trigger.h"
#include "plan_edit/trigger_sentence.h"
#include "platform/json.h"

#include <benchmark/benchmark.h>

using namespace zmk;

namespace {

const CivilDate today{2024, 3, 7};

// Triggers of every kind the simple forms show, and some that only the field forms show, with varying counts,
// positions, weekdays and from dates.
QList<TriggerModel> mixedTriggers(int count)
{
    const QStringList weekdays = shortWeekdayNames();
    QList<TriggerModel> triggers;
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i % 4 + 1);
        const QString day = weekdays[i % 7];
        const QString from = i % 3 == 0 ? QStringLiteral("\"2030-01-01\"") : QStringLiteral("\"2020-05\"");
        QString json;
        switch (i % 12) {
        case 0:
            json = R"({"pattern":"DateRP","every":["day"],"from":%F})";
            break;
        case 1:
            json = R"({"pattern":"AdvancedRP","every":"%Nday","from":%F})";
            break;
        case 2:
            json = R"({"pattern":"DateRP","every":["Mon","%D","Fri"]})";
            break;
        case 3:
            json = R"({"pattern":"AdvancedRP","every":"%Nweek","on":["%D","Sun"]})";
            break;
        case 4:
            json = R"({"pattern":"DateRP","every":["1%N"]})";
            break;
        case 5:
            json = R"({"pattern":"AdvancedRP","every":"%Nmonth","last":["%N%D"]})";
            break;
        case 6:
            json = R"({"pattern":"AdvancedRP","every":"Mar","on":["%Nday"]})";
            break;
        case 7:
            json = R"({"pattern":"DateRP","every":["%N-1%N"],"from":%F})";
            break;
        case 8:
            json = R"({"pattern":"AdvancedRP","every":"%Nyear","last":["1%Nday"]})";
            break;
        case 9:
            json = R"({"pattern":"DependP","if":"exam","before":"%Nd"})";
            break;
        case 10:
            json = R"({"pattern":"DateRP","on":["2024-0%N-01","清明"],"from":%F})";
            break;
        default:
            json = R"({"pattern":"DynCheckP","ask":{"about":"github_release","that":{},"last_value":"v%N"}})";
            break;
        }
        json.replace(QStringLiteral("%N"), n).replace(QStringLiteral("%D"), day).replace(QStringLiteral("%F"), from);
        triggers << TriggerModel::fromJson(parseJson(json));
    }
    return triggers;
}

const char *const locales[] = {"en", "zh", "ja", "es"};

void describeAll(benchmark::State &state, int count)
{
    const QString locale = QString::fromLatin1(locales[state.range(0)]);
    const SentenceLanguage language = sentenceLanguageOf(locale);
    const DateLocaleNames names = buildDateLocaleNames(locale);
    const QList<TriggerModel> triggers = mixedTriggers(count);
    for (auto _ : state)
        for (const TriggerModel &t : triggers)
            benchmark::DoNotOptimize(readableTriggerText(t, language, names, today));
    state.SetLabel(locale.toStdString());
    state.counters["sentences_per_second"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// 1,000 mixed triggers in each language (argument: en, zh, ja, es).
static void BM_DescribeMixedTriggers(benchmark::State &state)
{
    describeAll(state, 1000);
}
BENCHMARK(BM_DescribeMixedTriggers)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The first triggers of 100 plans: one plan list's sentences (goal: under 5 ms).
static void BM_FirstTriggersOf100Plans(benchmark::State &state)
{
    describeAll(state, 100);
}
BENCHMARK(BM_FirstTriggersOf100Plans)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
