/*
 * Loads one virtual task together with its plan, wraps the pair in an editor object and answers
 * the page's properties from that editor's state. Loading waits for three things that may come in
 * any order: QML has finished setting properties, a scope is attached and the id is not empty.
 * Once a task is found, the editor's existence stops further loads; until then the getters give
 * empty or zero values. Edits go into the editor's state, whose change signal comes back as
 * draftChanged, while saving, deleting and converting write through TaskStore.
 */
#include "ptask_details_model.h"

#include "database/dao.h"
#include "database/plan_repository.h"
#include "platform/errors.h"
#include "platform/screen_port.h"
#include "state/engine_scope.h"
#include "state/providers.h"
#include "task/action_failure.h"
#include "task/qml/start_time_state.h"
#include "task/qml/sub_task_list_model.h"
#include "task/store/task_store.h"
#include "task/task_providers.h"

#include <QQmlEngine>

namespace zmk {

PTaskEditModel::PTaskEditModel(PTask pTask, Plan plan, QObject *parent)
    : EntityEditModel(std::make_unique<PTaskEditState>(std::move(pTask), std::move(plan)), parent)
{}

db::AppDatabase &PTaskEditModel::database() const
{
    // attach() must have run before a save or delete. Both are coroutines, so this error is kept
    // in their task and reaches whoever awaits it.
    if (!m_scope)
        throw StateError(QStringLiteral("The task editor has no database"));
    return *m_scope->read(appDatabaseProvider);
}

QCoro::Task<void> PTaskEditModel::saveRecord()
{
    TaskStore store(database());
    saveTaskEdits(store, state());
    co_return;
}

QCoro::Task<void> PTaskEditModel::deleteRecord()
{
    if (!state().draft().uuid)
        throw StateError(QStringLiteral("PTask id cannot be null when updating"));
    TaskStore(database()).flagPTask(*state().draft().uuid);
    co_return;
}

PTaskDetailsModel::PTaskDetailsModel(QObject *parent) : QObject(parent) {}

PTaskDetailsModel::~PTaskDetailsModel()
{
    // Ends the subscription while this object is still whole: its callback holds a bare this,
    // writes m_subItemCount and emits a signal.
    m_children = {};
}

void PTaskDetailsModel::componentComplete()
{
    // Set before attach(), which loads only when this is true. If that load finds the task, the
    // load() at the end returns at its m_editor check.
    m_complete = true;
    if (!m_scope) {
        if (ProviderContainer *scope = engineScope(qmlEngine(this)))
            attach(*scope);
    }
    load();
}

void PTaskDetailsModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    if (m_complete)
        load();
}

void PTaskDetailsModel::setPTaskId(const QString &id)
{
    if (id == m_pTaskId)
        return;
    m_pTaskId = id;
    load();
}

QObject *PTaskDetailsModel::port() const
{
    return m_port.data();
}

void PTaskDetailsModel::setPort(QObject *port)
{
    // An object of another type casts to null and so clears the port; users of m_port test it
    // first.
    m_port = qobject_cast<ScreenPort *>(port);
    Q_EMIT portChanged();
}

void PTaskDetailsModel::load()
{
    if (!m_complete || !m_scope || m_editor || m_pTaskId.isEmpty())
        return;
    db::AppDatabase &database = *m_scope->read(appDatabaseProvider);
    std::optional<PTask> pTask;
    try {
        pTask = db::PotentialTaskDao(database).findPTask(Uuid::fromUrlText(m_pTaskId));
    } catch (const Error &) {
        // Not the text of an id: nothing is found.
    }
    std::optional<Plan> plan = pTask ? db::PlanRepository::of(database).findPlan(pTask->planPk) : std::nullopt;
    if (pTask && plan) {
        m_editor = new PTaskEditModel(*pTask, *plan, this);
        // The editor needs the scope before its record actions can reach the database.
        m_editor->attach(*m_scope);
        connect(m_editor, &EntityEditModel::editStateChanged, this, &PTaskDetailsModel::draftChanged);
        m_children = watchSubItemCount(*m_scope, true, *pTask->uuid, [this](int count) {
            if (count == m_subItemCount)
                return;
            m_subItemCount = count;
            Q_EMIT subItemCountChanged();
        });
    }
    // Also reached when the task or its plan is missing, so the page can tell "not found" (loaded
    // true, found false) from "not loaded yet".
    m_loaded = true;
    Q_EMIT loadedChanged();
    Q_EMIT draftChanged();
}

const PTaskEditState *PTaskDetailsModel::state() const
{
    // Null until a task is found, so the getters must test it before they read.
    return m_editor ? &m_editor->state() : nullptr;
}

QString PTaskDetailsModel::initialContent() const
{
    return state() ? state()->initial().content : QString();
}

QString PTaskDetailsModel::banner() const
{
    if (!state())
        return {};
    if (state()->draft().deleted)
        return QStringLiteral("cancelled");
    return state()->draft().abandoned ? QStringLiteral("abandoned") : QString();
}

bool PTaskDetailsModel::canConvert() const
{
    return state() && !state()->hasParent();
}

QString PTaskDetailsModel::content() const
{
    return state() ? state()->draft().content : QString();
}

QString PTaskDetailsModel::startTime() const
{
    return state() && state()->draft().startTime ? state()->draft().startTime->toIsoString() : QString();
}

double PTaskDetailsModel::durationSeconds() const
{
    if (!state())
        return 0;
    const std::optional<StyleModel> &style = state()->plan().model.style;
    // The count is divided by a million to give seconds: 5,400,000,000 becomes 5400, an hour and a
    // half.
    return style && style->timeTaken ? double(style->timeTaken->count()) / 1e6 : 0;
}

QString PTaskDetailsModel::day() const
{
    return state() ? state()->initial().whichDay.date().toText() : QString();
}

QString PTaskDetailsModel::uuid() const
{
    return state() && state()->initial().uuid ? state()->initial().uuid->toUrlText() : QString();
}

double PTaskDetailsModel::seq() const
{
    return state() ? double(state()->initial().seq) : 0;
}

QString PTaskDetailsModel::timezone() const
{
    return state() ? state()->initial().timezone.value_or(QString()) : QString();
}

QString PTaskDetailsModel::settingsZone() const
{
    return m_scope ? m_scope->read(settingsProvider).timezone.value_or(QString()) : QString();
}

void PTaskDetailsModel::setContent(const QString &text)
{
    if (m_editor)
        m_editor->state().setContent(text);
}

void PTaskDetailsModel::chooseStartTime(const QVariant &value)
{
    if (!m_editor)
        return;
    const DateTime &day = m_editor->state().draft().whichDay;
    // Only the hour and minute come from the value; zone and date come from the draft's day. 14:30
    // picked on another date becomes 14:30 on the task's day.
    m_editor->state().setStartTime(StartTimeState::hourAndMinuteOn(value, day.zone(), day.date()));
}

void PTaskDetailsModel::convert()
{
    if (!m_editor || !m_scope || !canConvert() || m_converting)
        return;
    // Raised before the signal and the write, so a second convert() started meanwhile returns at
    // the check above.
    m_converting = true;
    Q_EMIT convertingChanged();
    QPointer<PTaskDetailsModel> self(this);
    try {
        // Takes the draft, not the initial row, so unsaved edits go into the real task.
        TaskStore(*m_scope->read(appDatabaseProvider)).materializePTask(state()->draft(), state()->plan());
    } catch (...) {
        // The model may have been destroyed during the signal or the write, so no member is
        // touched before this check.
        if (!self)
            return;
        m_converting = false;
        Q_EMIT convertingChanged();
        if (m_port && m_port->isShown())
            m_port->showMessage(actionFailureMessage(std::current_exception()));
        return;
    }
    if (!self)
        return;
    m_converting = false;
    Q_EMIT convertingChanged();
    if (m_port && m_port->isShown())
        m_port->close(true);
}

} // namespace zmk
