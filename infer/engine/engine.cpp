#include "infer/engine/engine.h"

#include <algorithm>

namespace zmk::infer {

// --- compiled plans ---------------------------------------------------------------------------------

struct CompiledTrigger
{
    enum class Kind : uint8_t { date, dateOnce, advanced, depend, dynCheck };
    Kind kind = Kind::date;
    // Days before "from" never fire.
    int64_t fromDays = kNoBound;
    DateSet every;
    // The "on" items of a date rule: each fires once, on its next day.
    std::vector<DateSet> onItems;
    QStringList onTexts;
    AdvancedRule advanced;
};

struct CompiledPlan
{
    PlanModel model;
    bool off = false;
    bool matchAll = false;
    // The content of the catchException state of a plan that cannot be evaluated; -1 when it can.
    int32_t invalidContent = -1;
    std::vector<CompiledTrigger> triggers;
    bool hasExcept = false;
    DateSet exceptDates;
    std::optional<int64_t> maxCount;
};

namespace {

CompiledTrigger compileTrigger(const TriggerModel &t)
{
    CompiledTrigger c;
    t.when(
        [&](const DateRP &d) {
            if (const auto from = parseFromDate(d.from))
                c.fromDays = daysFromCivil(from->year, unsigned(from->month), unsigned(from->day));
            if (d.every) {
                c.kind = CompiledTrigger::Kind::date;
                for (const QString &item : *d.every)
                    c.every.add(item);
            } else {
                c.kind = CompiledTrigger::Kind::dateOnce;
                for (const QString &item : d.on.value_or(QStringList())) {
                    DateSet one;
                    one.add(item);
                    c.onItems.push_back(std::move(one));
                    c.onTexts << item;
                }
            }
        },
        [&](const AdvancedRP &a) {
            c.kind = CompiledTrigger::Kind::advanced;
            c.advanced = parsePeriodRule(a.every).value_or(AdvancedRule());
            c.advanced.setFrom(parseFromDate(a.from));
            const bool yearly = isYearlyPeriod(a.every);
            for (const QString &item : a.on.value_or(QStringList()))
                if (const auto p = parseDayPosition(item, false, yearly))
                    c.advanced.positions.push_back(*p);
            for (const QString &item : a.last.value_or(QStringList()))
                if (const auto p = parseDayPosition(item, true, yearly))
                    c.advanced.positions.push_back(*p);
        },
        [&](const DependP &) { c.kind = CompiledTrigger::Kind::depend; },
        [&](const DynCheckP &) { c.kind = CompiledTrigger::Kind::dynCheck; });
    return c;
}

int32_t addContent(QStringList &contents, const QString &text)
{
    contents << text;
    return int32_t(contents.size() - 1);
}

std::unique_ptr<CompiledPlan> compilePlan(const PlanModel &model, QStringList &contents)
{
    auto p = std::make_unique<CompiledPlan>();
    p->model = model;
    p->off = model.off;
    p->matchAll = model.match == QLatin1String("all");
    const QStringList problems = model.validate();
    if (!problems.isEmpty()) {
        p->invalidContent = addContent(contents, QStringLiteral("This plan cannot be evaluated: ") +
                                                     problems.join(QStringLiteral("; ")));
        return p;
    }
    for (const TriggerModel &t : model.trigger)
        p->triggers.push_back(compileTrigger(t));
    if (model.except) {
        for (const QString &item : *model.except)
            p->hasExcept |= p->exceptDates.add(item);
    }
    p->maxCount = model.maxCount;
    return p;
}

// --- one run ----------------------------------------------------------------------------------------

// What a plan carries from one day of the request to the next.
struct PlanRun
{
    std::optional<int64_t> remaining;
    // Per trigger, per "on" item of a date rule: 1 while the item has not fired yet.
    std::vector<std::vector<uint8_t>> onLeft;
    bool deleted = false;
    // The plan's changes so far, written whole into every later state (see the README: a state's diff is
    // always relative to the plan as the request sent it).
    PlanDiff diff;
    int32_t diffIndex = -1;
};

class Runner
{
public:
    Runner(const std::vector<std::unique_ptr<CompiledPlan>> &plans, const QStringList &contents, InferResult &out)
        : m_plans(plans), m_out(out)
    {
        m_out.contents = contents;
        m_runs.resize(plans.size());
        for (size_t i = 0; i < plans.size(); ++i) {
            const CompiledPlan &p = *plans[i];
            PlanRun &r = m_runs[i];
            r.remaining = p.maxCount;
            r.onLeft.resize(p.triggers.size());
            for (size_t j = 0; j < p.triggers.size(); ++j)
                r.onLeft[j].assign(p.triggers[j].onItems.size(), 1);
        }
    }

    void runDay(int day)
    {
        const DayFacts &f = m_out.dayFacts[size_t(day)];
        StateRef *row = &m_out.states[size_t(day) * m_plans.size()];
        for (size_t i = 0; i < m_plans.size(); ++i)
            row[i] = evaluate(*m_plans[i], m_runs[i], f);
    }

private:
    bool triggerFires(const CompiledTrigger &t, const std::vector<uint8_t> &onLeft, const DayFacts &f) const
    {
        if (f.days < t.fromDays)
            return false;
        switch (t.kind) {
        case CompiledTrigger::Kind::date:
            return t.every.matches(f);
        case CompiledTrigger::Kind::dateOnce:
            for (size_t k = 0; k < t.onItems.size(); ++k)
                if (onLeft[k] && t.onItems[k].matches(f))
                    return true;
            return false;
        case CompiledTrigger::Kind::advanced:
            return t.advanced.matches(f);
        case CompiledTrigger::Kind::depend:
        case CompiledTrigger::Kind::dynCheck:
            return false;
        }
        return false;
    }

    bool triggersFire(const CompiledPlan &p, const PlanRun &r, const DayFacts &f) const
    {
        if (p.triggers.empty())
            return false;
        for (size_t j = 0; j < p.triggers.size(); ++j) {
            const bool fires = triggerFires(p.triggers[j], r.onLeft[j], f);
            if (p.matchAll && !fires)
                return false;
            if (!p.matchAll && fires)
                return true;
        }
        return p.matchAll;
    }

    // Publishes the plan's current changes as the diff of its states from now on.
    void commitDiff(PlanRun &r)
    {
        m_out.diffs.push_back(r.diff);
        r.diffIndex = int32_t(m_out.diffs.size() - 1);
    }

    // The "on" items that fired today are used up; a date rule left without items is dropped from the
    // plan. True when the plan can still fire on some later day.
    bool useOnceItems(const CompiledPlan &p, PlanRun &r, const DayFacts &f)
    {
        bool changed = false;
        for (size_t j = 0; j < p.triggers.size(); ++j) {
            const CompiledTrigger &t = p.triggers[j];
            if (t.kind != CompiledTrigger::Kind::dateOnce || f.days < t.fromDays)
                continue;
            for (size_t k = 0; k < t.onItems.size(); ++k) {
                if (r.onLeft[j][k] && t.onItems[k].matches(f)) {
                    r.onLeft[j][k] = 0;
                    changed = true;
                }
            }
        }
        if (!changed)
            return true;
        Json list = Json::array();
        bool anyLeft = false;
        bool allLeft = true;
        for (size_t j = 0; j < p.triggers.size(); ++j) {
            const CompiledTrigger &t = p.triggers[j];
            if (t.kind != CompiledTrigger::Kind::dateOnce) {
                list.push_back("_");
                anyLeft = true;
                continue;
            }
            QStringList left;
            for (size_t k = 0; k < t.onItems.size(); ++k)
                if (r.onLeft[j][k])
                    left << t.onTexts[qsizetype(k)];
            if (left.isEmpty()) {
                list.push_back(nullptr);
                allLeft = false;
            } else if (left.size() == t.onTexts.size()) {
                list.push_back("_");
                anyLeft = true;
            } else {
                DateRP kept = *p.model.trigger[qsizetype(j)].as<DateRP>();
                kept.on = left;
                Json full = TriggerModel(kept).toJson();
                Json compact = Json::object();
                for (auto it = full.begin(); it != full.end(); ++it)
                    if (!it.value().is_null())
                        compact[it.key()] = it.value();
                list.push_back(std::move(compact));
                anyLeft = true;
            }
        }
        m_out.triggerLists.push_back(std::move(list));
        r.diff.trigger = int32_t(m_out.triggerLists.size() - 1);
        commitDiff(r);
        return p.matchAll ? allLeft : anyLeft;
    }

    StateRef evaluate(const CompiledPlan &p, PlanRun &r, const DayFacts &f)
    {
        StateRef s;
        if (r.deleted) {
            s.needDel = true;
            s.omitted = true;
            return s;
        }
        s.diff = r.diffIndex;
        if (p.off)
            return s;
        if (p.invalidContent >= 0) {
            s.status = PlanStatus::catchException;
            s.code = kCodeInvalidPlan;
            s.content = p.invalidContent;
            return s;
        }
        if (!triggersFire(p, r, f))
            return s;
        if (p.hasExcept && p.exceptDates.matches(f))
            return s;

        s.status = PlanStatus::shouldOutput;
        bool canFireAgain = useOnceItems(p, r, f);
        if (r.remaining) {
            *r.remaining -= 1;
            if (*r.remaining <= 0)
                canFireAgain = false;
            else {
                r.diff.maxCount = *r.remaining;
                commitDiff(r);
            }
        }
        s.diff = r.diffIndex;
        if (!canFireAgain) {
            s.needDel = true;
            r.deleted = true;
        }
        return s;
    }

    const std::vector<std::unique_ptr<CompiledPlan>> &m_plans;
    InferResult &m_out;
    std::vector<PlanRun> m_runs;
};

} // namespace

// --- Engine -----------------------------------------------------------------------------------------

Engine::Engine(const QList<PlanModel> &plans)
{
    m_plans.reserve(size_t(plans.size()));
    for (const PlanModel &p : plans)
        m_plans.push_back(compilePlan(p, m_contents));
}

Engine::~Engine() = default;

std::vector<DayFacts> dayFactsOf(const CivilDate &start, int days)
{
    std::vector<DayFacts> out;
    out.reserve(size_t(std::max(days, 0)));
    for (int d = 0; d < days; ++d)
        out.push_back(calendarFacts(start.addDays(d)));
    return out;
}

InferResult Engine::run(const CivilDate &start, int days) const
{
    InferResult out;
    out.planCount = planCount();
    out.days = days;
    out.dayFacts = dayFactsOf(start, days);
    out.states.resize(size_t(days) * m_plans.size());
    Runner runner(m_plans, m_contents, out);
    for (int d = 0; d < days; ++d)
        runner.runDay(d);
    return out;
}

PlanState InferResult::planState(int day, int plan) const
{
    const StateRef &s = at(day, plan);
    PlanState p;
    p.status = s.status;
    if (s.needDel)
        p.needDel = true;
    if (s.diff >= 0)
        p.diff = diffs[size_t(s.diff)].toJson(*this);
    p.code = s.code;
    if (s.content >= 0)
        p.content = contents[s.content];
    return p;
}

Json PlanDiff::toJson(const InferResult &result) const
{
    Json out = Json::object();
    if (trigger >= 0)
        out["trigger"] = result.triggerLists[size_t(trigger)];
    if (active)
        out["active"] = *active;
    if (sleepChanged)
        out["sleep"] = sleep ? Json(*sleep) : Json(nullptr);
    if (maxCount)
        out["max_count"] = *maxCount;
    return out;
}

// --- the reply --------------------------------------------------------------------------------------

QString dayStartText(const CivilDate &date, const DayZone &zone)
{
    const int offset = zone.offsetSecondsAt(date);
    const int a = std::abs(offset);
    return QStringLiteral("%1T00:00:00%2%3:%4")
        .arg(date.toText().rightJustified(10, u'0'))
        .arg(QString(offset < 0 ? QLatin1Char('-') : QLatin1Char('+')))
        .arg(a / 3600, 2, 10, QLatin1Char('0'))
        .arg((a % 3600) / 60, 2, 10, QLatin1Char('0'));
}

Json replyJson(const InferRequest &request, const InferResult &result)
{
    Json days = Json::array();
    for (int d = 0; d < result.days; ++d) {
        Json day = Json::object();
        day["date"] = toJson(dayStartText(result.dayFacts[size_t(d)].date(), request.zone));
        Json states = Json::array();
        if (request.withStates) {
            for (int p = 0; p < result.planCount; ++p)
                if (!result.at(d, p).omitted)
                    states.push_back(result.planState(d, p).toJson());
        }
        day["plan_states"] = std::move(states);
        day["tables"] = request.withTable ? Json::object() : Json(nullptr);
        days.push_back(std::move(day));
    }
    return days;
}

Json inferReply(const InferRequest &request)
{
    const Engine engine(request.plans);
    return replyJson(request, engine.run(request.start, request.days));
}

} // namespace zmk::infer
