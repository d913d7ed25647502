/*
 * Offers the items that may become the parent of the one being edited and passes the choice to its
 * edit state. follow() drops the old list and subscribes to the one that fits the editor;
 * showTasks or showPlans then rebuild the candidates from what arrives. The current index is
 * worked out from the edit state on demand, so a choice is shown through the editor's change
 * signal rather than stored here.
 */
#include "parent_choice_model.h"

#include "database/day_repositories.h"
#include "database/plan_repository.h"
#include "plan/plan_copy.h"
#include "state/engine_scope.h"
#include "task/relationship.h"
#include "task/task_edit_state.h"
#include "task/task_providers.h"

#include <QQmlEngine>

namespace zmk {

namespace {

// Null without an editor or for another kind of edit state; together with planStateOf this decides
// which kind of list applies.
TaskEditState *taskStateOf(EntityEditModel *editor)
{
    return editor ? dynamic_cast<TaskEditState *>(&editor->editState()) : nullptr;
}

PlanModelDraftNotifier *planStateOf(EntityEditModel *editor)
{
    return editor ? dynamic_cast<PlanModelDraftNotifier *>(&editor->editState()) : nullptr;
}

} // namespace

ParentChoiceModel::ParentChoiceModel(QObject *parent) : QObject(parent) {}

ParentChoiceModel::~ParentChoiceModel() = default;

void ParentChoiceModel::componentComplete()
{
    // A scope attached beforehand is kept; the engine's is looked up only when there is none.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void ParentChoiceModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    follow();
}

void ParentChoiceModel::setEditor(EntityEditModel *editor)
{
    if (editor == m_editor)
        return;
    // Without this, the former editor's changes would still reach this model.
    disconnect(m_editorConnection);
    m_editor = editor;
    if (m_editor)
        m_editorConnection = connect(m_editor, &EntityEditModel::editStateChanged, this, [this] {
            // A plan's candidates are its category's: a new category is another list.
            if (const PlanModelDraftNotifier *plan = planStateOf(m_editor); plan && plan->category() != m_category)
                follow();
            else
                Q_EMIT changed();
        });
    Q_EMIT editorChanged();
    follow();
}

QString ParentChoiceModel::kind() const
{
    if (taskStateOf(m_editor))
        return QStringLiteral("task");
    if (planStateOf(m_editor))
        return QStringLiteral("plan");
    return {};
}

// Starts over: subscriptions go first, so the former list cannot fill the new one, and the tile
// stays hidden until a list arrives. Needs both a scope and an editor, which may come in either
// order, since attach and setEditor both call it.
void ParentChoiceModel::follow()
{
    m_tasksSub = {};
    m_plansSub = {};
    m_shown = false;
    m_offline = false;
    m_ids.clear();
    m_names.clear();
    if (m_scope && taskStateOf(m_editor)) {
        m_tasksSub = m_scope->listen(
            tasksProvider(false), [this](const AsyncValue<QList<TaskWrapper>> &list) { showTasks(list); }, true);
    } else if (const PlanModelDraftNotifier *plan = m_scope ? planStateOf(m_editor) : nullptr) {
        // Kept so that the editor's change handler can tell a new category, which needs another
        // list, from an edit that only needs bindings refreshed.
        m_category = plan->category();
        m_plansSub = m_scope->listen(
            plansOfCatgProvider({m_category, false}), [this](const AsyncValue<QList<Plan>> &list) { showPlans(list); },
            true);
    }
    Q_EMIT changed();
}

// Uses m_scope unchecked: it is reached from the list callbacks, which exist only once a scope is
// attached. An item that is not stored has no parent.
std::optional<Uuid> ParentChoiceModel::storedParentOf(const Uuid &id) const
{
    db::AppDatabase &database = *m_scope->read(appDatabaseProvider);
    if (taskStateOf(m_editor)) {
        const std::optional<Task> task = db::TaskRepository::of(database).findByUuid(id);
        return task ? idOrNone(task->link.parentId) : std::nullopt;
    }
    const std::optional<Plan> plan = db::PlanRepository::of(database).findPlan(id);
    return plan ? idOrNone(plan->link.parentId) : std::nullopt;
}

void ParentChoiceModel::showTasks(const AsyncValue<QList<TaskWrapper>> &list)
{
    const TaskEditState *task = taskStateOf(m_editor);
    // While a list reloads, the candidates already shown stay in place.
    if (!task || list.isLoading())
        return;
    m_ids.clear();
    m_names.clear();
    m_offline = list.hasError() && isNetworkError(list.error());
    // Data shows the tile with its candidates, a network failure shows it with none, and any other
    // failure hides it.
    m_shown = list.hasData() || m_offline;
    if (list.hasData()) {
        // Parents named in the list come first, the database fills the gaps. Say A is edited and
        // the list holds C, whose parent B is filtered out: the store still tells that B lies
        // below A, so C is not offered.
        const ParentLookup lookup = parentLookupWithFallback(parentsListedIn(list.requireValue()),
                                                             [this](const Uuid &id) { return storedParentOf(id); });
        for (const Task &candidate : parentTaskCandidates(list.requireValue(), task->draft().uuid, lookup)) {
            // m_ids and m_names must grow together, as an index into the names selects the id. The
            // id is dereferenced unchecked, so candidates must have one.
            m_ids << *candidate.uuid;
            m_names << candidate.content;
        }
    }
    Q_EMIT changed();
}

void ParentChoiceModel::showPlans(const AsyncValue<QList<Plan>> &list)
{
    const PlanModelDraftNotifier *plan = planStateOf(m_editor);
    if (!plan || list.isLoading())
        return;
    m_ids.clear();
    m_names.clear();
    // Plans have no offline case: a network failure hides the tile like any other, and m_offline
    // stays false from follow().
    m_shown = list.hasData();
    if (list.hasData()) {
        const ParentLookup lookup = parentLookupWithFallback(parentsListedIn(list.requireValue()),
                                                             [this](const Uuid &id) { return storedParentOf(id); });
        for (const Plan &candidate : parentPlanCandidates(list.requireValue(), plan->plan().uuid, lookup)) {
            m_ids << candidate.uuid;
            m_names << candidate.model.descText();
        }
    }
    Q_EMIT changed();
}

QStringList ParentChoiceModel::candidateNames() const
{
    return m_names;
}

int ParentChoiceModel::currentIndex() const
{
    std::optional<Uuid> parent;
    if (const TaskEditState *task = taskStateOf(m_editor))
        parent = idOrNone(task->draft().link.parentId);
    else if (const PlanModelDraftNotifier *plan = planStateOf(m_editor))
        parent = idOrNone(plan->link().parentId);
    // indexOf gives -1 for a parent outside the candidates, so the tile shows none without
    // touching the edit state.
    return parent ? int(m_ids.indexOf(*parent)) : -1;
}

void ParentChoiceModel::choose(int index)
{
    // The id list is empty then, so any index would count as "None" and clear the stored parent.
    if (m_offline)
        return;
    const std::optional<Uuid> parent =
        index >= 0 && index < m_ids.size() ? std::optional<Uuid>(m_ids[index]) : std::nullopt;
    // The zmk:: prefix is needed: inside this class a plain setParent would find
    // QObject::setParent.
    if (TaskEditState *task = taskStateOf(m_editor))
        zmk::setParent(*task, parent);
    else if (PlanModelDraftNotifier *plan = planStateOf(m_editor))
        zmk::setParent(*plan, parent);
}

} // namespace zmk
