#pragma once

// The steps that the day's materialisation applies to the tasks it builds from the plans before and
// after it stores them: a stored proposal the user changed wins over the rebuilt task, and the
// stored sub-tasks are nested under the stored copies of their parents.

#include "model/record.h"
#include "model/task.h"
#include "model/uuid.h"

#include <QHash>
#include <QList>
#include <functional>
#include <optional>

namespace zmk::db {

class AppDatabase;

// The task as built, unless the day's stored potential task of its plan (`stored`, by plan uuid)
// was changed by the user: then a copy with that proposal's content, start time (also none), order
// number and deleted flag.
Task overlayChangedPTask(const Task &task, const QHash<Uuid, PTask> &stored);

// One source item of a copy as its copies are linked: the key that its children name as their
// parent, and the key of its own parent (none, or the zero id, for an item at the top).
struct CopyLink
{
    std::optional<Uuid> key;
    std::optional<Uuid> parentKey;
    ZMK_RECORD(CopyLink, key, parentKey)
};

// The links of tasks built from plans: each is known by its plan, and names its parent plan as its
// parent (a plan makes at most one task a day).
QList<CopyLink> planTaskLinks(const QList<Task> &tasks);

// Called with a copy's uuid and the uuid of its parent's copy, or none when the parent was not
// copied.
using RelinkStep = std::function<void(const Uuid &copy, const std::optional<Uuid> &parentCopy)>;

// For each source with a parent, in order, calls `step` with its copy (`copies` holds the copies'
// uuids at the sources' positions; ArgumentError when the lengths differ). Of two sources with one
// key the later counts.
void relinkCopiedParents(const QList<CopyLink> &sources, const QList<Uuid> &copies, const RelinkStep &step);

// The step of the materialisation: the stored copy is nested under its parent's copy, or moved to
// the top with none.
void relinkCopiedTask(AppDatabase &db, const Uuid &copy, const std::optional<Uuid> &parentCopy);

} // namespace zmk::db
