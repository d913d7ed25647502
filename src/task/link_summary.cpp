/*
 * Builds the summary by collecting the parts that apply in a fixed order, plan, account, parent,
 * and joining them.
 */
#include "task/link_summary.h"

#include <QStringList>

namespace zmk {

std::optional<QString> relationSummaryText(const LinkFacts &facts,
                                           const std::optional<QList<ProgressDebtModel>> &accounts,
                                           const LinkSummaryTexts &texts)
{
    QStringList parts;
    // A potential task always has a plan; a task only with fromPlan set; a plan never gets this
    // part.
    if (facts.kind == EditedItemKind::ptask || (facts.kind == EditedItemKind::task && facts.fromPlan))
        parts << texts.hasPlan;
    if (facts.progressId && accounts) {
        for (const ProgressDebtModel &account : *accounts) {
            if (account.uuid != *facts.progressId)
                continue;
            QString part = texts.progress + account.name;
            // Only the less usual reason is named: a planned task reads "progress: Name(Planned)",
            // a proposed plan "progress: Name(Proposed)".
            if (facts.kind == EditedItemKind::task && facts.reason == PgReason::planned)
                part += QLatin1Char('(') + texts.planned + QLatin1Char(')');
            else if (facts.kind == EditedItemKind::plan && facts.reason == PgReason::proposed)
                part += QLatin1Char('(') + texts.proposed + QLatin1Char(')');
            parts << part;
            break;
        }
    }
    // A potential task falls through both branches, so its parent is not mentioned even when
    // hasParent is set.
    if (facts.hasParent && facts.kind == EditedItemKind::task)
        parts << texts.hasParentTask;
    else if (facts.hasParent && facts.kind == EditedItemKind::plan)
        parts << texts.hasParentPlan;
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

} // namespace zmk
