#pragma once

// Duplicates of plans and of the tasks plans propose: what a copy keeps, resets and changes.

#include "model/edit_draft.h"
#include "model/task.h"
#include "plan/plan.h"

namespace zmk {

// A new plan made from `plan`: the zero uuid (the database gives it one on insert), the next order number, not
// deleted; with `clone`, a text description (or the first text of a list) gets the prefix "Clone - ". Every other
// field is kept. A plan whose stored definition cannot be read keeps that definition as it is, so that the copy
// never stores the placeholder over it.
Plan copyForClone(const Plan &plan, bool clone = true);

// The draft holder of the plan editor: the edited plan's definition, with the plan and the links the editor shows.
// Every edit builds a new definition equal to the current draft but for one field (lists are copied, so a draft
// once handed out never changes) and hands it to setDraft, which tells the listeners only of a different value.
class PlanModelDraftNotifier : public EditDraft<PlanModel>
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
    // The definition, the chosen category or the link (parent, progress account, reason) differs from the stored
    // plan's: a new category alone is a change to save.
    bool hasChanges() const override;
    // The problems that keep the editor from saving: those of the draft's definition.
    QStringList errors() const { return draft().validate(); }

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

private:
    PlanModelDraftNotifier(Plan plan, bool isCopy);
    // Replaces the draft by a copy of it changed by `change`.
    template<typename Change> void edit(Change &&change)
    {
        PlanModel next = draft();
        change(next);
        setDraft(std::move(next));
    }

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
