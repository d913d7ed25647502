/*
 * Backs the task edit page: it finds or receives the editor, exposes the draft's fields to QML and
 * turns the page's picks into draft changes. Nothing is loaded until both the component is
 * complete and a scope is attached; load() then hands an editor to use(), which moves the draft
 * listener and the child count over to it. Getters read the live draft through state() and fall
 * back to empty values while there is none. The countdown and the duration sync live beside the
 * draft, with their own members and signals.
 */
#include "task_edit_page_model.h"

#include "database/app_database.h"
#include "database/day_repositories.h"
#include "model/duration.h"
#include "plan/day_time.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/screen_port.h"
#include "state/engine_scope.h"
#include "state/providers.h"
#include "task/action_failure.h"
#include "task/countdown/countdown_service.h"
#include "task/qml/start_time_state.h"
#include "task/qml/sub_task_list_model.h"
#include "task/task_providers.h"
#include "ui/controls/details_rows.h"

#include <QQmlEngine>
#include <QTimer>

namespace zmk {

namespace {

constexpr qint64 microsPerMinute = 60LL * 1000 * 1000;

std::optional<Duration> timeTakenOf(const Task &task)
{
    return task.style ? task.style->timeTaken : std::nullopt;
}

QString problemText(ReminderProblem problem)
{
    switch (problem) {
    case ReminderProblem::deleted:
        return TaskEditPageModel::tr("Task is already deleted");
    case ReminderProblem::noDate:
        return TaskEditPageModel::tr("No date set");
    case ReminderProblem::startPassed:
        return TaskEditPageModel::tr("Start time has passed");
    case ReminderProblem::completed:
        return TaskEditPageModel::tr("Task is already completed");
    }
    return {};
}

} // namespace

// Deleted and completed each stand alone, since the date and start time no longer matter then.
// Otherwise a missing date and a passed start are checked, and they exclude each other because the
// second needs a date.
QList<ReminderProblem> reminderProblems(const Task &draft, const std::optional<QString> &settingsZone,
                                        const DateTime &now)
{
    if (draft.deleted)
        return {ReminderProblem::deleted};
    if (draft.done)
        return {ReminderProblem::completed};
    QList<ReminderProblem> problems;
    if (!draft.date)
        problems << ReminderProblem::noDate;
    if (draft.date && draft.startTime) {
        const Zone zone = zoneFromName(draft.timezone ? draft.timezone : settingsZone);
        // The day comes from the date and only the time of day from startTime, whose own date may
        // be unrelated. With date 2024-05-10 and start 09:30 the moment is 09:30 that day in the
        // task's zone, or in the settings' zone when the task names none.
        const DateTime start = DateTime::fromCivil(zone, draft.date->date(), draft.startTime->microsOfDay());
        if (start.isBefore(now))
            problems << ReminderProblem::startPassed;
    }
    return problems;
}

CountdownPtr countdownForTask(const Task &draft, const QString &countUpName, const QString &countdownName,
                              const QString &finishedText)
{
    if (!draft.uuid)
        throw StateError(QStringLiteral("The task has no id"));
    const std::optional<Duration> taken = timeTakenOf(draft);
    // Duration(1) is one microsecond, so a missing, zero or negative time counts up without a
    // target.
    if (!taken || *taken < Duration(1))
        return TaskCountdown::countUp(*draft.uuid, countUpName);
    CountdownValues values;
    values.taskUuid = *draft.uuid;
    values.name = countdownName;
    // For a task "Read" of 90 minutes this gives "Read 1h30m" followed by the finished text.
    values.detail = draft.content + QLatin1Char(' ') + formatDurationCompact(*taken) + QLatin1Char(' ') + finishedText;
    values.targetDuration = *taken;
    values.isInitPositive = draft.done;
    values.shouldAutoContinue = true;
    return TaskCountdown::create(values);
}

TaskEditPageModel::TaskEditPageModel(QObject *parent) : QObject(parent) {}

TaskEditPageModel::~TaskEditPageModel()
{
    // The child listener and the draft listener both lead back to this page, and an editor given
    // from outside may live longer than it, so both are let go here.
    m_children = {};
    if (m_editor && m_draftListener)
        m_editor->editState().removeChangeListener(m_draftListener);
}

void TaskEditPageModel::componentComplete()
{
    // Set before load() can run, which does nothing until then. QML may assign taskId and
    // editState in either order, and only now is it settled which of them the page has.
    m_complete = true;
    if (!m_scope) {
        if (ProviderContainer *scope = engineScope(qmlEngine(this)))
            attach(*scope);
    }
    load();
    // After the first frame: the countdown the task already has.
    QTimer::singleShot(0, this, [this] { lookUpCountdown(); });
}

void TaskEditPageModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    if (m_complete)
        load();
}

void TaskEditPageModel::setTaskId(const QString &id)
{
    if (id == m_taskId)
        return;
    m_taskId = id;
    load();
}

void TaskEditPageModel::setEditState(TaskEditModel *state)
{
    if (state == m_given)
        return;
    m_given = state;
    load();
}

QObject *TaskEditPageModel::port() const
{
    return m_port.data();
}

void TaskEditPageModel::setPort(QObject *port)
{
    m_port = qobject_cast<ScreenPort *>(port);
    Q_EMIT portChanged();
}

ScreenPort *TaskEditPageModel::screenPort() const
{
    return m_port.data();
}

void TaskEditPageModel::showMessage(const QString &text) const
{
    // Actions may finish after the page was left; their message is then dropped rather than shown
    // on another screen.
    if (ScreenPort *port = screenPort(); port && port->isShown())
        port->showMessage(text);
}

void TaskEditPageModel::load()
{
    if (!m_complete || !m_scope)
        return;
    // A given editor wins over the task id, so edits or a copy already in progress are not
    // replaced by the stored row.
    if (m_given) {
        m_given->attach(*m_scope);
        use(m_given);
    } else if (!m_taskId.isEmpty() && !m_owned) {
        std::optional<Task> task;
        try {
            task = db::TaskRepository::of(*m_scope->read(appDatabaseProvider))
                       .findByUuidWithSeq(Uuid::fromUrlText(m_taskId));
        } catch (const Error &) {
            // Not the text of an id: nothing is found.
        }
        if (task) {
            m_owned = new TaskEditModel(*task, false, this);
            m_owned->attach(*m_scope);
            use(m_owned);
        }
    }
    // Set even when no task was found, so that the page can tell "not found" (loaded without a
    // state) from "still loading".
    m_loaded = true;
    Q_EMIT loadedChanged();
    Q_EMIT draftChanged();
}

void TaskEditPageModel::use(TaskEditModel *editor)
{
    // load() can run several times for the same editor; returning here avoids a second draft
    // listener.
    if (m_editor == editor)
        return;
    // The listener's handle belongs to the old editor's state, so it must be removed before
    // m_editor points to the new one.
    if (m_editor && m_draftListener)
        m_editor->editState().removeChangeListener(m_draftListener);
    m_editor = editor;
    QPointer<TaskEditPageModel> self(this);
    m_draftListener = m_editor->editState().addChangeListener([self] {
        if (self)
            Q_EMIT self->draftChanged();
    });
    watchChildren();
}

void TaskEditPageModel::watchChildren()
{
    m_children = {};
    const std::optional<Uuid> &id = state() ? state()->draft().uuid : std::nullopt;
    // A copy is not stored yet and has no children of its own, so its count is 0, as it is for a
    // draft without an id.
    if (!m_scope || !id || copyMode()) {
        m_childCount = 0;
        Q_EMIT childCountChanged();
        return;
    }
    m_children = watchSubItemCount(*m_scope, false, *id, [this](int count) {
        // The subscription tells every change of the list; a reorder or an edited child leaves the
        // number equal and needs no signal.
        if (count == m_childCount)
            return;
        m_childCount = count;
        Q_EMIT childCountChanged();
    });
}

TaskEditState *TaskEditPageModel::state() const
{
    // Null until an editor is in use, so every reader has to test it before touching the draft.
    return m_editor ? &m_editor->state() : nullptr;
}

QString TaskEditPageModel::initialContent() const
{
    return state() ? state()->draft().content : QString();
}

bool TaskEditPageModel::copyMode() const
{
    return state() && state()->isCopyMode();
}

QString TaskEditPageModel::content() const
{
    return state() ? state()->draft().content : QString();
}

bool TaskEditPageModel::done() const
{
    return state() && state()->draft().done;
}

bool TaskEditPageModel::hasParent() const
{
    return state() && state()->draft().link.hasParent();
}

bool TaskEditPageModel::hasUuid() const
{
    return state() && state()->draft().uuid.has_value();
}

QString TaskEditPageModel::uuid() const
{
    return hasUuid() ? state()->draft().uuid->toUrlText() : QString();
}

bool TaskEditPageModel::reminder() const
{
    // The stored flag, not whether one is stored: a style may hold the reminder as false.
    return state() && state()->draft().style && state()->draft().style->reminder.value_or(false);
}

QString TaskEditPageModel::settingsZone() const
{
    return m_scope ? m_scope->read(settingsProvider).timezone.value_or(QString()) : QString();
}

QStringList TaskEditPageModel::reminderProblemTexts() const
{
    if (!state())
        return {};
    const std::optional<QString> zone = m_scope ? m_scope->read(settingsProvider).timezone : std::nullopt;
    QStringList texts;
    for (const ReminderProblem problem :
         reminderProblems(state()->draft(), zone, DateTime::fromEpochMicros(appClock().nowMicros(), Zone::local())))
        texts << problemText(problem);
    return texts;
}

bool TaskEditPageModel::showReminderProblems() const
{
    // The missing-date problem is also shown only when a start time is set, because the start time
    // is required here first.
    return state() && !hasParent() && state()->draft().startTime && reminder() && !reminderProblemTexts().isEmpty();
}

QString TaskEditPageModel::startTime() const
{
    return state() && state()->draft().startTime ? state()->draft().startTime->toIsoString() : QString();
}

QString TaskEditPageModel::date() const
{
    return state() && state()->draft().date ? state()->draft().date->date().toText() : QString();
}

double TaskEditPageModel::timeTakenSeconds() const
{
    const std::optional<Duration> taken = state() ? timeTakenOf(state()->draft()) : std::nullopt;
    // Microseconds to seconds: 5,400,000,000 gives 5400, an hour and a half.
    return taken ? double(taken->count()) / 1e6 : 0;
}

bool TaskEditPageModel::showCompletedAt() const
{
    // The completion getters below and pickCompletedTime() dereference completedAt on the strength
    // of this test, so it has to keep checking that the time exists.
    return state() && state()->draft().done && state()->draft().completedAt;
}

QString TaskEditPageModel::completedAtText() const
{
    return showCompletedAt() ? formatDateTime(*state()->draft().completedAt) : QString();
}

int TaskEditPageModel::completedHour() const
{
    return showCompletedAt() ? state()->draft().completedAt->hour() : 0;
}

int TaskEditPageModel::completedMinute() const
{
    return showCompletedAt() ? state()->draft().completedAt->minute() : 0;
}

bool TaskEditPageModel::canClearTimeTaken() const
{
    const std::optional<Duration> taken = state() ? timeTakenOf(state()->draft()) : std::nullopt;
    return taken && *taken > Duration(0);
}

bool TaskEditPageModel::canSyncDuration() const
{
    if (!state() || m_durationSynced || copyMode() || !state()->draft().planPk)
        return false;
    // Compared with the draft as first loaded: 30 minutes changed to 45 offers the sync, and
    // setting it back to 30 withdraws it.
    return timeTakenOf(state()->draft()) != timeTakenOf(state()->initial());
}

double TaskEditPageModel::seq() const
{
    return state() ? double(state()->draft().seq) : 0;
}

QString TaskEditPageModel::timezone() const
{
    return state() ? state()->draft().timezone.value_or(QString()) : QString();
}

void TaskEditPageModel::setEditorExpanded(bool expanded)
{
    if (expanded == m_editorExpanded)
        return;
    m_editorExpanded = expanded;
    Q_EMIT countdownChanged();
}

// Needs a loaded state, which it does not test; pickDate() does so before calling. The existing
// date's zone comes first, so picking another day does not move the task to another zone.
Zone TaskEditPageModel::dateZone() const
{
    const Task &draft = state()->draft();
    if (draft.date)
        return draft.date->zone();
    return zoneFromName(draft.timezone);
}

void TaskEditPageModel::setContent(const QString &text)
{
    if (state())
        state()->setContent(text);
}

void TaskEditPageModel::setDone(bool done)
{
    if (!state())
        return;
    // The flag and the completion time are changed together: done takes the present moment, and
    // undoing it clears the time.
    state()->setDone(done);
    state()->setCompletedAt(done ? std::optional<DateTime>(DateTime::fromEpochMicros(appClock().nowMicros(),
                                                                                     Zone::local()))
                                 : std::nullopt);
}

void TaskEditPageModel::setReminder(bool reminder)
{
    if (state())
        state()->setReminder(reminder);
}

void TaskEditPageModel::chooseStartTime(const QVariant &value)
{
    if (!state())
        return;
    const std::optional<DateTime> &current = state()->draft().startTime;
    // Keeps the zone and date of the present start time and changes only the hour and minute. A
    // first start time gets the date 0000-01-01, as its day is not what counts: the reminder check
    // combines the time of day with the task's own date. A null or empty value clears the start
    // time.
    state()->setStartTime(StartTimeState::hourAndMinuteOn(value, current ? current->zone() : Zone::local(),
                                                          current ? current->date() : CivilDate{0, 1, 1}));
}

void TaskEditPageModel::setTimeTakenSeconds(double seconds)
{
    if (!state())
        return;
    state()->setTimeTaken(Duration(qint64(seconds * 1e6)));
    // A changed duration may be synced again. The flag is not part of the draft, so the signal
    // below is sent after it is lowered and QML rereads canSyncDuration with the new state.
    m_durationSynced = false;
    Q_EMIT draftChanged();
}

void TaskEditPageModel::clearTimeTaken()
{
    if (!state())
        return;
    state()->setTimeTaken(std::nullopt);
    m_durationSynced = false;
    Q_EMIT draftChanged();
}

void TaskEditPageModel::pickDate(const QString &date)
{
    // The date of a task with a parent cannot be picked here.
    if (!state() || hasParent())
        return;
    const std::optional<CivilDate> day = date.isEmpty() ? std::nullopt : CivilDate::fromText(date);
    // An empty text and one that is not a date both clear the date; the start time is left as it
    // was.
    if (!day) {
        state()->setDate(std::nullopt);
        return;
    }
    state()->setDate(DateTime::fromCivil(dateZone(), *day));
    // The start time follows to the new day in its own zone, at whole minutes: 09:30:45 becomes
    // 09:30:00. It is held as a copy because the setter writes to the field it was read from.
    if (const std::optional<DateTime> start = state()->draft().startTime)
        state()->setStartTime(DateTime::fromCivil(start->zone(), *day,
                                                  (start->hour() * 60LL + start->minute()) * microsPerMinute));
}

void TaskEditPageModel::pickCompletedTime(int hour, int minute)
{
    if (!showCompletedAt())
        return;
    const DateTime completed = *state()->draft().completedAt;
    // Only the time of day changes, on the same date and in the same zone: 14:05 is 845 minutes,
    // or 50,700,000,000 microseconds.
    state()->setCompletedAt(
        DateTime::fromCivil(completed.zone(), completed.date(), (hour * 60LL + minute) * microsPerMinute));
}

void TaskEditPageModel::lookUpCountdown()
{
    // A countdown already held is kept, so one started before this delayed call is not overwritten
    // by the lookup.
    if (!state() || copyMode() || !state()->draft().uuid || m_countdown)
        return;
    if (ScreenPort *port = screenPort(); port && !port->isShown())
        return;
    CountdownService *service = CountdownService::tryInstance();
    if (!service)
        return;
    CountdownPtr record = service->getCountdown(*state()->draft().uuid);
    // An ended record can still be found under the task's id; only an active one is taken up by
    // the page.
    if (!record || !record->isActive())
        return;
    m_countdown = std::move(record);
    Q_EMIT countdownChanged();
}

void TaskEditPageModel::startCountdown()
{
    if (!state() || !state()->draft().uuid)
        return;
    try {
        const Task &draft = state()->draft();
        CountdownPtr record = countdownForTask(draft, tr("%1 Timing Finished").arg(draft.content),
                                               tr("%1 Countdown Finished").arg(draft.content),
                                               tr("Countdown Finished"));
        // The order matters: the record is started, then saved, and only then becomes the page's
        // countdown. If any step throws, m_countdown keeps its former value and the user gets the
        // message instead.
        record->start();
        CountdownService::instance().saveCountdown(record);
        m_countdown = std::move(record);
        m_editorExpanded = false;
        Q_EMIT countdownChanged();
    } catch (...) {
        showMessage(actionFailureMessage(std::current_exception()));
    }
}

void TaskEditPageModel::dropCountdown()
{
    if (!m_countdown)
        return;
    // Lets go of the page's reference only; the service is not called, so stopping or deleting the
    // record is not done here.
    m_countdown.reset();
    m_editorExpanded = false;
    Q_EMIT countdownChanged();
}

void TaskEditPageModel::syncDuration()
{
    if (!state() || !m_scope || !state()->draft().planPk)
        return;
    try {
        syncDurationToPlan(*m_scope->read(appDatabaseProvider), state()->draft());
    } catch (...) {
        showMessage(tr("Failed to sync duration to plan"));
        // Leaving before the flag is set keeps the sync on offer, so the user can try again.
        return;
    }
    // The plan is already written at this point; a page no longer shown just skips the flag and
    // the message.
    if (ScreenPort *port = screenPort(); port && !port->isShown())
        return;
    // Raised before draftChanged so that canSyncDuration already answers false when QML rereads
    // it.
    m_durationSynced = true;
    Q_EMIT draftChanged();
    showMessage(tr("Duration synced to plan"));
}

} // namespace zmk
