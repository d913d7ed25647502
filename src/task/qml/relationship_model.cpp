/*
 * Serves three kinds of item through one set of rows: it casts the editor's edit state to a task,
 * a virtual task or a plan and answers from that state at each call. Only the account list and the
 * sub-item count are kept here, so one changed signal is enough to make QML read the rows again.
 * Link edits write into the edit state and come back through the editor's change signal. The two
 * actions that ask first run through confirmThenStore(), then open what was made; the coroutines
 * hold guarded pointers because the page can go away while they wait.
 */
#include "relationship_model.h"

#include "database/plan_repository.h"
#include "model/date_helpers.h"
#include "plan/plan_copy.h"
#include "progress/progress_repository.h"
#include "state/engine_scope.h"
#include "state/list_filter.h"
#include "task/action_failure.h"
#include "task/link_summary.h"
#include "task/relationship.h"
#include "task/store/task_store.h"
#include "task/task_providers.h"
#include "ui/controls/date_text.h"

#include <QQmlEngine>

namespace zmk {

namespace {

QString planLocation(const Uuid &plan)
{
    return QStringLiteral("/plan/") + plan.toUrlText() + QStringLiteral("/edit");
}

// Text other than the two names gives none, which setReason() treats as nothing to do; an empty
// text therefore doesn't clear a reason.
std::optional<PgReason> reasonNamed(const QString &name)
{
    if (name == QLatin1String("planned"))
        return PgReason::planned;
    if (name == QLatin1String("proposed"))
        return PgReason::proposed;
    return std::nullopt;
}

QString reasonName(const std::optional<PgReason> &reason)
{
    if (!reason)
        return {};
    return *reason == PgReason::planned ? QStringLiteral("planned") : QStringLiteral("proposed");
}

} // namespace

RelationshipModel::RelationshipModel(QObject *parent) : QObject(parent) {}

RelationshipModel::~RelationshipModel() = default;

void RelationshipModel::componentComplete()
{
    // A scope attached earlier wins: the engine's scope is looked up only when m_scope is still
    // null.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void RelationshipModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    loadAccounts();
}

void RelationshipModel::loadAccounts()
{
    if (!m_scope)
        return;
    QPointer<RelationshipModel> self(this);
    // The subscription is held in a member so that the list stays live after this method returns.
    // A stream error is swallowed and leaves the last list in place.
    m_accountsSub = ProgressRepository(*m_scope->read(appDatabaseProvider))
                        .watchAccounts(false)
                        .subscribe(
                            [self](const QList<ProgressDebtModel> &accounts) {
                                if (!self)
                                    return;
                                // The summary, the names and the index all depend on this list, so
                                // they are announced together.
                                self->m_accounts = accounts;
                                Q_EMIT self->changed();
                            },
                            [](const std::exception_ptr &) {});
}

void RelationshipModel::setEditor(EntityEditModel *editor)
{
    if (editor == m_editor)
        return;
    // Without this, edits in the previous editor would go on refreshing the rows of the new one.
    // On the first call the connection is still empty, and disconnecting it does nothing.
    disconnect(m_editorConnection);
    m_editor = editor;
    if (m_editor)
        m_editorConnection =
            connect(m_editor, &EntityEditModel::editStateChanged, this, &RelationshipModel::changed);
    Q_EMIT editorChanged();
    Q_EMIT changed();
}

void RelationshipModel::setPort(QObject *port)
{
    ScreenPort *typed = qobject_cast<ScreenPort *>(port);
    if (typed == m_port)
        return;
    m_port = typed;
    Q_EMIT portChanged();
}

void RelationshipModel::setSubItemCount(int count)
{
    if (count == m_subItemCount)
        return;
    m_subItemCount = count;
    // The count decides whether the parent row shows, so the rows have to be read again.
    Q_EMIT changed();
}

void RelationshipModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

TaskEditState *RelationshipModel::taskState() const
{
    // Null means either no editor or an edit state of another kind. The editor is held by a
    // guarded pointer, so a destroyed one also reads as null and the rows fall back to empty.
    return m_editor ? dynamic_cast<TaskEditState *>(&m_editor->editState()) : nullptr;
}

PTaskEditState *RelationshipModel::pTaskState() const
{
    return m_editor ? dynamic_cast<PTaskEditState *>(&m_editor->editState()) : nullptr;
}

PlanModelDraftNotifier *RelationshipModel::planState() const
{
    return m_editor ? dynamic_cast<PlanModelDraftNotifier *>(&m_editor->editState()) : nullptr;
}

// ---- what the rows show ----

QString RelationshipModel::kind() const
{
    if (taskState())
        return QStringLiteral("task");
    if (pTaskState())
        return QStringLiteral("ptask");
    if (planState())
        return QStringLiteral("plan");
    return {};
}

std::optional<Uuid> RelationshipModel::progressId() const
{
    if (const TaskEditState *task = taskState())
        return idOrNone(task->draft().link.progressId);
    if (const PTaskEditState *pTask = pTaskState())
        return progressOf(*pTask);
    if (const PlanModelDraftNotifier *plan = planState())
        return idOrNone(plan->link().progressId);
    return std::nullopt;
}

bool RelationshipModel::itemHasParent() const
{
    return m_editor && m_editor->editState().hasParent();
}

QString RelationshipModel::summary() const
{
    LinkFacts facts;
    if (const TaskEditState *task = taskState()) {
        facts.kind = EditedItemKind::task;
        // Only a stored task fills this in, since it may or may not come from a plan; the other
        // two branches leave the default.
        facts.fromPlan = idOrNone(task->draft().planPk).has_value();
        facts.reason = task->draft().link.pgReason;
    } else if (const PTaskEditState *pTask = pTaskState()) {
        facts.kind = EditedItemKind::ptask;
        facts.reason = reasonOf(*pTask);
    } else if (const PlanModelDraftNotifier *plan = planState()) {
        facts.kind = EditedItemKind::plan;
        facts.reason = plan->link().pgReason;
    } else {
        return {};
    }
    facts.progressId = progressId();
    facts.hasParent = itemHasParent();
    LinkSummaryTexts texts;
    texts.hasPlan = tr("has plan");
    texts.progress = tr("progress: ");
    texts.planned = tr("Planned");
    texts.proposed = tr("Proposed");
    texts.hasParentTask = tr("has parent task");
    texts.hasParentPlan = tr("has parent plan");
    return relationSummaryText(facts, m_accounts, texts).value_or(QString());
}

bool RelationshipModel::showPlanRow() const
{
    return taskState() || pTaskState();
}

bool RelationshipModel::hasPlan() const
{
    if (const TaskEditState *task = taskState())
        return idOrNone(task->draft().planPk).has_value();
    // A virtual task counts as having a plan without a look at its id; a stored task has to carry
    // one.
    return pTaskState() != nullptr;
}

bool RelationshipModel::showRelatedTasksRow() const
{
    return planState() != nullptr;
}

QStringList RelationshipModel::accountNames() const
{
    QStringList names;
    for (const ProgressDebtModel &account : m_accounts)
        names << account.name;
    return names;
}

int RelationshipModel::accountIndex() const
{
    const std::optional<Uuid> account = progressId();
    if (!account)
        return -1;
    // Walks the same list in the same order as accountNames(), so the position found here fits
    // that list: with accounts A, B and C, an item linked to B gives 1.
    for (qsizetype i = 0; i < m_accounts.size(); ++i)
        if (m_accounts[i].uuid == *account)
            return int(i);
    return -1;
}

bool RelationshipModel::accountReadOnly() const
{
    return pTaskState() != nullptr;
}

bool RelationshipModel::showReason() const
{
    // A virtual task is left out even when it has an account, because setReason() has no branch
    // for it.
    return progressId().has_value() && (taskState() || planState());
}

QString RelationshipModel::reason() const
{
    if (const TaskEditState *task = taskState())
        return reasonName(task->draft().link.pgReason);
    if (const PlanModelDraftNotifier *plan = planState())
        return reasonName(plan->link().pgReason);
    return {};
}

bool RelationshipModel::showParentRow() const
{
    // Together with showSubItemRow() this keeps items two levels deep: one with sub-items is
    // offered no parent, and one with a parent is offered no sub-items.
    return m_subItemCount == 0 && (taskState() || planState());
}

bool RelationshipModel::showSubItemRow() const
{
    // addSubItem() checks this method too, so a change here alters what may be stored and not only
    // what is shown.
    if (itemHasParent())
        return false;
    if (const TaskEditState *task = taskState())
        return idOrNone(task->draft().uuid).has_value();
    // A zero uuid counts as no id, and a sub-item needs an id to hang under.
    if (const PlanModelDraftNotifier *plan = planState())
        return !plan->plan().uuid.isZero();
    return false;
}

QString RelationshipModel::subItemDate() const
{
    const TaskEditState *task = taskState();
    return task && task->draft().date ? dateText(task->draft().date->date()) : QString();
}

// ---- the link edits ----

void RelationshipModel::chooseAccount(int index)
{
    // An index outside the list means no account and clears the link. With three accounts, 2 picks
    // the last one, while 3 and -1 both give none. For a virtual task neither branch below
    // applies, which matches accountReadOnly().
    const std::optional<Uuid> account =
        index >= 0 && index < m_accounts.size() ? std::optional<Uuid>(m_accounts[index].uuid) : std::nullopt;
    if (TaskEditState *task = taskState())
        setProgress(*task, account);
    else if (PlanModelDraftNotifier *plan = planState())
        setProgress(*plan, account);
}

void RelationshipModel::setReason(const QString &reason)
{
    const std::optional<PgReason> chosen = reasonNamed(reason);
    if (!chosen)
        return;
    if (TaskEditState *task = taskState())
        setProgressReason(*task, *chosen);
    else if (PlanModelDraftNotifier *plan = planState())
        setProgressReason(*plan, *chosen);
}

// ---- the actions ----

void RelationshipModel::fail(const std::exception_ptr &error)
{
    // Without a shown page the message is dropped, not kept for later.
    if (m_port && m_port->isShown())
        m_port->showMessage(actionFailureMessage(error));
}

QCoro::Task<void> RelationshipModel::open(QString location)
{
    // Works from its own guarded copy of the port and touches no member after the wait, so the
    // model may be gone by the time the pushed page closes. The location is taken by value for the
    // same reason: a reference could dangle.
    QPointer<ScreenPort> port(m_port);
    if (!port || !port->isShown())
        co_return;
    QCoro::Task<QVariant> pushing = port->pushForResult(std::move(location));
    co_await pushing;
}

void RelationshipModel::openPlan()
{
    if (m_busy)
        return;
    // Only a stored task can lack a plan here, and it is asked about creating one. In a plan's
    // editor no id is found below and nothing opens.
    if (const TaskEditState *task = taskState(); task && !idOrNone(task->draft().planPk)) {
        runCreatePlan();
        return;
    }
    std::optional<Uuid> plan;
    if (const TaskEditState *task = taskState())
        plan = idOrNone(task->draft().planPk);
    else if (const PTaskEditState *pTask = pTaskState())
        plan = idOrNone(pTask->draft().planPk);
    if (plan)
        open(planLocation(*plan));
}

QCoro::Task<std::optional<Uuid>> RelationshipModel::confirmThenStore(ConfirmQuestion question,
                                                                    std::function<std::optional<Uuid>()> store)
{
    QPointer<RelationshipModel> self(this);
    QPointer<ScreenPort> port(m_port);
    // Checked before the busy flag is raised, so an early return can't leave it set. The store
    // functions also rely on this test when they dereference m_scope.
    if (!port || !m_scope)
        co_return std::nullopt;
    setBusy(true);
    const std::optional<bool> answer = co_await port->confirm(std::move(question));
    // The page may have closed while the question was open. This must come before any member is
    // used and before store() runs, since the callers' functions capture a bare this.
    if (!self)
        co_return std::nullopt;
    // Lowered once the answer is in; store() then runs in one go with no wait inside it.
    setBusy(false);
    // A dismissed question gives an empty optional, which differs from true just as a plain no
    // does, so both end here.
    if (answer != true || !port || !port->isShown())
        co_return std::nullopt;
    try {
        co_return store();
    } catch (...) {
        // The error is told here and turned into an empty result, so callers see refusal and
        // failure alike and simply open nothing.
        fail(std::current_exception());
        co_return std::nullopt;
    }
}

QCoro::Task<void> RelationshipModel::runCreatePlan()
{
    QPointer<RelationshipModel> self(this);
    ConfirmQuestion question{tr("Create Plan"), tr("Create a plan based on this task?"), tr("Add")};
    QCoro::Task<std::optional<Uuid>> asking = confirmThenStore(std::move(question), [this]() -> std::optional<Uuid> {
        // Read when the yes arrives, not when the question is asked, so the plan is made from the
        // draft as it stands then. The editor can have changed by that time, hence the null check.
        const TaskEditState *task = taskState();
        if (!task)
            return std::nullopt;
        return TaskStore(*m_scope->read(appDatabaseProvider)).createPlanFromTask(task->draft());
    });
    const std::optional<Uuid> created = co_await asking;
    // created lives in the coroutine, but open() needs a live model, so self is tested first.
    if (self && created)
        open(planLocation(*created));
}

void RelationshipModel::viewRelatedTasks()
{
    const PlanModelDraftNotifier *plan = planState();
    if (!plan || !m_scope || m_busy)
        return;
    // The plan is put into the search state before the page is pushed, so that the page opens with
    // it in place.
    m_scope->notifier(searchProvider)->plain().setPlan(idOrNone(plan->plan().uuid));
    // The search page goes over the editor, so that going back returns to the unsaved edits.
    open(QStringLiteral("/search"));
}

void RelationshipModel::createTaskForToday()
{
    if (planState() && !m_busy)
        runCreateTaskForToday();
}

QCoro::Task<void> RelationshipModel::runCreateTaskForToday()
{
    QPointer<RelationshipModel> self(this);
    ConfirmQuestion question{tr("Create Task for Today"), tr("Create a task for today based on this plan?"),
                             tr("Add")};
    QCoro::Task<std::optional<Uuid>> asking = confirmThenStore(std::move(question), [this]() -> std::optional<Uuid> {
        const PlanModelDraftNotifier *plan = planState();
        if (!plan)
            return std::nullopt;
        // Without a zone in the settings, nowInZone() gets an empty text while the store is handed
        // the missing value itself.
        const std::optional<QString> zone = m_scope->read(settingsProvider).timezone;
        return TaskStore(*m_scope->read(appDatabaseProvider))
            .createTaskTodayFromPlan(plan->toPlan(), nowInZone(zone.value_or(QString())), zone);
    });
    const std::optional<Uuid> created = co_await asking;
    // m_port is tested again because the wait in between may have outlived the page's port.
    if (!self || !created || !m_port)
        co_return;
    QCoro::Task<QVariant> pushing =
        m_port->pushNamedForResult(QStringLiteral("taskEdit"), {{QStringLiteral("taskPk"), created->toUrlText()}});
    co_await pushing;
}

void RelationshipModel::addSubItem(const QString &content)
{
    // Repeats the row's own rule, so a call made after the row has gone, for instance once the
    // item got a parent, stores nothing.
    if (!m_scope || !showSubItemRow())
        return;
    // Stays null until a draft has been emptied. An error before that, such as in opening the
    // database, must not overwrite the sheet's untouched draft with the blank state in typed.
    TempItemNotifier *reset = nullptr;
    TempItemState typed;
    try {
        db::AppDatabase &database = *m_scope->read(appDatabaseProvider);
        const std::optional<QString> settingsZone = m_scope->read(settingsProvider).timezone;
        if (const TaskEditState *task = taskState()) {
            auto &draft = m_scope->notifier(tempTaskProvider)->plain();
            const Task &parent = task->draft();
            // Copied before the reset below, as this copy is what the catch block puts back.
            typed = draft.state();
            const TempItemState request = typed.copyWith([&](TempItemState &s) {
                // Text typed as "  Buy milk " is stored as "Buy milk". Fields not set in this
                // function keep what the sheet's draft held.
                s.content = content.trimmed();
                s.selectedDate = parent.date;
                s.selectedTime = std::nullopt;
                s.reminder = false;
                s.timezone = parent.timezone;
            });
            draft.reset();
            reset = &draft;
            // The parent's date is used both in the request and as the day argument, so the
            // sub-task lands on its parent's day; the parent's uuid ties the two together.
            TaskStore(database).addTask(request, settingsZone, parent.date, parent.uuid);
        } else if (const PlanModelDraftNotifier *plan = planState()) {
            auto &draft = m_scope->notifier(tempPlanProvider)->plain();
            typed = draft.state();
            // Refers to the local copy and not to the notifier's state, so the values read below
            // survive the reset on the next line.
            const TempItemState &request = typed;
            draft.reset();
            reset = &draft;
            db::QuickPlanForm form;
            form.desc = content.trimmed();
            form.timeTaken = request.timeTaken;
            form.time = request.selectedTime;
            form.reminder = false;
            form.category = plan->category();
            // The account and reason come from the sheet's draft, not from the parent plan; of
            // these fields only the category is inherited.
            form.progressId = idOrNone(request.progressId);
            form.pgReason = request.pgReason;
            form.enableSync = request.enableSync;
            db::PlanRepository::of(database).createPlan(form, plan->plan().uuid);
        }
    } catch (...) {
        // Nothing was stored: the typed draft comes back for the next sheet, and the failure is shown.
        if (reset)
            reset->setState(typed);
        // The draft is restored first, so it is already back when the message appears.
        fail(std::current_exception());
    }
}

} // namespace zmk
