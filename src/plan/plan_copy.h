#pragma once

// Duplicates of plans and of the tasks plans propose: what a copy keeps, resets and changes.

#include "model/edit_draft.h"
#include "model/entity_edit_state.h"
#include "model/task.h"
#include "plan/plan.h"

#include <memory>

namespace zmk {

// The problem an unreadable plan's editor lists.
QString unreadablePlanProblem();

// A new plan made from `plan`: the zero uuid (the database gives it one on insert), the next order number, not
// deleted; with `clone`, a text description (or the first text of a list) gets the prefix "Clone - ". Every other
// field is kept. A plan whose stored definition cannot be read keeps that definition as it is, so that the copy
// never stores the placeholder over it.
Plan copyForClone(const Plan &plan, bool clone = true);

// The draft holder of the plan editor: the edited plan's definition, with the plan and the links the editor shows.
// Every edit builds a new definition equal to the current draft but for one field (lists are copied, so a draft
// once handed out never changes) and hands it to setDraft, which tells the listeners only of a different value.
// It is the plan editor's edit state: what the editor frame and the shared sections ask of every edit state.
class PlanModelDraftNotifier : public EntityEditDraft<PlanModel>
{
public:
    // A holder for a stored plan: the draft is its definition; category and links come from the plan.
    static PlanModelDraftNotifier fromPlan(const Plan &plan);
    // "Copy Plan": a copy of the source's plan without the prefix, in the category the source's editor shows.
    static PlanModelDraftNotifier copyOf(const PlanModelDraftNotifier &source);

    const Plan &plan() const { return m_plan; }
    const std::optional<Uuid> &category() const { return m_category; }
    // The category field's choice; the listeners are told when it changes.
    void setCategory(std::optional<Uuid> category);
    const LinkModel &link() const { return m_link; }
    // The parent and progress link's choice; the listeners are told when it changes.
    void setLink(LinkModel link);

    // ---- Readers of the draft ----
    const QList<TriggerModel> &triggers() const { return draft().trigger; }
    const QStringList &tags() const { return draft().tag; }
    QStringList exceptList() const { return draft().exceptList(); }
    // "any" when the draft has none.
    QString match() const;
    // The style's time taken; none when the draft has no style.
    std::optional<Duration> timeTaken() const;
    QString currentDescText() const { return draft().descText(); }
    // The chosen category differs from the stored plan's (none and an id differ; the zero id is none).
    bool categoryChanged() const;
    // The holder is a copy (not stored until its Save), or the definition, the chosen category or the link
    // (parent, progress account, reason) differs from the stored plan's: a new category alone is a change to save.
    bool hasChanges() const override;
    // The problems that keep the editor from saving: those of the draft's definition, or, for a plan whose stored
    // definition could not be read, only unreadablePlanProblem, so that no edited placeholder replaces it.
    QStringList errors() const;

    // The plan as edited: the stored plan with the draft's definition and the chosen links (a reason only with a
    // progress account). A plan without a parent keeps the chosen category and ignores `category`; a sub-plan takes
    // `category` (none when none is given).
    Plan toPlan(const std::optional<Uuid> &category = std::nullopt) const;

    // ---- The edit state the editor frame reads ----
    QStringList validationProblems() const override { return errors(); }
    bool canCopy() const override { return true; }
    // A holder of copyOf(*this).
    std::unique_ptr<EntityEditState> copyModeState() const override;
    EditorEntityKind kind() const override { return EditorEntityKind::plan; }
    // None for a plan not stored yet (the zero id).
    std::optional<Uuid> uuid() const override { return idOrNone(m_plan.uuid); }
    bool isDeleted() const override { return m_plan.deleted; }
    bool isInConflict() const override { return m_plan.sync.syncStatus == SyncStatus::conflict; }
    bool hasParent() const override { return m_link.hasParent(); }
    std::optional<StyleModel> style() const override { return draft().style; }
    void setStyle(const std::optional<StyleModel> &style) override;

    // ---- Edits ----
    void addTrigger(const TriggerModel &trigger);
    // An index outside the list changes nothing.
    void replaceTriggerAt(qsizetype index, const TriggerModel &trigger);
    void removeTriggerAt(qsizetype index);
    // "any" or "all".
    void setMatch(const QString &match);
    // Appended unless an equal tag is already there.
    void addTag(const QString &tag);
    // Every equal tag removed; the list may become empty.
    void removeTag(const QString &tag);
    // Appended (a new list when there is none) unless an equal value is already there.
    void addExcept(const QString &value);
    // Every equal value removed; no list is left when nothing remains.
    void removeExcept(const QString &value);
    // The text without surrounding white space, or no start time.
    void setAt(const std::optional<QString> &at);
    // Sets or clears the style's time taken, keeping its other options; a draft without a style gets one only to
    // hold a time taken.
    void setTimeTaken(const std::optional<Duration> &timeTaken);
    // The comment as typed.
    void setComment(const QString &comment);

    // ---- Plan controls: on or off, the counters and the four condition lists ----
    // The draft's off becomes the negation of its current off.
    void toggleOff();
    // A step of none clears the value; any other step adds to the current value (0 when none). With the counter
    // row's buttons a value goes none, 1, 2, … and back to none only by its Reset.
    void stepMaxCount(std::optional<qint64> step);
    void stepSleep(std::optional<qint64> step);
    // Each list reads as an empty list when the draft has none. Adding keeps one copy of a text; removing takes
    // every equal text out and leaves no list when nothing remains.
    QStringList delayIfValues() const { return draft().delayIf.value_or(QStringList()); }
    void addDelayIf(const QString &text) { addCondition(&PlanModel::delayIf, text); }
    void removeDelayIf(const QString &text) { removeCondition(&PlanModel::delayIf, text); }
    QStringList startIfValues() const { return draft().startIf.value_or(QStringList()); }
    void addStartIf(const QString &text) { addCondition(&PlanModel::startIf, text); }
    void removeStartIf(const QString &text) { removeCondition(&PlanModel::startIf, text); }
    QStringList stopIfValues() const { return draft().stopIf.value_or(QStringList()); }
    void addStopIf(const QString &text) { addCondition(&PlanModel::stopIf, text); }
    void removeStopIf(const QString &text) { removeCondition(&PlanModel::stopIf, text); }
    QStringList delIfValues() const { return draft().delIf.value_or(QStringList()); }
    void addDelIf(const QString &text) { addCondition(&PlanModel::delIf, text); }
    void removeDelIf(const QString &text) { removeCondition(&PlanModel::delIf, text); }

    // ---- The description: a text, a list of texts with its current index, or a source with its format ----
    // `desc` is a list whose items are all texts (an empty list counts).
    bool descIsTextList() const;
    // `desc` as texts; the one text "error behavior" when it is no list (an item that is no text reads as its JSON).
    QStringList descLines() const;
    // `desc` when it is a text, else "error behavior".
    QString descOrErrorText() const;
    // A list of texts joined by line breaks, else descOrErrorText.
    QString descAsText() const;
    bool hasDescSource() const { return descSource().has_value(); }
    std::optional<SourceRef> descSource() const { return draft().descSource(); }
    std::optional<QString> descFormat() const { return draft().descFormat(); }
    // Only a text description takes a text (as typed); any other shape is left alone.
    void setDescText(const QString &text);
    // Only a map description takes a format: the text as "format", or no "format" for the empty text.
    void setDescFormat(const QString &text);
    // The lines of `text`, trimmed, without the empty ones, become the description list (possibly empty).
    void setDescriptionLines(const QString &text);
    void setIndex(std::optional<qint64> index);

    // ---- The description's shape, switched by the description source dialog ----
    // The source map {"source": "clipping", "id": the category's canonical text, "name": `name`}; an earlier
    // "format" is gone, the index is kept.
    void setDescSource(const Uuid &category, const QString &name);
    // The empty text.
    void clearDesc();
    // A list of texts becomes one text, the items joined by line breaks; any other shape is left alone.
    void toSingleLine();
    // A text becomes a list holding that one text; any other shape is left alone.
    void toMultiLine();

private:
    PlanModelDraftNotifier(Plan plan, bool isCopy);
    // Replaces the draft by a copy of it changed by `change`.
    template<typename Change> void edit(Change &&change)
    {
        PlanModel next = draft();
        change(next);
        setDraft(std::move(next));
    }

    using ConditionList = std::optional<QStringList> PlanModel::*;
    void addCondition(ConditionList list, const QString &text);
    void removeCondition(ConditionList list, const QString &text);

    Plan m_plan;
    std::optional<Uuid> m_category;
    LinkModel m_link;
};

// The draft holder of a plan's proposed task, with the plan it belongs to.
class PTaskDraftNotifier : public EditDraft<PTask>
{
public:
    PTaskDraftNotifier(PTask task, std::optional<Plan> plan, bool isCopy = false)
        : EditDraft<PTask>(std::move(task), isCopy), m_plan(std::move(plan))
    {}
    // "Copy": from the source's current draft: no uuid, the next order number, the content prefixed
    // "Clone - "; everything else kept.
    static PTaskDraftNotifier copyOf(const PTaskDraftNotifier &source);

    const std::optional<Plan> &plan() const { return m_plan; }

private:
    std::optional<Plan> m_plan;
};

} // namespace zmk
