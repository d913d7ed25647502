#include "platform/template/rendering.h"
#include "platform/template/template.h"

#include <benchmark/benchmark.h>

using namespace zmk;

namespace {

// A plan template of 20 lines as plan packs write them: values, a loop, conditions and filters.
const QString kPlanTemplate = QStringLiteral(R"({
  "id": {{ id }},
  "desc": "{{ title|title }}: read {{ pages }} pages",
  "tag": [
  {%- for t in tags %}
    "{{ t|lower|trim }}"{{ "," if not loop.last }}
  {%- endfor %}
  ],
  {% set ns = namespace(total=0) -%}
  {%- for day in days -%}{% set ns.total = ns.total + day.minutes %}{%- endfor %}
  "time_taken": "{{ ns.total }}m",
  "off": {{ "true" if paused else "false" }},
  "sleep": {{ sleep|default(0)|int }},
  "every": {{ days|map(attribute='name')|list|tojson }},
  {% if at is defined and at -%}
  "at": "{{ at }}",
  {%- endif %}
  "max_count": {{ pages // 10 }},
  "note": "{{ note|default('')|truncate(40)|replace('"', "'") }}"
})");

Json planValues()
{
    return Json{
        {"id", 3},
        {"title", "daily reading"},
        {"pages", 42},
        {"tags", {"Books ", "Habit", "Evening"}},
        {"days",
         {{{"name", "Mon"}, {"minutes", 30}}, {{"name", "Wed"}, {"minutes", 20}}, {{"name", "Fri"}, {"minutes", 25}}}},
        {"paused", false},
        {"at", "20:30"},
        {"note", "Keep a notebook near the chair and write one line after each chapter"},
    };
}

void reportRate(benchmark::State &state)
{
    state.counters["renders/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// Parse and render, as plan packs do for each template.
static void BM_RenderPlanTemplateStrict(benchmark::State &state)
{
    const Json values = planValues();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderTemplateStrict(kPlanTemplate, values));
    reportRate(state);
}
BENCHMARK(BM_RenderPlanTemplateStrict);

// Rendering alone, with the template parsed once. Goals: under 8 us here, under 25 us parsed and rendered.
static void BM_RenderParsedPlanTemplate(benchmark::State &state)
{
    const Json values = planValues();
    const Template parsed = strictTemplateEnvironment().parse(kPlanTemplate);
    for (auto _ : state)
        benchmark::DoNotOptimize(parsed.render(values));
    reportRate(state);
}
BENCHMARK(BM_RenderParsedPlanTemplate);

// A task content with the time placeholder, as the day views show it.
static void BM_RenderTaskContent(benchmark::State &state)
{
    const Json values{{"at", "08:05"}};
    const QString content = QStringLiteral("Call {{ who }} at {{ at }}");
    for (auto _ : state)
        benchmark::DoNotOptimize(renderTemplateOrText(content, values));
    reportRate(state);
}
BENCHMARK(BM_RenderTaskContent);
