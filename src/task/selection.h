#pragma once

#include "model/state_notifier.h"
#include "model/uuid.h"

#include <QList>
#include <QSet>

namespace zmk {

// Whether every listed id is in the selection; false for an empty list. Counts are never compared: a selection
// left over from another list, or holding an id twice listed, does not make a list "all selected".
bool isAllSelected(const QList<Uuid> &listed, const QSet<Uuid> &selection);

// A set of selected ids: the tasks of the multi-select page, the plans of a category.
class SelectionNotifier : public StateNotifier<QSet<Uuid>>
{
public:
    SelectionNotifier() : StateNotifier(QSet<Uuid>()) {}

    // Removes the id when it is selected, adds it otherwise.
    void toggle(const Uuid &id);
    // Clears the selection when every listed id is selected; otherwise the selection becomes the listed ids.
    void toggleAll(const QList<Uuid> &listed);
    void clear() { setState(QSet<Uuid>()); }
};

// The selected day items (`selectedTasksProvider`), keyed by the task's or the plan proposal's id.
class SelectedTasksNotifier : public SelectionNotifier
{
};

// The selected plans (`selectedPlansProvider`).
class SelectedPlansNotifier : public SelectionNotifier
{
};

} // namespace zmk
