/*
 * Times the parsing of duration texts and the round trip of a UUID through its text forms, one
 * benchmark per form. Each input is built before its timing loop, so only the conversion counts,
 * and DoNotOptimize keeps the compiler from dropping results that nothing reads.
 */
#include "model/duration.h"
#include "model/uuid.h"

#include <benchmark/benchmark.h>

using namespace zmk;

static void BM_ParseDurationClock(benchmark::State &state)
{
    const QString text = QStringLiteral("1:30:00.5");
    for (auto _ : state)
        benchmark::DoNotOptimize(parseDurationText(text));
}
BENCHMARK(BM_ParseDurationClock);

static void BM_ParseDurationFree(benchmark::State &state)
{
    const QString text = QStringLiteral("1 hour / 30 mins");
    for (auto _ : state)
        benchmark::DoNotOptimize(parseDurationText(text));
}
BENCHMARK(BM_ParseDurationFree);

static void BM_ParseIsoDuration(benchmark::State &state)
{
    // In ISO 8601 this is 3600 + 1800 + 15 = 5415 seconds.
    const QString text = QStringLiteral("PT1H30M15S");
    for (auto _ : state)
        benchmark::DoNotOptimize(parseIsoDuration(text));
}
BENCHMARK(BM_ParseIsoDuration);

static void BM_UuidBase64RoundTrip(benchmark::State &state)
{
    const Uuid id = Uuid::random();
    // Writing and reading back share one figure, so a slowdown here does not tell which direction
    // caused it.
    for (auto _ : state)
        benchmark::DoNotOptimize(Uuid::fromJsonValue(id.toJson()));
}
BENCHMARK(BM_UuidBase64RoundTrip);

static void BM_UuidUrlTextRoundTrip(benchmark::State &state)
{
    const Uuid id = Uuid::random();
    for (auto _ : state)
        benchmark::DoNotOptimize(Uuid::fromUrlText(id.toUrlText()));
}
BENCHMARK(BM_UuidUrlTextRoundTrip);

static void BM_UuidCanonicalRoundTrip(benchmark::State &state)
{
    const Uuid id = Uuid::random();
    // The text is written anew in each iteration, unlike the duration texts above, which are only
    // parsed.
    for (auto _ : state)
        benchmark::DoNotOptimize(Uuid::parse(id.toCanonicalText()));
}
BENCHMARK(BM_UuidCanonicalRoundTrip);
