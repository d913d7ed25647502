/*
 * Builds plan records, turns them into tasks and JSON, and works out how a generated day or an
 * unordered list changes them. Merging operations return a changed copy and leave the plan itself
 * alone, so callers must store what they get back. A definition that could not be read travels as
 * a placeholder model beside its original text, and the merging steps do not touch that model, so
 * the text stays what is written. After a day, the state's diff is applied first and the rotation
 * is advanced on the result. Renumbering sub-plans is a separate pass over a whole list.
 */
#include "plan/plan.h"

#include "model/date_helpers.h"
#include "model/json_fields.h"
#include "model/seq.h"
#include "plan/day_time.h"

#include <QHash>
#include <QSet>

namespace zmk {

const QString &unreadablePlanDesc()
{
    static const QString text = QStringLiteral("格式异常");
    return text;
}

// Built once and shared by reference. keepsUnreadableJson compares a plan's model with this value,
// so a plan loaded with an unreadable definition has to hold exactly this model for its stored
// text to survive.
const PlanModel &unreadablePlanModel()
{
    static const PlanModel model = [] {
        PlanCreateArgs args;
        args.desc = toJson(unreadablePlanDesc());
        return PlanModel::create(std::move(args));
    }();
    return model;
}

const DateTime &Plan::zeroInstant()
{
    static const DateTime zero = DateTime::fromCivil(Zone::utc(), 0, 1, 1);
    return zero;
}

Plan Plan::create(PlanModel model, PlanCreateOptions options)
{
    Plan p;
    p.model = std::move(model);
    p.uuid = options.uuid.value_or(Uuid());
    p.seq = options.seq;
    p.link.parentId = options.parentId;
    p.link.progressId = options.progressId;
    if (options.progressId)
        p.link.pgReason = options.pgReason.value_or(PgReason::planned);
    p.category = options.category;
    p.packPlanPath = std::move(options.packPlanPath);
    p.createdAt = options.createdAt.value_or(zeroInstant());
    p.sync.enableSync = options.enableSync;
    return p;
}

Task Plan::toTaskOn(const DateTime &day, const std::optional<QString> &zone) const
{
    TaskCreateOptions options;
    options.planPk = idOrNone(uuid);
    options.seq = seq;
    options.content = model.descText();
    // The plan's own zone wins over the caller's fallback. The fallback serves to resolve the time
    // and is not recorded: the task's timezone below is the plan's zone, which may stay unset.
    options.startTime = resolveAtTime(day, model.at, std::nullopt, timezone ? timezone : zone);
    options.timezone = timezone;
    options.style = model.style;
    options.assign = model.assign;
    options.tag = model.tag;
    options.progressId = link.progressId;
    options.pgReason = link.pgReason;
    options.enableSync = sync.enableSync;
    return Task::create(day, std::move(options));
}

Plan toPlan(const Task &task)
{
    PlanCreateArgs args;
    args.desc = toJson(task.content);
    args.tag = task.tag;
    if (task.startTime)
        args.at = formatHourMinute(*task.startTime);
    args.style = task.style;
    args.assign = task.assign;
    PlanCreateOptions options;
    options.seq = task.seq;
    options.enableSync = task.sync.enableSync;
    return Plan::create(PlanModel::create(std::move(args)), std::move(options));
}

// isUnreadable stays true after the model is replaced, so the comparison is what tells an
// untouched placeholder from a new definition.
bool Plan::keepsUnreadableJson() const
{
    return unreadableJson && model == unreadablePlanModel();
}

QString Plan::definitionJsonText() const
{
    return keepsUnreadableJson() ? *unreadableJson : model.toJsonText();
}

Json Plan::toJson() const
{
    Json j = Json::object();
    if (keepsUnreadableJson()) {
        // Export and sync carry what is stored, never the placeholder: the JSON as it is when it still
        // parses, else the text itself.
        try {
            j["model"] = parseJson(*unreadableJson);
        } catch (const FormatError &) {
            // Inside this member the plain name toJson finds the class's own function, so the free
            // converter needs its namespace.
            j["model"] = zmk::toJson(*unreadableJson);
        }
    } else {
        j["model"] = model.toJson();
    }
    j["uuid"] = uuid.toJson();
    j["seq"] = seq;
    j["link"] = link.toJson();
    j["deleted"] = deleted;
    j["updatedAt"] = dateTimeToJson(updatedAt);
    j["createdAt"] = zmk::toJson(createdAt.toIsoString());
    j["category"] = uuidToBase64(category);
    j["timezone"] = zmk::toJson(timezone);
    j["pack_plan_path"] = zmk::toJson(packPlanPath);
    j["sync"] = sync.toJson();
    j["numberOfSubs"] = optionalToJson(numberOfSubs);
    // An unset list is written as null and a loaded but empty one as an empty array, so a reader
    // can tell them apart.
    if (subs) {
        Json list = Json::array();
        for (const Plan &sub : *subs)
            list.push_back(sub.toJson());
        j["subs"] = std::move(list);
    } else {
        j["subs"] = nullptr;
    }
    return j;
}

Plan Plan::withSubs(QList<Plan> newSubs) const
{
    Plan p = *this;
    // Counted before the move below, which may leave newSubs empty.
    p.numberOfSubs = newSubs.size();
    p.subs = std::move(newSubs);
    return p;
}

// Merging is not repeatable: the template's triggers are put in front on each call, so passing the
// result in again with the same template would double them.
Plan Plan::withTemplateModel(const PlanModel &rendered) const
{
    if (isUnreadable())
        return *this;
    const PlanModel &own = model;
    PlanModel m = own;
    // A blank string lets the template's description in; a list or an object counts as the plan's
    // own even when it is empty.
    if (own.desc.is_string() && jsonToQString(own.desc).trimmed().isEmpty())
        m.desc = rendered.desc;
    // Presence decides, not content: an optional that is set but holds an empty list still keeps
    // the template's value out.
    const auto ownOr = [](auto &mine, const auto &theirs) {
        if (!mine)
            mine = theirs;
    };
    ownOr(m.index, rendered.index);
    ownOr(m.match, rendered.match);
    ownOr(m.at, rendered.at);
    ownOr(m.except, rendered.except);
    ownOr(m.delayIf, rendered.delayIf);
    ownOr(m.active, rendered.active);
    ownOr(m.startIf, rendered.startIf);
    ownOr(m.stopIf, rendered.stopIf);
    ownOr(m.delIf, rendered.delIf);
    ownOr(m.style, rendered.style);
    m.trigger = rendered.trigger + own.trigger;
    if (own.tag.isEmpty())
        m.tag = rendered.tag;
    if (own.assign == Assign())
        m.assign = rendered.assign;
    if (own.comment.isEmpty())
        m.comment = rendered.comment;
    m.id = rendered.id;
    Plan p = *this;
    p.model = std::move(m);
    return p;
}

namespace {

// The diff's trigger list over the current triggers, position by position.
Json mergedTriggers(const Json &items, const QList<TriggerModel> &current)
{
    Json out = Json::array();
    // j indexes the diff and the current list alike, so a dropped item does not shift the later
    // ones. With current triggers A, B, C the diff ["_", null, "_"] gives A, C. A shorter diff
    // drops the tail: ["_"] gives A alone.
    for (size_t j = 0; j < items.size(); ++j) {
        const Json &item = items[j];
        // Null past the end of the current list. There "_" has nothing to keep and passes through
        // as a plain string, and an object is added as it stands.
        const TriggerModel *now = qsizetype(j) < current.size() ? &current[qsizetype(j)] : nullptr;
        if (item.is_null())
            continue;
        if (item.is_string() && item.get<std::string>() == "_" && now) {
            out.push_back(now->toJson());
        } else if (item.is_object()) {
            // An object replaces the trigger rather than merging into it: apart from a missing
            // pattern and the two protected parts of a check's question, nothing is carried over.
            Json copy = item;
            if (now) {
                if (!copy.contains("pattern"))
                    copy["pattern"] = zmk::toJson(now->pattern());
                // A diff may change what a check last reported, never what it asks.
                const DynCheckP *check = now->as<DynCheckP>();
                if (check && copy.contains("ask") && copy["ask"].is_object()) {
                    copy["ask"]["about"] = zmk::toJson(check->ask.about);
                    copy["ask"]["that"] = check->ask.that;
                }
            }
            out.push_back(std::move(copy));
        } else {
            out.push_back(item);
        }
    }
    return out;
}

} // namespace

Plan Plan::applyDayState(const PlanState &state) const
{
    Plan p = *this;
    if (state.diff && state.diff->is_object() && !state.diff->empty() && !isUnreadable()) {
        // The diff is laid over the JSON form and the whole is read back at the end. If that
        // reading throws, the caller gets no half-merged plan.
        Json merged = model.toJson();
        for (auto it = state.diff->begin(); it != state.diff->end(); ++it) {
            const std::string &key = it.key();
            if (isPackPlan() && (key == "trigger" || key == "desc"))
                continue;
            if (it.value().is_null())
                merged.erase(key);
            else if (key == "trigger" && it.value().is_array())
                merged[key] = mergedTriggers(it.value(), model.trigger);
            else
                merged[key] = it.value();
        }
        p.model = PlanModel::fromJson(merged);
    }
    // A state can mark a plan deleted, but it does not bring a deleted one back.
    if (state.needDel.value_or(false))
        p.deleted = true;
    return p;
}

std::optional<Plan> Plan::advanceRotation(const PlanState &state) const
{
    if (isPackPlan() || (state.status != PlanStatus::shouldOutput && state.status != PlanStatus::delayOutput) ||
        !model.desc.is_array())
        return std::nullopt;
    if (!model.index)
        return *this;
    const qint64 n = qint64(model.desc.size());
    // An empty list has no next item: the index stays.
    if (n == 0)
        return *this;
    const qint64 i = *model.index;
    Plan p = *this;
    // The index counts from 1. With three items, 1 goes to 2 and 3 wraps to 1; an index left
    // beyond a shortened list, say 5, becomes 5 % 3 + 1 = 3.
    p.model.index = i + 1 <= n ? i + 1 : ((i % n) + n) % n + 1;
    return p;
}

QList<Plan> plansUpdatedByDayStates(const QList<Plan> &plans, const QList<PlanState> &states)
{
    if (plans.size() != states.size())
        throw ArgumentError(QStringLiteral("Expected one day state per plan, got %1 for %2 plans")
                                .arg(states.size())
                                .arg(plans.size()));
    QList<Plan> out;
    for (qsizetype i = 0; i < plans.size(); ++i) {
        const PlanState &state = states[i];
        if (state.status == PlanStatus::beenHandled && !state.hasChanges())
            continue;
        const Plan applied = plans[i].applyDayState(state);
        // The rotation moves on from the merged plan, so an index set by the diff is the one
        // advanced: 2 in a three-item list ends at 3. Where no rotation applies, the merged plan
        // is kept.
        out.append(applied.advanceRotation(state).value_or(applied));
    }
    return out;
}

QList<ChildSeqUpdate> childPlanSeqUpdates(const QList<Plan> &plans)
{
    QList<ChildSeqUpdate> out;
    // Positions are appended in list order, which makes subs.first() and subs.last() below the
    // first and last sub-plans of the list.
    QHash<Uuid, QList<qsizetype>> children;
    QHash<Uuid, qsizetype> indexOf;
    for (qsizetype i = 0; i < plans.size(); ++i) {
        indexOf.insert(plans[i].uuid, i);
        if (plans[i].link.hasParent())
            children[*plans[i].link.parentId].append(i);
    }
    if (children.isEmpty())
        return out;

    // Whether the chain of parents of plans[i], followed through the list with each plan visited once,
    // reaches `root`.
    const auto insideTree = [&](qsizetype i, const Uuid &root) {
        // If two plans name each other as parent, the walk for another root would never end
        // without this set.
        QSet<Uuid> visited;
        const Plan *p = &plans[i];
        while (p->link.hasParent()) {
            const Uuid &parent = *p->link.parentId;
            if (parent == root)
                return true;
            const auto it = indexOf.constFind(parent);
            if (it == indexOf.cend() || visited.contains(parent))
                return false;
            visited.insert(parent);
            p = &plans[*it];
        }
        return false;
    };

    for (qsizetype pi = 0; pi < plans.size(); ++pi) {
        const Plan &parent = plans[pi];
        const auto group = children.constFind(parent.uuid);
        if (group == children.cend())
            continue;
        const QList<qsizetype> &subs = *group;
        // The number of the first plan after the parent that lies outside its tree; grandchildren
        // count as inside. It stays unset when the tree runs to the end of the list.
        std::optional<qint64> next;
        for (qsizetype j = pi + 1; j < plans.size(); ++j) {
            if (!plans[j].link.hasParent() || !insideTree(j, parent.uuid)) {
                next = plans[j].seq;
                break;
            }
        }

        // The first sub-plan must follow the parent, the last must precede next, and the numbers
        // between must rise strictly. One failure renumbers the whole group, not just the
        // misplaced sub-plan.
        bool inOrder = plans[subs.first()].seq > parent.seq && (!next || plans[subs.last()].seq < *next);
        for (qsizetype k = 1; inOrder && k < subs.size(); ++k)
            inOrder = plans[subs[k]].seq > plans[subs[k - 1]].seq;
        if (inOrder)
            continue;

        const qint64 n = subs.size();
        qint64 step;
        if (next) {
            // Spreads the group over the gap: with parent 100, next 200 and three sub-plans the
            // step is 100 / 4 = 25, giving 125, 150 and 175. A step that rounds down to 0 becomes
            // 1, so siblings still get distinct, rising numbers.
            step = (*next - parent.seq) / (n + 1);
            if (step <= 0)
                step = 1;
        } else {
            step = spacedSeqStep(n);
        }
        // The plan in each pair keeps its old seq; the new number is in the pair's own seq.
        for (qint64 k = 1; k <= n; ++k)
            out.append({plans[subs[k - 1]], parent.seq + k * step});
    }
    return out;
}

} // namespace zmk
