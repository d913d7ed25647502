#pragma once

// The editor of one plan template of a pack draft: the template as YAML (or JSON) text, or, in form mode, the plan
// the template renders to with the variables' defaults or samples, edited through the plan editor's blocks.
//
// PackPlanItemDraft is a plan draft holder (the plan editor's blocks work on it unchanged) that also keeps the
// template text. The text is the truth: Save reads it and puts the template back into the pack draft at its position.
// Form edits are written back into the text when form mode is left and on Save: every top-level key whose value in
// the edited plan differs from the plan rendered when form mode was entered takes the edited value's plan JSON;
// every other key keeps its template value, template markup included. So a form edit replaces the markup only of
// the keys it touched (markerKeys names the keys that hold markup).
//
// The item counts as changed when the map read from its text (after the write-back) differs from the opened
// template, or when the text does not read, so that Save shows why instead of closing. "Copy" (offered only without
// unsaved changes) puts a copy of the template into the pack draft right after it (PlanPackDraftNotifier::copyPlan).

#include "pack/pack_draft.h"
#include "pack/pack_templates.h"
#include "plan/plan_copy.h"
#include "plan/trigger.h"
#include "platform/json.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zmk {

// A text with its cursor after an insertion.
struct TextInsertion
{
    QString text;
    qsizetype cursor = 0;
    bool operator==(const TextInsertion &) const = default;
};

// `snippet` in place of the range from `selectionStart` to `selectionEnd` (either bound negative: the field never had
// a cursor, so the snippet is appended), the cursor right after the snippet. Bounds beyond the text are clamped.
TextInsertion insertAtCursor(const QString &text, qsizetype selectionStart, qsizetype selectionEnd,
                             const QString &snippet);

// Four blanks before every line that is not empty; lines split at "\n" and joined with "\n".
QString indentLines(const QString &text);

// Every map entry whose value is null taken out, at any depth; list items stay as they are (a null item too), lists
// walked item by item.
Json removeNullValues(const Json &value);

// The template merged with the JSON of a plan with all defaults: first every plan key in the plan JSON's order (the
// template's value where it has one, nested maps merged the same way), then the template's other keys in its order.
Json fillMissingKeys(const Json &templateMap);

// The text read as JSON and written as block YAML; the text unchanged when either step fails.
QString renderTextAsYaml(const QString &text);

// The text a "Triggers" insertion puts at the cursor: a one-item YAML list of the trigger's JSON, indented.
QString triggerInsertionText(const TriggerModel &trigger);

// The text a "Color" insertion puts at the cursor: the ARGB number in decimal; empty for the no-colour choice.
QString colorInsertionText(quint32 argb);

// The printed text of a failure to read template text ("Format error: " and the reader's message).
QString templateReadErrorText(const Error &failure);

// The distinct messages of a template with the pack's variables, over every combination of the boolean variables:
// a rendering's error or the rendered plan's problems; a rendering that fails inside the template engine is judged by
// its marker-free entries alone (rendered again without values).
QStringList packPlanTemplateMessages(const Json &templateMap, const QList<PlanPackVariable> &variables);

class PackPlanItemDraft : public PlanModelDraftNotifier
{
public:
    // The template at `index` of the pack draft (which outlives this holder). The form's plan is the template
    // rendered with the variables' defaults and samples, or a plan with all defaults when that fails.
    PackPlanItemDraft(PlanPackDraftNotifier &pack, int index);

    PlanPackDraftNotifier &pack() const { return *m_pack; }
    int index() const { return m_index; }
    const PlanTemplate &openedTemplate() const { return m_template; }
    const QString &text() const { return m_text; }
    // The last failure of a read or a rendering of the text.
    const std::optional<QString> &error() const { return m_error; }
    bool formMode() const { return m_formMode; }

    // The text as typed; the listeners hear of a different text.
    void setText(const QString &text);
    // The template read from the text (the error cleared first; a failed read sets it); none on failure.
    std::optional<PlanTemplate> parseText();
    // The template of the text rendered with the variables' defaults and samples; none when the text does not read.
    // A rendering without a plan sets the error.
    std::optional<PlanRenderResult> renderText();
    // The preview's text: the rendering of the text as block YAML, its text unchanged when that is no JSON; empty
    // when the text does not read.
    QString previewText();

    // From text to form mode: the rendered plan becomes the form's plan. Answers why it could not (the rendering's
    // error, else the read error, else "render failed"); the editor then stays in text mode.
    std::optional<QString> leaveYamlMode();
    // From form to text mode: the form's edits are written into the text.
    void enterYamlMode();
    // The change applied to the map read from the text, written back as YAML text, ending in text mode (form edits
    // written first). Answers the failure's text instead, changing nothing.
    std::optional<QString> applyEdit(const std::function<Json(const Json &)> &change);

    // The top-level keys of the template whose values hold template markup (the form mode's notice).
    QStringList markerKeys() const;
    // The template as it would be saved now: the text's map, with the form's edits written in while in form mode.
    // FormatError when the text does not read.
    Json currentTemplateMap() const;
    // Puts the current template into the pack draft at the position (leaving form mode first).
    void save();

    bool hasChanges() const override;
    QStringList errors() const;
    QStringList validationProblems() const override { return errors(); }
    bool canCopy() const override { return true; }
    std::unique_ptr<EntityEditState> copyModeState() const override { return nullptr; }
    std::optional<Uuid> uuid() const override { return std::nullopt; }
    bool isDeleted() const override { return false; }
    bool isInConflict() const override { return false; }
    bool hasParent() const override { return false; }

private:
    Json writtenBack(Json templateMap) const;

    PlanPackDraftNotifier *m_pack;
    int m_index;
    PlanTemplate m_template;
    QString m_text;
    std::optional<QString> m_error;
    bool m_formMode = false;
    // The form's plan JSON as it was when form mode was entered.
    Json m_formEntry;
};

} // namespace zmk
