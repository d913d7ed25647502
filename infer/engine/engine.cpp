/*
 * Compiles the plans once, then plays them day by day over a window and records one state per day
 * and plan. The Engine constructor numbers tags through one shared TagTable and adds up how far
 * outside the requested days the rules look. Engine::run builds the day facts of that widened
 * window for a Runner, which takes plans in dependency order because a plan reads the tag outputs
 * marked by plans run before it. Changes to a plan are stored as numbered diffs, which
 * InferResult::planState resolves into JSON. The rest writes clock texts and sun tables.
 */
#include "infer/engine/engine.h"

#include "infer/engine/chinese_calendar.h"
#include "infer/engine/reply.h"
#include "infer/engine/sky.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <queue>

namespace zmk::infer {

// --- compiled plans ---------------------------------------------------------------------------------

// A condition list (`except`, `delay_if`, `start_if`, `stop_if`, `del_if`): date values, and tags of other
// plans that hold on the days such a plan outputs.
struct Condition
{
    // True as soon as the plan gives the list, even an empty one; compilePlan starts a plan
    // inactive by default when start_if is present.
    bool present = false;
    DateSet dates;
    std::vector<int32_t> tags;
};

// "after" / "before" of a dependency rule.
struct Offset
{
    enum class Kind : uint8_t { sameDay, days, weekday };
    Kind kind = Kind::sameDay;
    bool before = false;
    // Days for Kind::days, a count of weekdays for Kind::weekday; unused for sameDay.
    int64_t n = 0;
    int8_t weekday = 0;

    // The window of days, relative to the day asked about, on which the tagged plan's output makes the
    // rule fire: [low, high].
    void range(int64_t &low, int64_t &high) const
    {
        switch (kind) {
        case Kind::sameDay:
            low = high = 0;
            return;
        case Kind::days:
            // "3 days after" an output means the output lies 3 days back, so the window is [-3,
            // -3]; "3 days before" looks ahead at [3, 3].
            low = high = before ? n : -n;
            return;
        case Kind::weekday:
            // The n-th such weekday after (before) the output day.
            if (before) {
                // For n = 2 this is [8, 14]: if the day asked about is the second such weekday
                // before the output, the output comes 8 to 14 days later. The caller checks the
                // weekday itself, since the window does not.
                low = 7 * (n - 1) + 1;
                high = 7 * n;
            } else {
                // The mirror image: n = 1 gives [-7, -1] and n = 2 gives [-14, -8]. Day 0 is in no
                // window, so an output on that same weekday does not count as its own first one.
                low = -7 * n;
                high = -7 * (n - 1) - 1;
            }
            return;
        }
    }
};

struct CompiledTrigger
{
    // A date rule becomes `date` when it has an "every" list, which may match again and again, and
    // `dateOnce` otherwise, where items are used up.
    enum class Kind : uint8_t { date, dateOnce, advanced, depend, dynCheck };
    Kind kind = Kind::date;
    // Days before "from" never fire.
    int64_t fromDays = kNoBound;
    DateSet every;
    // The "on" items of a date rule: each fires once, on its next day.
    std::vector<DateSet> onItems;
    // The wording of onItems, index for index, needed to write the items still left back into a
    // diff.
    QStringList onTexts;
    AdvancedRule advanced;
    int32_t dependTag = -1;
    Offset offset;
};

// One plan in the form the Runner reads. It is not changed after compilePlan; whatever moves from
// day to day lives in PlanRun, so the same compiled plan can be run repeatedly.
struct CompiledPlan
{
    PlanModel model;
    bool off = false;
    bool matchAll = false;
    // The content of the catchException state of a plan that cannot be evaluated; -1 when it can.
    int32_t exceptionContent = -1;
    // Set together with exceptionContent and reported with it in each catchException state.
    int32_t exceptionCode = kCodeNone;
    std::vector<CompiledTrigger> triggers;
    Condition except, delayIf, startIf, stopIf, delIf;
    // Outputs allowed before the plan is deleted; empty means no limit.
    std::optional<int64_t> maxCount;
    int64_t sleep = 0;
    bool active = true;
    std::vector<int32_t> ownTags;
    // Days before and after a day that the plan's rules look at (dependency offsets, delays).
    int64_t lookBack = 0;
    // Without enough days ahead, a "before" rule near the end of the request could not see the
    // output it precedes.
    int64_t lookAhead = 0;
    bool usesLunar = false;
    bool usesSolarTerms = false;

    // The tags whose outputs this plan reads, from its conditions and dependency rules. Duplicates
    // may occur; order() removes them for itself.
    std::vector<int32_t> referencedTags() const
    {
        std::vector<int32_t> out;
        for (const Condition *c : {&except, &delayIf, &startIf, &stopIf, &delIf})
            out.insert(out.end(), c->tags.begin(), c->tags.end());
        for (const CompiledTrigger &t : triggers)
            if (t.dependTag >= 0)
                out.push_back(t.dependTag);
        return out;
    }
};

// Tag texts of a request numbered once.
class TagTable
{
public:
    int32_t id(const QString &tag)
    {
        const auto it = m_ids.constFind(tag);
        if (it != m_ids.constEnd())
            return *it;
        // The next number is the count so far, so ids run from 0 without gaps and can index the
        // per-tag vectors of the Runner.
        const int32_t n = int32_t(m_ids.size());
        m_ids.insert(tag, n);
        return n;
    }
    int32_t size() const { return int32_t(m_ids.size()); }

private:
    QHash<QString, int32_t> m_ids;
};

namespace {

// Upper bound in days for one dependency offset and for the summed look-back and look-ahead of all
// plans, which keeps the window small whatever the request asks for.
constexpr int64_t kMaxLook = 400;

// Reads one side of a dependency offset. Gives no value when the text is absent, unreadable, or a
// position other than a count of days or of weekdays, so the caller can try the other side.
std::optional<Offset> parseOffset(const std::optional<QString> &text, bool before)
{
    if (!text)
        return std::nullopt;
    const std::optional<DayPosition> p = parseDayPosition(*text, false, false);
    if (!p || (p->kind != DayPosition::Kind::nthDay && p->kind != DayPosition::Kind::nthWeekday))
        return std::nullopt;
    Offset o;
    o.before = before;
    o.n = std::min(p->n, kMaxLook);
    if (p->kind == DayPosition::Kind::nthDay) {
        o.kind = Offset::Kind::days;
    } else {
        o.kind = Offset::Kind::weekday;
        o.weekday = p->weekday;
        // A weekday offset spans 7 * n days, so n is capped at 400 / 7 = 57, which reaches 399
        // days and stays within kMaxLook.
        o.n = std::min(o.n, kMaxLook / 7);
    }
    return o;
}

// The first day a rule may fire on: its readable "from", else no bound.
int64_t fromBound(const std::optional<QString> &from)
{
    const auto date = parseFromDate(from);
    return date ? daysFromCivil(date->year, unsigned(date->month), unsigned(date->day)) : kNoBound;
}

// Turns one trigger into a single flat struct whose kind says which fields count. Tags named by a
// dependency rule get their number here, whether or not a plan carries them.
CompiledTrigger compileTrigger(const TriggerModel &t, TagTable &tags)
{
    CompiledTrigger c;
    t.when(
        [&](const DateRP &d) {
            c.fromDays = fromBound(d.from);
            if (d.every) {
                c.kind = CompiledTrigger::Kind::date;
                for (const QString &item : *d.every)
                    c.every.add(item);
            } else {
                // Each item gets a DateSet of its own, because useOnceItems has to strike out
                // single items; one merged set could not tell which of them matched.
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
            // An unreadable period falls back to a default AdvancedRule. The "from" date goes into
            // the rule itself, so fromDays keeps kNoBound for this kind.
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
        [&](const DependP &d) {
            // If neither "before" nor "after" can be read, the offset stays sameDay and the rule
            // fires on the days the tagged plan outputs.
            c.kind = CompiledTrigger::Kind::depend;
            c.fromDays = fromBound(d.from);
            c.dependTag = tags.id(d.ifValue);
            // "before" wins when both are given, as the editor reads such a rule.
            if (const auto o = parseOffset(d.before, true))
                c.offset = *o;
            else if (const auto a = parseOffset(d.after, false))
                c.offset = *a;
        },
        [&](const DynCheckP &) { c.kind = CompiledTrigger::Kind::dynCheck; });
    return c;
}

// Sorts the items into dates and tags: whatever DateSet does not accept as a date is taken for the
// name of a tag.
Condition compileCondition(const std::optional<QStringList> &list, TagTable &tags)
{
    Condition c;
    if (!list)
        return c;
    c.present = true;
    for (const QString &item : *list)
        if (!c.dates.add(item))
            c.tags.push_back(tags.id(item));
    return c;
}

// Appends a text and returns its index, so states can carry a small number instead of the text.
int32_t addContent(QStringList &contents, const QString &text)
{
    contents << text;
    return int32_t(contents.size() - 1);
}

// Builds the compiled form of a plan. A plan that fails validation keeps only its model, flags,
// tags and exception text; with no triggers compiled it adds nothing to the look-back or
// look-ahead.
std::unique_ptr<CompiledPlan> compilePlan(const PlanModel &model, QStringList &contents, TagTable &tags)
{
    auto p = std::make_unique<CompiledPlan>();
    p->model = model;
    p->off = model.off;
    // Any other value of match, or none, means that one firing trigger is enough.
    p->matchAll = model.match == QLatin1String("all");
    for (const QString &t : model.tag)
        p->ownTags.push_back(tags.id(t));
    const QStringList problems = model.validate();
    if (!problems.isEmpty()) {
        p->exceptionCode = kCodeInvalidPlan;
        p->exceptionContent = addContent(contents, QStringLiteral("This plan cannot be evaluated: ") +
                                                       problems.join(QStringLiteral("; ")));
        return p;
    }
    for (const TriggerModel &t : model.trigger) {
        p->triggers.push_back(compileTrigger(t, tags));
        // The first check sets the message for the whole plan; later checks leave it as it is. The
        // remaining fields are still compiled, but evaluate returns the exception before using
        // them.
        if (const DynCheckP *d = t.as<DynCheckP>(); d && p->exceptionContent < 0) {
            p->exceptionCode = kCodeCheckUnavailable;
            p->exceptionContent =
                addContent(contents, QStringLiteral("The check \"%1\" could not run: this engine has no network "
                                                    "access")
                                         .arg(d->ask.about));
        }
    }
    p->except = compileCondition(model.except, tags);
    p->delayIf = compileCondition(model.delayIf, tags);
    p->startIf = compileCondition(model.startIf, tags);
    p->stopIf = compileCondition(model.stopIf, tags);
    p->delIf = compileCondition(model.delIf, tags);
    p->maxCount = model.maxCount;
    p->sleep = model.sleep.value_or(0);
    // A plan with start_if waits for that condition unless the request states `active` itself.
    p->active = model.active.value_or(!p->startIf.present);
    for (const CompiledTrigger &t : p->triggers) {
        p->usesLunar |= t.every.usesLunar();
        p->usesSolarTerms |= t.every.usesSolarTerms();
        for (const DateSet &d : t.onItems) {
            p->usesLunar |= d.usesLunar();
            p->usesSolarTerms |= d.usesSolarTerms();
        }
        if (t.kind == CompiledTrigger::Kind::depend) {
            // low is negative for "after" rules and high positive for "before" rules, so one
            // offset widens just one side: "first Monday after" gives low = -7 and lookBack 7,
            // while lookAhead stays unchanged.
            int64_t low = 0;
            int64_t high = 0;
            t.offset.range(low, high);
            p->lookBack = std::max(p->lookBack, -low);
            p->lookAhead = std::max(p->lookAhead, high);
        }
    }
    for (const Condition *c : {&p->except, &p->delayIf, &p->startIf, &p->stopIf, &p->delIf}) {
        p->usesLunar |= c->dates.usesLunar();
        p->usesSolarTerms |= c->dates.usesSolarTerms();
    }
    // A delay still waiting when the request starts is found by looking back over the delayed days.
    if (p->delayIf.present)
        p->lookBack = std::max<int64_t>(p->lookBack, 31);
    return p;
}

// --- one run ----------------------------------------------------------------------------------------

// What a plan carries from one day of the request to the next.
struct PlanRun
{
    // Outputs still allowed, counted down in evaluate; empty when the plan has no max_count.
    std::optional<int64_t> remaining;
    // Firings still to be swallowed without output.
    int64_t sleep = 0;
    bool active = true;
    // A firing held back by `delay_if`, waiting for a day without delay.
    bool pending = false;
    // Per trigger, per "on" item of a date rule: 1 while the item has not fired yet.
    std::vector<std::vector<uint8_t>> onLeft;
    // Once set, each later day reports the plan as omitted and no rule is looked at again.
    bool deleted = false;
    // The plan's changes so far, written whole into every later state (see the README: a state's diff is
    // always relative to the plan as the request sent it).
    PlanDiff diff;
    // Index into InferResult::diffs of the latest changes, -1 while the plan is still as sent.
    int32_t diffIndex = -1;
};

// Evaluates the plans one after the other over a window of days: the request's days, with some days
// before them (looked at, never changed: "history") and after them (played on, not reported) when
// dependency offsets or delays need them. Plans are taken so that a plan comes after the plans whose
// tags it names, where the tags allow it.
class Runner
{
public:
    // `window` holds the facts of every day evaluated: `lookBack` days, the request's days, then the rest.
    Runner(const std::vector<std::unique_ptr<CompiledPlan>> &plans, int32_t tagCount, const QStringList &contents,
           int64_t lookBack, std::vector<DayFacts> window, InferResult &out)
        : m_facts(std::move(window)), m_plans(plans), m_out(out), m_back(lookBack), m_total(int64_t(m_facts.size()))
    {
        m_out.contents = contents;
        // A tag that no plan names keeps an empty vector; runPlan uses that to skip marking and to
        // stop early. Named tags get one zero byte per day of the window.
        m_tagOutputs.resize(size_t(tagCount));
        for (const auto &p : plans)
            for (int32_t t : p->referencedTags())
                m_tagOutputs[size_t(t)].assign(size_t(m_total), 0);
    }

    void runAll()
    {
        for (const size_t i : order())
            runPlan(i);
    }

private:
    // Kahn's order over "names a tag of", through the tags so that it stays linear in the plans and
    // their tags: a plan is ready when every plan carrying a tag it names is done; ready plans go in the
    // request's order, and a circle is broken at the first plan of the request left in it.
    std::vector<size_t> order() const
    {
        const size_t n = m_plans.size();
        const size_t tags = m_tagOutputs.size();
        std::vector<size_t> out;
        out.reserve(n);
        std::vector<std::vector<int32_t>> references(n);
        bool anyReference = false;
        for (size_t i = 0; i < n; ++i) {
            references[i] = m_plans[i]->referencedTags();
            std::sort(references[i].begin(), references[i].end());
            references[i].erase(std::unique(references[i].begin(), references[i].end()), references[i].end());
            anyReference |= !references[i].empty();
        }
        // Without references the request's order already works, so the bookkeeping below is
        // skipped.
        if (!anyReference) {
            for (size_t i = 0; i < n; ++i)
                out.push_back(i);
            return out;
        }
        // A tag listed twice by one plan is counted twice here and taken off twice when that plan
        // is done, so the count still ends at zero.
        std::vector<int64_t> carriersLeft(tags, 0);     // plans carrying the tag not done yet
        std::vector<std::vector<size_t>> waiting(tags); // plans naming the tag
        for (size_t i = 0; i < n; ++i) {
            for (int32_t t : m_plans[i]->ownTags)
                ++carriersLeft[size_t(t)];
            for (int32_t t : references[i])
                waiting[size_t(t)].push_back(i);
        }
        // A tag that no plan carries has no carriers left from the start and so blocks nobody.
        std::vector<int64_t> blockedBy(n, 0); // named tags not ready yet
        for (size_t i = 0; i < n; ++i)
            for (int32_t t : references[i])
                blockedBy[i] += carriersLeft[size_t(t)] > 0;
        // std::greater puts the smallest index on top, which is what keeps ready plans in the
        // request's order.
        std::priority_queue<size_t, std::vector<size_t>, std::greater<>> ready;
        for (size_t i = 0; i < n; ++i)
            if (blockedBy[i] == 0)
                ready.push(i);
        std::vector<uint8_t> done(n, 0);
        size_t firstLeft = 0;
        while (out.size() < n) {
            size_t pick = n;
            while (!ready.empty() && pick == n) {
                if (!done[ready.top()])
                    pick = ready.top();
                ready.pop();
            }
            // Nothing is ready, so the plans left wait on each other, or on themselves when a plan
            // names its own tag. The plan picked here reads zeros for carriers that have not run,
            // as if they had no output.
            if (pick == n) {
                // firstLeft only moves forward, so these scans cost one pass over the plans in
                // total. It stops in range because out.size() < n means some plan is not done.
                while (done[firstLeft])
                    ++firstLeft;
                pick = firstLeft;
            }
            done[pick] = 1;
            out.push_back(pick);
            for (int32_t t : m_plans[pick]->ownTags) {
                // Only the last carrier releases a tag: with two plans carrying it, the first
                // leaves 1 and the waiting plans stay blocked.
                if (--carriersLeft[size_t(t)] != 0)
                    continue;
                for (size_t q : waiting[size_t(t)])
                    if (--blockedBy[q] == 0 && !done[q])
                        ready.push(q);
            }
        }
        return out;
    }

    // True when a plan carrying the tag was marked on some day from w + low to w + high. The range
    // is cut to the window, so days outside it count as days without output: w = 3 with [-7, -1]
    // looks at days 0 to 2.
    bool tagOutputsIn(int32_t tag, int64_t w, int64_t low, int64_t high) const
    {
        const std::vector<uint8_t> &bits = m_tagOutputs[size_t(tag)];
        for (int64_t k = std::max<int64_t>(w + low, 0); k <= std::min<int64_t>(w + high, m_total - 1); ++k)
            if (bits[size_t(k)])
                return true;
        return false;
    }

    // An absent condition never holds. A tag in the list counts only by an output on the same day
    // w, not by a nearby one.
    bool holds(const Condition &c, int64_t w) const
    {
        if (!c.present)
            return false;
        if (c.dates.matches(m_facts[size_t(w)]))
            return true;
        for (int32_t t : c.tags)
            if (tagOutputsIn(t, w, 0, 0))
                return true;
        return false;
    }

    // Asks one trigger about day w of the window without changing anything. onLeft holds the flags
    // of this trigger alone and is read only for dateOnce.
    bool triggerFires(const CompiledTrigger &t, const std::vector<uint8_t> &onLeft, int64_t w) const
    {
        const DayFacts &f = m_facts[size_t(w)];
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
        case CompiledTrigger::Kind::depend: {
            // The window covers seven days, so the weekday test is what narrows the rule to a
            // single day of the week.
            if (t.offset.kind == Offset::Kind::weekday && f.weekday != t.offset.weekday)
                return false;
            int64_t low = 0;
            int64_t high = 0;
            t.offset.range(low, high);
            return tagOutputsIn(t.dependTag, w, low, high);
        }
        // Reports no firing; in evaluate such a plan has already returned its exception.
        case CompiledTrigger::Kind::dynCheck:
            return false;
        }
        return false;
    }

    bool triggersFire(const CompiledPlan &p, const PlanRun &r, int64_t w) const
    {
        // Needed for match "all": with no triggers the loop finds no miss, and the last line would
        // report a firing on each day.
        if (p.triggers.empty())
            return false;
        for (size_t j = 0; j < p.triggers.size(); ++j) {
            const bool fires = triggerFires(p.triggers[j], r.onLeft[j], w);
            if (p.matchAll && !fires)
                return false;
            if (!p.matchAll && fires)
                return true;
        }
        // Reached with no miss under "all", which is a firing, or with no hit otherwise, which is
        // none.
        return p.matchAll;
    }

    // Before the request's first day the plan is only looked at: its rules as sent, without its state.
    bool firesInHistory(const CompiledPlan &p, const PlanRun &r, int64_t w) const
    {
        return !p.off && p.exceptionContent < 0 && triggersFire(p, r, w) && !holds(p.except, w);
    }

    // Publishes the plan's current changes as the diff of its states from now on.
    void commitDiff(PlanRun &r)
    {
        // Pushes a copy, so days already evaluated keep pointing at the diff that was current for
        // them.
        m_out.diffs.push_back(r.diff);
        r.diffIndex = int32_t(m_out.diffs.size() - 1);
    }

    // The "on" items that fired today are used up; a date rule left without items is dropped from the
    // plan. True when the plan can still fire on some later day.
    bool useOnceItems(const CompiledPlan &p, PlanRun &r, int64_t w)
    {
        const DayFacts &f = m_facts[size_t(w)];
        bool changed = false;
        // Goes through all the date rules, not just the one that made the plan fire, so each item
        // matching today is struck out at once.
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
        // One entry per trigger, in the plan's order: "_" for a rule as sent, null for a rule with
        // no items left, and the rewritten rule when some items remain. With two items of which
        // one fired, the entry is the rule with the other item in "on".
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
        // Each call writes a complete new list and repoints the diff at it; lists that earlier
        // diffs refer to stay untouched.
        m_out.triggerLists.push_back(std::move(list));
        r.diff.trigger = int32_t(m_out.triggerLists.size() - 1);
        commitDiff(r);
        // Under "all" a single exhausted rule stops the plan for good, while otherwise one rule
        // that can still fire keeps it alive.
        return p.matchAll ? allLeft : anyLeft;
    }

    void setActive(PlanRun &r, bool active)
    {
        r.active = active;
        r.diff.active = active;
        commitDiff(r);
    }

    // Decides the plan's state on day w and carries its run forward, so it must be called once per
    // day in rising order. The order of the tests matters: deletion comes before activity,
    // activity before the triggers, and `except` before anything is used up.
    StateRef evaluate(const CompiledPlan &p, PlanRun &r, int64_t w)
    {
        StateRef s;
        // The day that deletes a plan reports needDel without `omitted`; the days after it report
        // both.
        if (r.deleted) {
            s.needDel = true;
            s.omitted = true;
            return s;
        }
        s.diff = r.diffIndex;
        if (p.off)
            return s;
        if (p.exceptionContent >= 0) {
            s.status = PlanStatus::catchException;
            s.code = p.exceptionCode;
            s.content = p.exceptionContent;
            return s;
        }
        // Tested before the activity, so an inactive plan can be deleted too.
        if (holds(p.delIf, w)) {
            s.needDel = true;
            r.deleted = true;
            return s;
        }
        // stop_if is tested after start_if, so a day on which both hold ends with the plan
        // inactive.
        if (!r.active && holds(p.startIf, w))
            setActive(r, true);
        if (r.active && holds(p.stopIf, w))
            setActive(r, false);
        // setActive may have published a new diff since the index was first read.
        s.diff = r.diffIndex;
        if (!r.active)
            return s;
        bool fires = triggersFire(p, r, w);
        if (!fires && !r.pending)
            return s;
        // An excluded day leaves the run as it was: no sleep is spent, no item is used up, and a
        // waiting firing goes on waiting.
        if (holds(p.except, w))
            return s;
        // With sleep = 2, the first firing leaves 1 in the diff, the second leaves an empty value
        // that is written as null, and the third can be output.
        if (fires && r.sleep > 0) {
            r.sleep -= 1;
            r.diff.sleepChanged = true;
            r.diff.sleep = r.sleep > 0 ? std::optional<int64_t>(r.sleep) : std::nullopt;
            commitDiff(r);
            s.diff = r.diffIndex;
            if (!r.pending)
                return s;
            // Today's firing is swallowed, but one still waiting from before may go out, so
            // evaluation continues with that alone.
            fires = false;
        }
        if (holds(p.delayIf, w)) {
            // A flag and not a count: several firings during one delay lead to a single output
            // when it ends.
            r.pending = r.pending || fires;
            s.status = PlanStatus::shouldDelay;
            return s;
        }

        // When a waiting firing meets a new one on the same day, the two share one output,
        // reported as delayOutput and counted once.
        s.status = r.pending ? PlanStatus::delayOutput : PlanStatus::shouldOutput;
        r.pending = false;
        // Items are struck out only when the triggers fired today; the output of a waiting firing
        // alone uses none.
        bool canFireAgain = !fires || useOnceItems(p, r, w);
        if (r.remaining) {
            *r.remaining -= 1;
            // With max_count 3, the first two outputs leave 2 and 1 in the diff; the third deletes
            // the plan instead of writing 0.
            if (*r.remaining <= 0) {
                canFireAgain = false;
            } else {
                r.diff.maxCount = *r.remaining;
                commitDiff(r);
            }
        }
        // Read again because using up items or counting down may have published a diff, and
        // today's state should already show it.
        s.diff = r.diffIndex;
        if (!canFireAgain) {
            s.needDel = true;
            r.deleted = true;
        }
        return s;
    }

    // Plays plan i over the whole window: first the days of history, then a firing still waiting
    // from them, then the request's days and those after. Plans whose tags it names should have
    // run before, as order() arranges.
    void runPlan(size_t i)
    {
        const CompiledPlan &p = *m_plans[i];
        PlanRun r;
        r.remaining = p.maxCount;
        r.sleep = p.sleep;
        r.active = p.active;
        r.onLeft.resize(p.triggers.size());
        for (size_t j = 0; j < p.triggers.size(); ++j)
            r.onLeft[j].assign(p.triggers[j].onItems.size(), 1);

        // Only tags that some plan names are kept. The pointers stay valid because m_tagOutputs is
        // not resized after the constructor.
        std::vector<std::vector<uint8_t> *> tagBits;
        for (int32_t t : p.ownTags)
            if (!m_tagOutputs[size_t(t)].empty())
                tagBits.push_back(&m_tagOutputs[size_t(t)]);
        const auto mark = [&](int64_t w) {
            for (auto *bits : tagBits)
                (*bits)[size_t(w)] = 1;
        };

        // History marks the days on which the triggers fire and `except` does not hold; delays,
        // sleep, activity and counts are not consulted there.
        for (int64_t w = 0; w < m_back; ++w)
            if ((!tagBits.empty() || p.delayIf.present) && firesInHistory(p, r, w))
                mark(w);
        // A firing delayed on the days just before the request is still waiting.
        if (p.delayIf.present) {
            // Goes back from the day before the request only as long as delay_if holds without a
            // gap. A firing found in that stretch is still waiting; the first day without delay
            // would have let it out, so nothing older counts.
            for (int64_t w = m_back - 1; w >= 0 && holds(p.delayIf, w); --w)
                if (firesInHistory(p, r, w))
                    r.pending = true;
        }
        const int64_t days = m_out.days;
        for (int64_t w = m_back; w < m_total; ++w) {
            const StateRef s = evaluate(p, r, w);
            // States are stored day by day, with all plans of a day side by side. Past the
            // request's days a plan is played on only if another plan reads its tags; otherwise
            // the loop ends.
            if (w - m_back < days)
                m_out.states[size_t(w - m_back) * m_plans.size() + i] = s;
            else if (tagBits.empty())
                break;
            if (s.status == PlanStatus::shouldOutput || s.status == PlanStatus::delayOutput)
                mark(w);
        }
    }

    // Members are initialised in the order declared here, and m_total takes its size from m_facts
    // because the window has been moved from by then. Keep m_facts before m_total.
    std::vector<DayFacts> m_facts;
    const std::vector<std::unique_ptr<CompiledPlan>> &m_plans;
    InferResult &m_out;
    int64_t m_back;
    int64_t m_total;
    // Per tag id, one byte per day of the window: 1 when a plan carrying the tag outputs on that
    // day.
    std::vector<std::vector<uint8_t>> m_tagOutputs;
};

} // namespace

// --- Engine -----------------------------------------------------------------------------------------

Engine::Engine(const QList<PlanModel> &plans)
{
    TagTable tags;
    m_plans.reserve(size_t(plans.size()));
    for (const PlanModel &p : plans) {
        m_plans.push_back(compilePlan(p, m_contents, tags));
        const CompiledPlan &c = *m_plans.back();
        // Looks are added up, not maximised, because dependencies can chain: a plan 7 days after
        // one that itself follows 10 days after a third needs 17 days of history.
        m_lookBack = std::min(kMaxLook, m_lookBack + c.lookBack);
        m_lookAhead = std::min(kMaxLook, m_lookAhead + c.lookAhead);
        m_usesLunar |= c.usesLunar;
        m_usesSolarTerms |= c.usesSolarTerms;
    }
    // Read after the loop, when every plan has added its tags.
    m_tagCount = tags.size();
}

// Defined here because destroying the unique_ptr elements needs the complete CompiledPlan type.
Engine::~Engine() = default;

// Gives the facts of consecutive days from `start`, or an empty list when days is zero or less.
// The two flags spare the calendar look-ups when no rule needs them; a day without a lunar date
// keeps month 0.
std::vector<DayFacts> dayFactsOf(const CivilDate &start, int days, bool lunar, bool solarTerms)
{
    std::vector<DayFacts> out;
    out.reserve(size_t(std::max(days, 0)));
    for (int d = 0; d < days; ++d) {
        DayFacts &f = out.emplace_back(calendarFacts(start.addDays(d)));
        if (solarTerms)
            f.solarTerm = int8_t(solarTermOn(f.days));
        if (lunar) {
            if (const std::optional<LunarDate> l = lunarDateOn(f.days)) {
                f.lunarMonth = l->month;
                f.lunarDay = l->day;
                f.lunarLeap = l->leap;
            }
        }
    }
    return out;
}

// Evaluates the plans for `days` days from `start`. All progress is kept in the Runner and the
// result, so an engine can be run again for other days.
InferResult Engine::run(const CivilDate &start, int days) const
{
    const CivilDate first = start.addDays(-m_lookBack);
    const CivilDate last = start.addDays(days + m_lookAhead - 1);
    // The range is checked for the widened window, not just the requested days, and only if some
    // plan uses lunar dates or solar terms. A request near the edge can therefore fail through its
    // look-back alone.
    if ((m_usesLunar || m_usesSolarTerms) && (!skyCovers(first.daysSinceEpoch()) || !skyCovers(last.daysSinceEpoch())))
        throw RequestError(QStringLiteral("Lunar dates and solar terms are known from %1-01-01 to %2-12-31; these "
                                          "plans need them from %3 to %4")
                               .arg(kSkyFirstYear)
                               .arg(kSkyLastYear)
                               .arg(first.toText(), last.toText()));
    InferResult out;
    out.planCount = planCount();
    out.days = days;
    std::vector<DayFacts> window =
        dayFactsOf(start.addDays(-m_lookBack), int(m_lookBack + days + m_lookAhead), m_usesLunar, m_usesSolarTerms);
    // With a look-back of 31 and 7 requested days, these are the entries 31 to 37 of the window.
    // They must be copied before the window is moved into the Runner.
    out.dayFacts.assign(window.begin() + m_lookBack, window.begin() + m_lookBack + days);
    out.states.resize(size_t(days) * m_plans.size());
    Runner runner(m_plans, m_tagCount, m_contents, m_lookBack, std::move(window), out);
    runner.runAll();
    return out;
}

// Expands a compact state into the full one; a negative diff or content index means there is none,
// and the matching field is left alone.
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

// Writes only what differs from the plan as sent. A sleep that has run out is written as null,
// which is why sleepChanged is kept apart: an empty value alone would look like no change.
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
    // The sign is written separately, so hours and minutes are split from the absolute value:
    // 20700 gives +05:45 and -12600 gives -03:30.
    const int a = std::abs(offset);
    return QStringLiteral("%1T00:00:00%2%3:%4")
        .arg(date.toText().rightJustified(10, u'0'))
        .arg(QString(offset < 0 ? QLatin1Char('-') : QLatin1Char('+')))
        .arg(a / 3600, 2, 10, QLatin1Char('0'))
        .arg((a % 3600) / 60, 2, 10, QLatin1Char('0'));
}

namespace {

// "06:12": minutes after midnight as the clock text the day planner reads.
QString clockText(double minutes)
{
    // Rounding comes before the wrap, so 1439.6 becomes 1440 and then 00:00. The remainder keeps
    // the sign in C++, hence the correction: -15 becomes 1425, which is 23:45.
    int m = int(std::lround(minutes)) % 1440;
    if (m < 0)
        m += 1440;
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Gives the local clock times of dawn, sunrise, sunset and dusk for the day, the next and the
// previous one. The request must have a location, as it is dereferenced unchecked.
Json dayTables(const InferRequest &request, int64_t days)
{
    static const char *names[] = {"dawn", "sunrise", "sunset", "dusk"};
    // Paired with shifts by index, as names is with times below, so each pair has to be changed
    // together.
    static const char *prefixes[] = {"", "tomorrow_", "yesterday_"};
    static const int64_t shifts[] = {0, 1, -1};
    Json table = Json::object();
    for (int k = 0; k < 3; ++k) {
        const int64_t day = days + shifts[k];
        const SunTimes utc = sunTimes(day, request.location->latitude, request.location->longitude, 0);
        const std::optional<double> times[] = {utc.dawn, utc.sunrise, utc.sunset, utc.dusk};
        for (int i = 0; i < 4; ++i) {
            // A time without a value leaves its key out of the table.
            if (!times[i])
                continue;
            // The zone offset is looked up at the instant of the event itself, so a clock change
            // during the day affects only the times after it. A sunrise at UTC minute 372 with an
            // offset of 3600 seconds gives 432, or 07:12.
            const qint64 at = qint64(day) * 86400 + qint64(*times[i] * 60);
            const double local = *times[i] + request.zone.offsetSecondsAtEpoch(at) / 60.0;
            table[std::string(prefixes[k]) + names[i]] = toJson(clockText(local));
        }
    }
    return table;
}

Json inferReply(const InferRequest &request)
{
    // Parses the text reply instead of building a second one, so both forms have the same content.
    return Json::parse(replyText(request));
}

} // namespace zmk::infer
