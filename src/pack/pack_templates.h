#pragma once

// Plan templates of a plan pack turned into plan definitions. A template is the JSON object of a plan
// definition whose texts may hold markup naming the pack's variables; it is rendered as the compact JSON
// text of its map, with the values assembled from the declared variables, the given texts and samples, and
// the result read leniently into a PlanModel (plan/rendered_plan.h).
//
// Every printed value is escaped for the JSON string it stands in (renderJsonTemplateStrict): a value with a
// quote or a line break stays inside its text, so what a user types into a variable can never add keys such
// as "assign" or "off" to a pack's plan. Rendering never raises: every failure is a result with an error
// text ("render failed: …", "render failed: root is not an object", "render result is invalid: …").
//
// Also here: the pack plan path that links a stored plan to its template ("<package version>#<id>") and the
// check of which packs a category may be made from (packPlansHaveNoFixedDates).

#include "model/record.h"
#include "pack/plan_pack.h"
#include "plan/plan_model.h"
#include "platform/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace zmk {

// The outcome of rendering one template.
struct PlanRenderResult
{
    // The rendered text; after a failed rendering the lenient rendering of the source (undefined
    // placeholders kept as "{{name}}"), or the source itself when that fails too.
    QString text;
    // Only on success.
    std::optional<PlanModel> model;
    // None on success.
    std::optional<QString> error;
    // The rendering failed on a variable the values do not define.
    bool undefinedVariable = false;
    ZMK_RECORD(PlanRenderResult, text, model, error, undefinedVariable)

    bool ok() const { return model.has_value(); }
};

// The value a variable's text stands for: an integer variable's text (blanks around it allowed) as an
// integer, decimal with an optional sign or hexadecimal after "0x"; a boolean variable's exact "true" or
// "false" as a truth value; anything else, and every other type, the text unchanged.
Json coerceVariableValue(PlanPackVariableType type, const QString &text);

// The values one rendering uses, by varName, in the order of the declared variables: a variable with a
// blank varName is skipped; a non-empty given text is coerced by the variable's type; else the declared
// default as it is, when its text form is not empty; else the type's sample ("sample", 42, true, "30m",
// "08:30", "2026-01-01"), so that a template renders before any value is filled in. A later variable of
// the same name wins.
Json packVariableValues(const QList<PlanPackVariable> &variables, const QMap<QString, QString> &values);

// Renders the template map with the variables and the given texts (by varName). Never raises.
PlanRenderResult renderPlanTemplate(const Json &templateMap, const QList<PlanPackVariable> &variables,
                                    const QMap<QString, QString> &values = {});

// A stored plan's link to its template: the pack's package version when it was written and the template's
// id.
struct PackPlanPath
{
    QString version;
    qint64 id = 0;
    ZMK_RECORD(PackPlanPath, version, id)
};

// "<version>#<id>", the id in decimal: 1.2.0 and 3 give "1.2.0#3".
QString packPlanPathOf(const QString &packageVersion, qint64 templateId);
// The path read back: the first "#" must stand after at least one character, and what follows it must be a
// whole number. None for "#3", "1.0#", "1.0#a", a text without "#" and the empty path of a plan that is no
// pack plan.
std::optional<PackPlanPath> parsePackPlanPath(const QString &path);

// Whether every plan of the pack renders, with the variables' defaults or samples, to a plan whose
// description is a plain text and none of whose triggers is a DateRP fixed to listed days ("on"). A pack
// without plans passes; a template that does not render fails. The packs a category may be made from.
bool packPlansHaveNoFixedDates(const PlanPackModel &pack);

} // namespace zmk
