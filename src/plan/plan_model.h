#pragma once

// A plan's rule: what the produced task says, when the plan fires, at what time of day, and the
// conditions, counters, style and assignment the inference engine and the day planner use.

#include "model/assign.h"
#include "model/record.h"
#include "model/source_ref.h"
#include "model/style_model.h"
#include "plan/tags_and_date.h"
#include "plan/trigger.h"
#include "platform/json.h"

#include <QStringList>
#include <optional>

namespace zmk {

// The members PlanModel::create takes; everything left out has its default.
struct PlanCreateArgs
{
    Json desc = "";
    std::optional<StyleModel> style;
    QStringList tag;
    std::optional<QString> at;
    bool off = false;
    std::optional<qint64> sleep;
    std::optional<qint64> id;
    std::optional<qint64> maxCount;
    Assign assign;
};

struct PlanModel
{
    // The task text: a text, a list of texts, or an external source map.
    Json desc = "";
    // Which item of a list `desc` is shown, counted from 1.
    std::optional<qint64> index;
    // The plan's number inside a plan pack.
    std::optional<qint64> id;
    QList<TriggerModel> trigger;
    // How several triggers combine: "all" or "any".
    std::optional<QString> match;
    QStringList tag;
    // The time spec of the produced task.
    std::optional<QString> at;
    std::optional<QStringList> except;
    std::optional<QStringList> delayIf;
    std::optional<bool> active;
    bool off = false;
    std::optional<QStringList> startIf;
    std::optional<QStringList> stopIf;
    std::optional<qint64> sleep;
    std::optional<QStringList> delIf;
    std::optional<qint64> maxCount;
    std::optional<StyleModel> style;
    Assign assign;
    QString comment;
    ZMK_RECORD(PlanModel, desc, index, id, trigger, match, tag, at, except, delayIf, active, off, startIf, stopIf,
               sleep, delIf, maxCount, style, assign, comment)

    // A definition with the defaults: no triggers, and no index, match, active or condition lists.
    static PlanModel create(PlanCreateArgs args = {});

    // Reads a whole definition or fails: required keys ("desc", "trigger", "tag", "off") and keys of the
    // wrong kind are type errors; triggers and condition lists fail with their own errors.
    static PlanModel fromJson(const Json &value);
    // The stored form: every key in the fixed order, null where absent (only "id" is left out when
    // absent), condition lists compact (null when empty, the single text for one item).
    Json toJson() const;
    // toJson as compact JSON text: the plans table's "json" column and the exported form.
    QString toJsonText() const;
    // The form sent to the inference engine: "trigger" (each without its null keys), "at" and "off"
    // always, then in the stored order only the members that are present ("tag" only when not empty),
    // condition lists always as full lists. Description, index, id, style, assignment and comment stay
    // behind.
    Json toInferJson() const;

    // The except list, empty when there is none.
    QStringList exceptList() const { return except.value_or(QStringList()); }
    // The text a produced task or a plan card shows.
    QString descText() const;
    // The external source of a map `desc`; no value when `desc` is no valid source map.
    std::optional<SourceRef> descSource() const;
    // The non-empty "format" text of a map `desc`.
    std::optional<QString> descFormat() const;

    // Every problem of the definition as a fixed English text, in the order the checks run; empty when
    // the definition is valid. Never fails and never changes the definition.
    QStringList validate() const;
};

} // namespace zmk
