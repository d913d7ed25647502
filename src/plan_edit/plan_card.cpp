/*
 * Turns a plan into what its card displays: title, trigger line, details row, colours and slide
 * actions, computed from the plan and the arguments passed in. planSubCount feeds both the trigger
 * line and the details row. planCardPaneFactor follows the same deleted and pack-plan cases as
 * planCardActions, so the two have to change together. clonePlanOnCard stands apart: it reads and
 * writes the database.
 */
#include "plan_edit/plan_card.h"

#include "database/plan_repository.h"
#include "model/date_helpers.h"
#include "model/duration.h"
#include "plan/day_time.h"
#include "plan/plan_copy.h"
#include "platform/errors.h"
#include "task/day_summary.h"
#include "task/task_row.h"

namespace zmk {

namespace {

// Zero and negative durations count as not set, so they neither hide the sub-plans' total nor
// reduce it.
std::optional<Duration> positive(const std::optional<StyleModel> &style)
{
    if (style && style->timeTaken && style->timeTaken->count() > 0)
        return style->timeTaken;
    return std::nullopt;
}

// The plan's own time replaces the sub-plans' total instead of adding to it. With sub-plans of 20
// and 40 minutes, an own time of 30 gives 30 and no own time gives 60.
std::optional<Duration> totalTimeTaken(const Plan &plan)
{
    if (const std::optional<Duration> own = positive(plan.model.style))
        return own;
    Duration sum{0};
    if (plan.subs)
        for (const Plan &sub : *plan.subs)
            if (const std::optional<Duration> taken = positive(sub.model.style))
                sum += *taken;
    return sum.count() > 0 ? std::optional<Duration>(sum) : std::nullopt;
}

} // namespace

QString planCardTitle(const Plan &plan)
{
    const QString own = plan.model.descText();
    if (!plan.subs || plan.subs->isEmpty())
        return rowTitle(own);
    QStringList subTexts;
    for (const Plan &sub : *plan.subs)
        if (!sub.model.off)
            subTexts << sub.model.descText();
    return rowTitle(own.isEmpty() ? joinItems(subTexts) : appendItemList(own, subTexts));
}

int planSubCount(const Plan &plan)
{
    // A list that is present but empty falls through to the stored count, so an empty list with
    // numberOfSubs 3 still answers 3.
    if (plan.subs && !plan.subs->isEmpty())
        return int(plan.subs->size());
    return int(plan.numberOfSubs.value_or(0));
}

QString planTriggerSummary(const Plan &plan, const TriggerText &triggerText, const PlanCardTexts &texts)
{
    const PlanModel &model = plan.model;
    QString text;
    // The order of the branches decides: a plan that is off with a sleep of 2 reads as closed,
    // while one that is on with the same sleep and two triggers reads as skipping 2 runs.
    if (model.off)
        text = texts.closed;
    else if (model.sleep && *model.sleep > 0)
        text = texts.skipNext.arg(*model.sleep);
    else if (!model.trigger.isEmpty())
        text = triggerText(model.trigger.first()) + (model.trigger.size() > 1 ? texts.moreTriggers : QString());
    else if (!plan.link.hasParent())
        text = planSubCount(plan) >= 1 ? texts.bySubPlans : texts.missingTrigger;
    else
        text = texts.whenParent;
    const QStringList except = model.exceptList();
    if (!except.isEmpty())
        text += QStringLiteral(" | ") + appendItemList(texts.except, except);
    return text;
}

bool PlanCardDetails::shown() const
{
    // alarm is not tested because planCardDetails sets it only together with time.
    return !summary.isEmpty() || timeTaken || time || tags || subCount > 0;
}

PlanCardDetails planCardDetails(const Plan &plan, QString summary, const DateTime &now,
                                const std::optional<QString> &zone, const PlanCardTexts &texts)
{
    PlanCardDetails details;
    details.summary = std::move(summary);
    if (const std::optional<Duration> taken = totalTimeTaken(plan))
        details.timeTaken = formatDurationCompact(*taken);
    // When no time can be resolved, alarm stays false too, even with the reminder on.
    if (const std::optional<DateTime> at = resolveAtTime(now, plan.model.at, std::nullopt, zone)) {
        details.time = formatHourMinute(*at);
        details.alarm = plan.model.style && plan.model.style->reminder.value_or(false);
    }
    if (!plan.model.tag.isEmpty())
        details.tags = appendItemList(texts.tags, plan.model.tag);
    details.subCount = planSubCount(plan);
    return details;
}

PlanCardColors planCardColors(const Plan &plan, bool ignoreColor, quint32 themeSurface, quint32 themeText)
{
    // Opacity depends on off alone, so a closed plan is faded with ignoreColor as well.
    PlanCardColors colors{themeSurface, themeText, plan.model.off ? 0.5 : 1.0};
    const std::optional<quint32> color = plan.model.style ? plan.model.style->color : std::nullopt;
    if (color && !ignoreColor) {
        colors.background = *color;
        // A white card (luminance 1) gets the dark text and a black one (0) gets white; exactly
        // 0.5 still gets white.
        colors.foreground = colorLuminance(*color) > 0.5 ? withOpacity(0xFF000000, 0.87) : 0xFFFFFFFF;
    }
    return colors;
}

QStringList planCardActions(const Plan &plan, bool selectionMode, bool ignoreColor)
{
    if (selectionMode || ignoreColor)
        return {};
    if (!plan.deleted)
        return {QStringLiteral("delete"), QStringLiteral("copy")};
    if (plan.isPackPlan())
        return {QStringLiteral("restore")};
    return {QStringLiteral("deleteForever"), QStringLiteral("restore")};
}

double planCardPaneFactor(const Plan &plan)
{
    if (!plan.deleted)
        return 0.4;
    return plan.isPackPlan() ? 0.25 : 0.5;
}

Uuid clonePlanOnCard(db::AppDatabase &db, const Uuid &uuid)
{
    db::PlanRepository &plans = db::PlanRepository::of(db);
    const std::optional<Plan> plan = plans.findPlan(uuid);
    if (!plan)
        throw StateError(QStringLiteral("Plan not found"));
    return plans.addPlan(copyForClone(*plan));
}

} // namespace zmk
