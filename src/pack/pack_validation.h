#pragma once

// The checks of a plan pack's manifest: which combinations of its boolean variables its templates are rendered
// with, which features make a plan change from one inference to the next (idempotency), the messages that block
// saving a pack or a pack variable, and the tags a pack's plans can carry (the public tag candidates).
//
// A template may give a different plan for each combination of the pack's boolean variables, so every check
// renders it once per combination. The renderings of one set of variables are kept in a PackRenderings, so that
// the messages, the idempotency, the tag candidates and the row summaries of one draft share them. Packs with more
// than maxBooleanVariables distinct boolean variables are not walked at all (2^n renderings of an imported pack
// would freeze the editor): their validation reports tooManyBooleanVariablesMessage instead of the messages that
// need a rendering, they are not idempotent, and their tags come from the default rendering only.
//
// The messages are English in every UI language.

#include "pack/pack_templates.h"
#include "pack/plan_pack.h"
#include "plan/plan_model.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace zmk {

inline constexpr int maxBooleanVariables = 8;
// "variables: at most 8 boolean variables are supported"
QString tooManyBooleanVariablesMessage();

// One assignment of the boolean variables: varName to "true" or "false".
using VariableCombination = QMap<QString, QString>;

// The combinations of the distinct, non-blank boolean variable names, produced on demand: the counter j from 0 to
// 2^n - 1 sets the name at position i to "true" when bit i of j is set, so the first name changes fastest. Without
// boolean variables there is one combination, the empty one.
class BooleanVariableCombinations
{
public:
    explicit BooleanVariableCombinations(QStringList names) : m_names(std::move(names)) {}

    const QStringList &names() const { return m_names; }
    // 2^n; past maxBooleanVariables the count is still exact, but callers should not walk it.
    quint64 size() const { return m_names.size() >= 63 ? ~quint64(0) : (quint64(1) << m_names.size()); }
    bool tooMany() const { return m_names.size() > maxBooleanVariables; }
    VariableCombination at(quint64 j) const;

private:
    QStringList m_names;
};

BooleanVariableCombinations booleanVariableCombinations(const QList<PlanPackVariable> &variables);

// The names of the plan's features that can make two inferences differ, in a fixed order.
QStringList nonIdempotentFeatures(const PlanModel &plan);

// The renderings of templates with one list of variables: one per template text and combination, made on first
// use. The default rendering (no given values) is the one the rows and the binding check show.
class PackRenderings
{
public:
    explicit PackRenderings(QList<PlanPackVariable> variables);

    const QList<PlanPackVariable> &variables() const { return m_variables; }
    const BooleanVariableCombinations &combinations() const { return m_combinations; }
    bool tooManyBooleans() const { return m_combinations.tooMany(); }
    // Only for j below combinations().size(), and only when not tooManyBooleans().
    const PlanRenderResult &render(const PlanTemplate &plan, quint64 j);
    const PlanRenderResult &defaultRender(const PlanTemplate &plan);

private:
    struct Entry
    {
        std::optional<PlanRenderResult> byDefault;
        std::vector<std::optional<PlanRenderResult>> byCombination;
    };
    Entry &entryOf(const PlanTemplate &plan);

    QList<PlanPackVariable> m_variables;
    BooleanVariableCombinations m_combinations;
    QHash<QString, Entry> m_entries;
};

// Whether every combination renders the template to a plan without non-idempotent features.
bool isPlanTemplateIdempotent(const PlanTemplate &plan, PackRenderings &renderings);
bool isPlanTemplateIdempotent(const PlanTemplate &plan, const QList<PlanPackVariable> &variables);
bool isPackIdempotent(const QList<PlanTemplate> &plans, PackRenderings &renderings);
bool isPackIdempotent(const QList<PlanTemplate> &plans, const QList<PlanPackVariable> &variables);

// The distinct messages of the template over all combinations: the render error, else the plan's own problems.
QStringList planTemplateErrors(const PlanTemplate &plan, PackRenderings &renderings);
QStringList planTemplateErrors(const PlanTemplate &plan, const QList<PlanPackVariable> &variables);

// The messages of a manifest, in order: name, variables, plans (ids, then rendering), public tags.
QStringList validatePlanPack(const PlanPackModel &model, PackRenderings &renderings);
QStringList validatePlanPack(const PlanPackModel &model);

// "var_name cannot be empty", "var_name must be a valid identifier", or nothing.
QStringList validateVariableName(const QString &varName);

// The tags the template can carry, over all combinations, in the order first met: the rendered plan's tags, or
// the texts of the template's own "tag" list when a rendering fails.
QStringList planTemplateTags(const PlanTemplate &plan, PackRenderings &renderings);
QStringList planTemplateTags(const PlanTemplate &plan, const QList<PlanPackVariable> &variables);
// The trimmed tags of all templates, without blanks and names starting with "_", distinct and sorted.
QStringList packPublicTagCandidates(const QList<PlanTemplate> &plans, PackRenderings &renderings);
QStringList packPublicTagCandidates(const QList<PlanTemplate> &plans, const QList<PlanPackVariable> &variables);

// The distinct non-idempotent features of the templates rendered with default values, in order of first
// appearance; templates that do not render add nothing.
QStringList packDefaultFeatures(const QList<PlanTemplate> &plans, PackRenderings &renderings);

} // namespace zmk
