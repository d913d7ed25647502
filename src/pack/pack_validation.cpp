/*
 * Checks a pack by rendering its templates under the true/false combinations of its boolean
 * variables and examining the resulting plans. PackRenderings renders on demand and keeps the
 * results, so checks for errors, tags and idempotence that share one instance render each template
 * and combination once. The overloads that take variables or a bare model build an instance for
 * that call alone. Past the limit of boolean variables nothing is expanded, so tooManyBooleans has
 * to be asked before a combination is rendered.
 */
#include "pack/pack_validation.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace zmk {

namespace {

// Keeps the order of first appearance, which a set would lose.
void appendOnce(QStringList &list, const QString &text)
{
    if (!list.contains(text))
        list.append(text);
}

// The texts of the template's own "tag" list (items that are no text are skipped).
QStringList rawTemplateTags(const PlanTemplate &plan)
{
    // Read from the unrendered JSON, so a tag may still hold placeholder markup.
    QStringList tags;
    const auto it = plan.json.find("tag");
    if (it == plan.json.end() || !it->is_array())
        return tags;
    for (const Json &item : *it)
        if (item.is_string())
            tags.append(QString::fromStdString(item.get<std::string>()));
    return tags;
}

// The template's id for the validation: none when it is absent or no number.
std::optional<qint64> validatedId(const PlanTemplate &plan)
{
    // id() raises an Error for an id it cannot read; as none, it becomes one message of the
    // validation instead of ending it.
    try {
        return plan.id();
    } catch (const Error &) {
        return std::nullopt;
    }
}

void addRenderedTags(QStringList &tags, const PlanTemplate &plan, const PlanRenderResult &result)
{
    // A failed rendering has no model. The raw tags stand in, so a template that does not render
    // still counts as using them.
    const QStringList found = result.model ? result.model->tag : rawTemplateTags(plan);
    for (const QString &tag : found)
        appendOnce(tags, tag);
}

} // namespace

QString tooManyBooleanVariablesMessage()
{
    return QStringLiteral("variables: at most %1 boolean variables are supported").arg(maxBooleanVariables);
}

// Bit i of j is the value of name i. With the names a and b, j = 2 (binary 10) gives a false and b
// true, so counting j from 0 to 3 covers each pair of values once. Without names the map is empty.
// The shift needs fewer than 64 names.
VariableCombination BooleanVariableCombinations::at(quint64 j) const
{
    VariableCombination combination;
    for (qsizetype i = 0; i < m_names.size(); ++i)
        combination.insert(m_names[i], (j >> i) & 1 ? QStringLiteral("true") : QStringLiteral("false"));
    return combination;
}

BooleanVariableCombinations booleanVariableCombinations(const QList<PlanPackVariable> &variables)
{
    QStringList names;
    for (const PlanPackVariable &variable : variables) {
        const QString name = variable.varName.trimmed();
        // Each name doubles the number of combinations, so a repeated name must not be counted
        // twice.
        if (variable.type == PlanPackVariableType::boolean && !name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return BooleanVariableCombinations(names);
}

// Names what keeps a plan from being idempotent; an empty list means that nothing does, and
// isPlanTemplateIdempotent relies on this. A plan field that should rule out idempotence has to be
// tested here to have any effect on the checks.
QStringList nonIdempotentFeatures(const PlanModel &plan)
{
    QStringList features;
    // An absent condition list and an empty one are alike: neither counts as a feature.
    const auto listed = [](const std::optional<QStringList> &list) { return list && !list->isEmpty(); };
    if (listed(plan.delayIf))
        features.append(QStringLiteral("delay_if"));
    if (plan.off)
        features.append(QStringLiteral("off"));
    if (listed(plan.startIf))
        features.append(QStringLiteral("start_if"));
    if (listed(plan.stopIf))
        features.append(QStringLiteral("stop_if"));
    if (plan.sleep)
        features.append(QStringLiteral("sleep"));
    if (plan.maxCount)
        features.append(QStringLiteral("max_count"));
    if (listed(plan.delIf))
        features.append(QStringLiteral("del_if"));
    if (plan.index)
        features.append(QStringLiteral("index"));
    if (!plan.desc.is_string())
        features.append(QStringLiteral("desc"));
    const auto any = [&](auto test) { return std::any_of(plan.trigger.begin(), plan.trigger.end(), test); };
    if (any([](const TriggerModel &t) { return t.as<DynCheckP>() != nullptr; }))
        features.append(QStringLiteral("trigger.ask"));
    // A DateRP counts only when it is fixed to listed days; one without "on" passes.
    if (any([](const TriggerModel &t) { return t.as<DateRP>() && t.as<DateRP>()->on.has_value(); }))
        features.append(QStringLiteral("trigger.on"));
    return features;
}

// The combinations are built from the member, since the parameter has been moved from by then.
// m_variables must therefore be declared before m_combinations.
PackRenderings::PackRenderings(QList<PlanPackVariable> variables)
    : m_variables(std::move(variables)), m_combinations(booleanVariableCombinations(m_variables))
{}

PackRenderings::Entry &PackRenderings::entryOf(const PlanTemplate &plan)
{
    // The key is the template's whole JSON text: equal templates share their results, and an
    // edited one gets a fresh entry instead of stale results. The variables are not in the key, so
    // an instance is valid for one list of variables only.
    Entry &entry = m_entries[QString::fromStdString(plan.json.dump())];
    // One empty slot per combination, filled by render. Past the limit the list stays empty, so no
    // space is taken for a number of slots that doubles with each variable.
    if (entry.byCombination.empty() && !tooManyBooleans())
        entry.byCombination.resize(m_combinations.size());
    return entry;
}

const PlanRenderResult &PackRenderings::render(const PlanTemplate &plan, quint64 j)
{
    // at checks the range and throws for a j outside it, which past the limit is every j.
    std::optional<PlanRenderResult> &slot = entryOf(plan).byCombination.at(j);
    if (!slot)
        slot = plan.render(m_variables, m_combinations.at(j));
    return *slot;
}

// Renders with defaults or samples and no given texts. That is a single rendering however many
// booleans there are, so it also works past the limit.
const PlanRenderResult &PackRenderings::defaultRender(const PlanTemplate &plan)
{
    Entry &entry = entryOf(plan);
    if (!entry.byDefault)
        entry.byDefault = plan.render(m_variables);
    return *entry.byDefault;
}

bool isPlanTemplateIdempotent(const PlanTemplate &plan, PackRenderings &renderings)
{
    // Without trying the combinations idempotence cannot be shown, so the answer is no.
    if (renderings.tooManyBooleans())
        return false;
    for (quint64 j = 0; j < renderings.combinations().size(); ++j) {
        const PlanRenderResult &result = renderings.render(plan, j);
        // One bad combination settles it: a template that sets sleep only while a variable is true
        // is not idempotent. The later combinations then stay unrendered.
        if (!result.model || !nonIdempotentFeatures(*result.model).isEmpty())
            return false;
    }
    return true;
}

bool isPlanTemplateIdempotent(const PlanTemplate &plan, const QList<PlanPackVariable> &variables)
{
    PackRenderings renderings(variables);
    return isPlanTemplateIdempotent(plan, renderings);
}

bool isPackIdempotent(const QList<PlanTemplate> &plans, PackRenderings &renderings)
{
    // Asked here as well because of a pack without plans: all_of over an empty list is true and
    // would never reach the check per template.
    if (renderings.tooManyBooleans())
        return false;
    return std::all_of(plans.begin(), plans.end(),
                       [&](const PlanTemplate &plan) { return isPlanTemplateIdempotent(plan, renderings); });
}

bool isPackIdempotent(const QList<PlanTemplate> &plans, const QList<PlanPackVariable> &variables)
{
    PackRenderings renderings(variables);
    return isPackIdempotent(plans, renderings);
}

QStringList planTemplateErrors(const PlanTemplate &plan, PackRenderings &renderings)
{
    QStringList messages;
    // An empty list here does not mean that the template is valid; validatePlanPack reports the
    // limit once for the whole pack.
    if (renderings.tooManyBooleans())
        return messages;
    for (quint64 j = 0; j < renderings.combinations().size(); ++j) {
        const PlanRenderResult &result = renderings.render(plan, j);
        // A failed rendering has no model to validate, so its error text is the one finding of
        // that combination.
        const QStringList found = result.error ? QStringList{*result.error}
                                  : result.model ? result.model->validate()
                                                 : QStringList{};
        // A fault that does not depend on the booleans comes back in each combination and is
        // listed once.
        for (const QString &message : found)
            appendOnce(messages, message);
    }
    return messages;
}

QStringList planTemplateErrors(const PlanTemplate &plan, const QList<PlanPackVariable> &variables)
{
    PackRenderings renderings(variables);
    return planTemplateErrors(plan, renderings);
}

QStringList validatePlanPack(const PlanPackModel &model, PackRenderings &renderings)
{
    QStringList messages;
    if (model.name.trimmed().isEmpty())
        messages.append(QStringLiteral("name cannot be empty"));
    // Positions in the messages count from 1, so the first variable is "variables[1]".
    for (qsizetype i = 0; i < model.variables.size(); ++i)
        for (const QString &message : validateVariableName(model.variables[i].varName))
            messages.append(QStringLiteral("variables[%1]: %2").arg(i + 1).arg(message));
    const bool tooMany = renderings.tooManyBooleans();
    if (tooMany)
        messages.append(tooManyBooleanVariablesMessage());

    QSet<qint64> seenIds;
    for (qsizetype i = 0; i < model.plans.size(); ++i) {
        const PlanTemplate &plan = model.plans[i];
        const std::optional<qint64> id = validatedId(plan);
        if (!id || *id < 1)
            messages.append(QStringLiteral("plans[%1]: id must be a positive integer").arg(i + 1));
        else if (*id > kMaxPlanTemplateId)
            messages.append(
                QStringLiteral("plans[%1]: id must be at most %2").arg(i + 1).arg(kMaxPlanTemplateId));
        else if (seenIds.contains(*id))
            messages.append(QStringLiteral("plans[%1]: duplicate plan id %2").arg(i + 1).arg(*id));
        // Remembered after the test, or each id would be its own duplicate. Of two plans with id 3
        // only the second is reported. The range tests come first, so a repeated 0 is called not
        // positive both times, not a duplicate.
        if (id)
            seenIds.insert(*id);
        for (const QString &message : planTemplateErrors(plan, renderings))
            messages.append(QStringLiteral("plans[%1]: %2").arg(i + 1).arg(message));
    }

    // Past the limit the tags of all combinations are not known, so a tag that is not found proves
    // nothing: the set stays empty and the "not used" message is held back. Otherwise the tags
    // come from the renderings that the loop above has already made.
    QSet<QString> usedTags;
    if (!tooMany)
        for (const PlanTemplate &plan : model.plans)
            for (const QString &tag : planTemplateTags(plan, renderings))
                if (const QString trimmed = tag.trimmed(); !trimmed.isEmpty())
                    usedTags.insert(trimmed);
    for (qsizetype i = 0; i < model.publicTags.size(); ++i) {
        const QString name = model.publicTags[i].name.trimmed();
        if (name.isEmpty())
            messages.append(QStringLiteral("public_tags[%1]: name cannot be empty").arg(i + 1));
        else if (!tooMany && !usedTags.contains(name))
            messages.append(QStringLiteral("public_tags[%1]: tag \"%2\" is not used by any plan").arg(i + 1).arg(name));
    }
    return messages;
}

QStringList validatePlanPack(const PlanPackModel &model)
{
    PackRenderings renderings(model.variables);
    return validatePlanPack(model, renderings);
}

QStringList validateVariableName(const QString &varName)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (varName.trimmed().isEmpty())
        return {QStringLiteral("var_name cannot be empty")};
    // Matched untrimmed, so a name with a leading blank is refused as no identifier, while a name
    // of blanks only has been reported as empty.
    if (!identifier.match(varName).hasMatch())
        return {QStringLiteral("var_name must be a valid identifier")};
    return {};
}

QStringList planTemplateTags(const PlanTemplate &plan, PackRenderings &renderings)
{
    QStringList tags;
    if (renderings.tooManyBooleans()) {
        // Past the limit the default rendering stands for all the combinations, so tags that
        // depend on another value may be absent.
        addRenderedTags(tags, plan, renderings.defaultRender(plan));
        return tags;
    }
    // The union over all combinations: a tag that appears only while one boolean is false is still
    // listed.
    for (quint64 j = 0; j < renderings.combinations().size(); ++j)
        addRenderedTags(tags, plan, renderings.render(plan, j));
    return tags;
}

QStringList planTemplateTags(const PlanTemplate &plan, const QList<PlanPackVariable> &variables)
{
    PackRenderings renderings(variables);
    return planTemplateTags(plan, renderings);
}

QStringList packPublicTagCandidates(const QList<PlanTemplate> &plans, PackRenderings &renderings)
{
    QStringList candidates;
    for (const PlanTemplate &plan : plans)
        for (const QString &tag : planTemplateTags(plan, renderings)) {
            const QString trimmed = tag.trimmed();
            // A tag that starts with an underscore is not offered, though validatePlanPack accepts
            // it as a public tag when a plan uses it.
            if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('_')))
                appendOnce(candidates, trimmed);
        }
    // Makes the result independent of the order of the plans; the comparison is by character code,
    // so "Z" comes before "a".
    std::sort(candidates.begin(), candidates.end());
    return candidates;
}

QStringList packPublicTagCandidates(const QList<PlanTemplate> &plans, const QList<PlanPackVariable> &variables)
{
    PackRenderings renderings(variables);
    return packPublicTagCandidates(plans, renderings);
}

QStringList packDefaultFeatures(const QList<PlanTemplate> &plans, PackRenderings &renderings)
{
    QStringList features;
    // Looks at the default rendering alone and skips templates that do not render. An empty result
    // is therefore weaker than isPackIdempotent: a feature that only another combination switches
    // on is not in it.
    for (const PlanTemplate &plan : plans)
        if (const PlanRenderResult &result = renderings.defaultRender(plan); result.model)
            for (const QString &feature : nonIdempotentFeatures(*result.model))
                appendOnce(features, feature);
    return features;
}

} // namespace zmk
