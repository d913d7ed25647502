#pragma once

// The draft holders of the plan pack editor and of its variable editor.
//
// PlanPackDraftNotifier keeps the pack as it was loaded (its uuid, order number, trash flag, sync state and times)
// beside the manifest being edited. Every list edit copies the list, changes the copy and sets a manifest that
// differs only in that list. Saving stores the cleaned draft (cleanModel): blank variables, templates without a
// description and unnamed public tags are dropped, ids repaired and the idempotency worked out anew.
//
// The renderings of the templates are kept per list of variables (PackRenderings), so that the messages, the
// idempotency, the tag candidates and the row summaries of one draft render each template once per combination.
//
// PlanPackVariableDraftNotifier edits one variable of a pack's draft; its Save, Delete and Copy change the pack's
// draft.

#include "model/entity_edit_state.h"
#include "pack/pack_validation.h"
#include "pack/plan_pack.h"

#include <memory>

namespace zmk {

class PlanPackDraftNotifier : public EntityEditDraft<PlanPackModel>
{
public:
    explicit PlanPackDraftNotifier(const PlanPack &pack, bool isCopy = false);

    // The pack as loaded, or as last stored by this editor.
    const PlanPack &pack() const { return m_pack; }
    // Takes the stored pack's identity after a save (a new pack keeps the uuid of its first save); the draft and
    // the value it is compared with stay, so that a save whose category refresh failed can be run again.
    void setStoredPack(const PlanPack &pack) { m_pack = pack; }

    void setName(const QString &text);
    void setDescription(const QString &text);

    int addVariable();
    // A copy of the variable at `index` right after it, named apart (copyVariableName); answers its index, -1 for
    // an index outside the list.
    int copyVariable(int index);
    void moveVariable(int from, int to);
    void removeVariable(int index);
    void replaceVariable(int index, const PlanPackVariable &variable);

    int addPlan();
    // A copy of the template at `index` right after it, with the next free id when the template has an "id";
    // answers its index, -1 for an index outside the list.
    int copyPlan(int index);
    void movePlan(int from, int to);
    void removePlan(int index);
    void replacePlan(int index, const PlanTemplate &plan);

    int addPublicTag();
    void replacePublicTag(int index, const PlanPackPublicTag &tag);
    void removePublicTag(int index);

    PlanPackModel cleanModel() const;
    PlanPack buildPlanPack() const;
    QStringList errors() const;
    bool isIdempotent() const;
    // The features named by "Not idempotent, because …": the templates rendered with default values.
    QStringList defaultFeatures() const;
    QStringList publicTagCandidates() const;
    // The renderings of the draft's variables (made anew when the variables change).
    PackRenderings &renderings() const;

    bool hasChanges() const override { return isCopy() || EntityEditDraft::hasChanges(); }
    QStringList validationProblems() const override { return errors(); }
    bool canCopy() const override { return true; }
    std::unique_ptr<EntityEditState> copyModeState() const override;
    EditorEntityKind kind() const override { return EditorEntityKind::planPack; }
    std::optional<Uuid> uuid() const override { return m_pack.uuid; }
    bool isDeleted() const override { return m_pack.deleted; }
    bool isInConflict() const override;
    bool hasParent() const override { return false; }

private:
    // Sets a copy of the draft changed by `edit`.
    template<typename Change> void change(Change &&edit);
    PackRenderings &renderingsOf(const QList<PlanPackVariable> &variables) const;

    PlanPack m_pack;
    // Shared by copies of the holder: the renderings depend only on the variables and the templates.
    mutable std::shared_ptr<PackRenderings> m_renderings;
};

// The copy the editor's "Copy" opens: the loaded pack's manifest, no uuid, order number 0, not in the trash, its
// sync state and times kept. Saving it adds a new pack.
PlanPackDraftNotifier copyPlanPackDraft(const PlanPackDraftNotifier &source);

// The variable name of a copy among `variables`: the name with "_copy" appended, then "_copy2", "_copy3", … until no
// variable bears it (so the copy stays a valid identifier when the name was one); a blank name stays blank.
QString copyVariableName(const QString &varName, const QList<PlanPackVariable> &variables);

// The largest template id for a new template: a number counts by its integer part; no id, or one that is no
// number, counts as 0.
qint64 largestPlanTemplateId(const QList<PlanTemplate> &plans);
// The template of a new plan with that id: a new plan definition as plain JSON.
PlanTemplate newPlanTemplate(qint64 id);

class PlanPackVariableDraftNotifier : public EntityEditDraft<PlanPackVariable>
{
public:
    using EntityEditDraft::EntityEditDraft;

    void setVarName(const QString &text);
    void setName(const QString &text);
    void setDescription(const QString &text);
    // Retypes the current default's text under the new type.
    void setType(PlanPackVariableType type);
    void setDefaultText(const QString &text);
    void setRequired(bool required);

    QStringList validationProblems() const override { return validateVariableName(draft().varName); }
    // "Copy" puts a copy of the variable into the pack's draft (PlanPackDraftNotifier::copyVariable).
    bool canCopy() const override { return true; }
    std::unique_ptr<EntityEditState> copyModeState() const override;
    EditorEntityKind kind() const override { return EditorEntityKind::planPackVariable; }
    std::optional<Uuid> uuid() const override { return std::nullopt; }
    bool isDeleted() const override { return false; }
    bool isInConflict() const override { return false; }
    bool hasParent() const override { return false; }

private:
    template<typename Change> void change(Change &&edit);
};

} // namespace zmk
