/*
 * Narrows a list of plans in one pass: a plan is dropped at the first test it fails, and the rest
 * keep their input order. An unset or empty progress, keyword or tag field switches its own test
 * off.
 */
#include "task/plan_list.h"

#include "task/day_list.h"

namespace zmk {

namespace {

// The text the keyword is looked for in: every text of a list description, else the description text.
QString searchableDescription(const PlanModel &model)
{
    if (!model.desc.is_array())
        return model.descText();
    // Items that are not strings are skipped, and the line break keeps the end of one text from
    // running into the start of the next.
    QStringList texts;
    for (const Json &item : model.desc)
        if (item.is_string())
            texts << jsonToQString(item);
    return texts.join(QLatin1Char('\n'));
}

bool hasAnyTag(const Plan &plan, const QStringList &tags)
{
    for (const QString &tag : tags)
        if (plan.model.tag.contains(tag))
            return true;
    return false;
}

} // namespace

QList<Plan> filterPlans(const QList<Plan> &plans, const SearchModel &filter)
{
    const std::optional<Uuid> progress = idOrNone(filter.pgrId);
    const QString keyword = filter.keyword.value_or(QString());
    const QStringList tags = filter.tags.value_or(QStringList());
    QList<Plan> out;
    for (const Plan &plan : plans) {
        if (progress && idOrNone(plan.link.progressId) != progress)
            continue;
        // Description and comment are matched separately: with the keyword "run bike", a plan with
        // "run" in one and "bike" in the other is dropped.
        if (!keyword.isEmpty() && !keywordMatch(searchableDescription(plan.model), keyword) &&
            !keywordMatch(plan.model.comment, keyword))
            continue;
        if (!tags.isEmpty() && !hasAnyTag(plan, tags))
            continue;
        if (!filter.includeChildren && plan.link.hasParent())
            continue;
        out << plan;
    }
    return out;
}

} // namespace zmk
