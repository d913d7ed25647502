#pragma once

// What every record editor's edit state answers to the common editor frame (the shared controls'
// `EntityEditorFrame` and its `EditorActionsState`) and to the shared "Style" section: whether there are unsaved
// changes, the problems that block a save, copy mode and whether a copy may be made, the kind, id, trash and sync
// state of the record, whether it has a parent, and its style.
//
// An editor's edit state derives from `EntityEditDraft<T>` (an `EditDraft<T>` that answers the draft questions:
// dirty is "differs from the value the editor started from, or is a copy not stored yet", copy mode is the
// draft's copy flag, changes are the draft's notifications) and answers the rest for its record. The frame never writes: saving, deleting and copying
// are the editor's own actions (see the shared controls' `EntityEditModel`).

#include "model/edit_draft.h"
#include "model/enums.h"
#include "model/style_model.h"
#include "model/uuid.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {

// The kinds of record an editor edits.
ZMK_ENUM(EditorEntityKind, task, ptask, plan, trigger, category, progress, planPack, planPackVariable, clipping)

// The type the conflict page ("syncResolve") knows the kind by: "task", "plan", "catg", "progress", "clipping",
// "planPack"; none for the kinds that are never in conflict on their own (ptask, trigger, planPackVariable).
std::optional<QString> conflictRouteType(EditorEntityKind kind);

class EntityEditState
{
public:
    virtual ~EntityEditState() = default;

    // There is something to save: the draft differs from the value the editor started from, or it is a copy that
    // is not stored yet.
    virtual bool isDirty() const = 0;
    // Why the draft cannot be saved; empty when it can.
    virtual QStringList validationProblems() const = 0;
    // The editor shows a copy that is not stored yet (saving inserts a new record).
    virtual bool isCopyMode() const = 0;
    // Whether "Copy" is offered for the record.
    virtual bool canCopy() const = 0;
    // The edit state of the copy a "Copy" opens (in copy mode).
    virtual std::unique_ptr<EntityEditState> copyModeState() const = 0;
    virtual EditorEntityKind kind() const = 0;
    // The record's id; none for a record that is not stored yet.
    virtual std::optional<Uuid> uuid() const = 0;
    // The record is in the trash.
    virtual bool isDeleted() const = 0;
    // The stored record's sync status is `conflict`.
    virtual bool isInConflict() const = 0;
    virtual bool hasParent() const = 0;
    // The draft's style; records without one answer none and ignore `setStyle`.
    virtual std::optional<StyleModel> style() const { return std::nullopt; }
    // Replaces the draft's style; listeners hear of it only when the draft changed.
    virtual void setStyle(const std::optional<StyleModel> &style) {}

    // Calls `listener` after every change of the draft; returns the id for `removeChangeListener`.
    virtual int addChangeListener(std::function<void()> listener) = 0;
    virtual void removeChangeListener(int id) = 0;
};

// The draft part of an edit state: dirty, copy mode and the change listeners come from the draft holder.
template<typename T> class EntityEditDraft : public EditDraft<T>, public EntityEditState
{
public:
    using EditDraft<T>::EditDraft;

    bool isDirty() const override { return this->hasChanges(); }
    bool isCopyMode() const override { return this->isCopy(); }
    int addChangeListener(std::function<void()> listener) override
    {
        return this->addListener([listener = std::move(listener)](const T &) { listener(); });
    }
    void removeChangeListener(int id) override { this->removeListener(id); }

protected:
    // Replaces the draft by a copy that `change` edited.
    template<typename F> void edit(F change)
    {
        T next = this->draft();
        change(next);
        this->setDraft(std::move(next));
    }
};

} // namespace zmk
