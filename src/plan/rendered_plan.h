#pragma once

// Plans of a plan pack are templates whose rendering must give a plan definition's JSON. People and template
// logic write that JSON loosely (numbers and truth values as texts, one tag as a text, the time taken at the top,
// a single trigger's keys at the top without a "pattern"); these functions read it into a PlanModel. A plan
// template is rendered with renderTemplateStrict, decoded, checked to be an object, then passed through
// coerceRenderedPlanValues and planModelFromLenientJson.

#include "plan/plan_model.h"
#include "platform/json.h"
#include "platform/template/rendering.h" // renderTemplateStrict renders plan templates

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

// In place: "index", "id", "sleep" and "max_count" written as integer texts become integers, "off" and "active"
// written as "true" / "false" (any case, blanks around) become truth values, and in a "style" map "color" and
// "show_in_banner", "reminder", "hide" likewise. Every other value stays as it is.
void coerceRenderedPlanValues(Json &object);

// A copy in the strict form PlanModel::fromJson reads: "tag" as a list, "off" false when missing, a top-level
// "time_taken" moved into "style", top-level trigger keys gathered into one trigger, and every trigger without a
// "pattern" given the inferred one. Raises ArgumentError for a value that is no JSON object and the errors of
// inferTriggerPattern.
Json normalizePlanJson(const Json &object);

// PlanModel::fromJson of normalizePlanJson of the object.
PlanModel planModelFromLenientJson(const Json &object);

// "DependP" with "if", "DynCheckP" with "ask", and for "every" "DateRP" or "AdvancedRP", whichever reads it
// without validation texts. Raises FormatError "cannot infer trigger pattern from …" otherwise.
QString inferTriggerPattern(const Json &trigger);

// null → none; a text → a one-item list; a list of texts → that list; anything else → none.
std::optional<QStringList> toStringListOrNull(const Json &value);

} // namespace zmk
