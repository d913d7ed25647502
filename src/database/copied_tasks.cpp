/*
 * Lays the user's changed proposals over freshly built tasks, and turns parent links between
 * source items into parent links between their copies. Linking takes two passes: a map from source
 * key to copy, then one callback for each source that names a parent. The database write comes in
 * through that callback, so the pairing itself needs no database.
 */
#include "database/copied_tasks.h"

#include "database/app_database.h"
#include "database/dao.h"
#include "platform/errors.h"

namespace zmk::db {

Task overlayChangedPTask(const Task &task, const QHash<Uuid, PTask> &stored)
{
    if (!task.planPk)
        return task;
    const auto it = stored.constFind(*task.planPk);
    if (it == stored.cend() || !it->changed)
        return task;
    Task out = task;
    out.content = it->content;
    out.startTime = it->startTime;
    out.seq = it->seq;
    out.deleted = it->deleted;
    return out;
}

QList<CopyLink> planTaskLinks(const QList<Task> &tasks)
{
    QList<CopyLink> out;
    out.reserve(tasks.size());
    for (const Task &t : tasks)
        out << CopyLink{t.planPk, t.link.parentId};
    return out;
}

void relinkCopiedParents(const QList<CopyLink> &sources, const QList<Uuid> &copies, const RelinkStep &step)
{
    if (sources.size() != copies.size())
        throw ArgumentError(QStringLiteral("%1 copies were given for %2 items").arg(copies.size()).arg(sources.size()));
    // The map is complete before the first step, so a child may stand ahead of its parent: keys B
    // (parent A), A with copies b, a give step(b, a).
    QHash<Uuid, Uuid> copyOf;
    for (qsizetype i = 0; i < sources.size(); ++i)
        if (sources[i].key && !sources[i].key->isZero())
            copyOf.insert(*sources[i].key, copies[i]);
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const std::optional<Uuid> &parent = sources[i].parentKey;
        if (!parent || parent->isZero())
            continue;
        const auto it = copyOf.constFind(*parent);
        step(copies[i], it == copyOf.cend() ? std::nullopt : std::optional<Uuid>(*it));
    }
}

void relinkCopiedTask(AppDatabase &db, const Uuid &copy, const std::optional<Uuid> &parentCopy)
{
    db.taskDao().setParentTask(copy, parentCopy);
}

} // namespace zmk::db
