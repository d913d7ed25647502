#pragma once

// The view model of the task edit page ("Edit Task", or "Copy Task" on a copy page; TaskEditPage.qml). It loads the
// stored task of its route's id into a TaskEditModel (the frame's editor), or takes the copy-mode one a "Copy"
// handed over, and answers what the page shows: which rows the full editor has, the reminder's problems, the
// time-taken buttons, the live number of sub-tasks, the task's active countdown (the reduced body and the bottom
// strip) and the "Sync duration to plan" action. Every change goes through the edit model's state; the frame saves.
//
// The countdown of a stored task is looked for once, on the loop turn after the page was made (only while the page
// is still there); "Start Countdown" makes a count-up (no time taken) or a countdown of the time taken, starts it
// and stores it in the countdown service. Without a countdown service both fail with its StateError: the lookup
// shows nothing, the button's failure is a message on the page's port.

#include "task/countdown/task_countdown.h"
#include "task/qml/task_edit_model.h"

#include "platform/reactive/async_value.h"
#include "platform/reactive/provider.h"
#include "plan/task_wrapper.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zmk {

class ScreenPort;

// Why a task will not remind, in the order the page tests them.
ZMK_ENUM(ReminderProblem, deleted, noDate, startPassed, completed)

// The reasons a task's reminder will not ring: only `deleted` for a deleted draft; for an open one `noDate` without
// a date, then `startPassed` when its date and start time, read in the task's zone (the settings' zone for a task
// without one), lie before `now`; only `completed` for a done one.
QList<ReminderProblem> reminderProblems(const Task &draft, const std::optional<QString> &settingsZone,
                                        const DateTime &now);

// The timer "Start Countdown" starts for the draft (it has a uuid): a count-up named `countUpName` when it has no
// time taken (or less than a microsecond); else a countdown of the time taken named `countdownName`, whose detail
// is the content, a space, the time taken in compact form, a space and `finishedText`, counting up from the whole
// target when the task is done. Not started yet (unused).
CountdownPtr countdownForTask(const Task &draft, const QString &countUpName, const QString &countdownName,
                              const QString &finishedText);

class TaskEditPageModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The stored task to edit (its id as URL text); ignored when an edit state is given.
    Q_PROPERTY(QString taskId READ taskId WRITE setTaskId NOTIFY loadedChanged)
    // The copy-mode edit state of a copy page (not owned).
    Q_PROPERTY(zmk::TaskEditModel *editState READ editState WRITE setEditState NOTIFY loadedChanged)
    // The page's screen port: the messages of the countdown and of the duration sync.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The editor of the frame; null until loaded.
    Q_PROPERTY(zmk::TaskEditModel *editor READ editor NOTIFY loadedChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool found READ found NOTIFY loadedChanged)
    // The content field's starting text (the field keeps what is typed).
    Q_PROPERTY(QString initialContent READ initialContent NOTIFY loadedChanged)

    Q_PROPERTY(bool copyMode READ copyMode NOTIFY draftChanged)
    Q_PROPERTY(QString content READ content NOTIFY draftChanged)
    Q_PROPERTY(bool done READ done NOTIFY draftChanged)
    Q_PROPERTY(bool hasParent READ hasParent NOTIFY draftChanged)
    Q_PROPERTY(bool hasUuid READ hasUuid NOTIFY draftChanged)
    // The task's id as URL text; empty without one (a copy).
    Q_PROPERTY(QString uuid READ uuid NOTIFY draftChanged)
    Q_PROPERTY(bool reminder READ reminder NOTIFY draftChanged)
    // The reasons the reminder will not ring, in the UI language; the box shows only with a start time, a reminder
    // and no parent.
    Q_PROPERTY(QStringList reminderProblems READ reminderProblemTexts NOTIFY draftChanged)
    Q_PROPERTY(bool showReminderProblems READ showReminderProblems NOTIFY draftChanged)
    // Date-time texts (DateTime::toIsoString); empty for none.
    Q_PROPERTY(QString startTime READ startTime NOTIFY draftChanged)
    // "YYYY-MM-DD"; empty for none.
    Q_PROPERTY(QString date READ date NOTIFY draftChanged)
    Q_PROPERTY(double timeTakenSeconds READ timeTakenSeconds NOTIFY draftChanged)
    // "Completed at": shown for a done task with a completion time, as formatDateTime text.
    Q_PROPERTY(bool showCompletedAt READ showCompletedAt NOTIFY draftChanged)
    Q_PROPERTY(QString completedAtText READ completedAtText NOTIFY draftChanged)
    Q_PROPERTY(int completedHour READ completedHour NOTIFY draftChanged)
    Q_PROPERTY(int completedMinute READ completedMinute NOTIFY draftChanged)
    // The time-taken buttons.
    Q_PROPERTY(bool canClearTimeTaken READ canClearTimeTaken NOTIFY draftChanged)
    Q_PROPERTY(bool canStartCountdown READ canStartCountdown NOTIFY draftChanged)
    Q_PROPERTY(bool canSyncDuration READ canSyncDuration NOTIFY draftChanged)
    // The sub-tasks' list: the draft's number, date and zone.
    Q_PROPERTY(double seq READ seq NOTIFY draftChanged)
    Q_PROPERTY(QString timezone READ timezone NOTIFY draftChanged)
    // The task's live number of stored, undeleted sub-tasks (the relationship section offers a parent only at 0).
    Q_PROPERTY(int childCount READ childCount NOTIFY childCountChanged)
    // The settings' zone (the start-time tile reads "now" there).
    Q_PROPERTY(QString settingsZone READ settingsZone NOTIFY loadedChanged)

    // A countdown is active on the page: the reduced body, the strip or the compact panel, no action row.
    Q_PROPERTY(bool countdownActive READ countdownActive NOTIFY countdownChanged)
    // While a countdown is active: the full editor with the compact panel at the bottom.
    Q_PROPERTY(bool editorExpanded READ editorExpanded WRITE setEditorExpanded NOTIFY countdownChanged)
    // The time taken was just copied into the plan.
    Q_PROPERTY(bool durationSynced READ durationSynced NOTIFY draftChanged)

public:
    explicit TaskEditPageModel(QObject *parent = nullptr);
    ~TaskEditPageModel() override;

    void classBegin() override {}
    void componentComplete() override;
    // The scope whose database, settings and sub-task list the page reads (QML: the engine's).
    void attach(ProviderContainer &scope);

    QString taskId() const { return m_taskId; }
    void setTaskId(const QString &id);
    TaskEditModel *editState() const { return m_given; }
    void setEditState(TaskEditModel *state);
    QObject *port() const;
    void setPort(QObject *port);
    TaskEditModel *editor() const { return m_editor.data(); }
    bool loaded() const { return m_loaded; }
    bool found() const { return m_editor != nullptr; }
    QString initialContent() const;

    bool copyMode() const;
    QString content() const;
    bool done() const;
    bool hasParent() const;
    bool hasUuid() const;
    QString uuid() const;
    bool reminder() const;
    QStringList reminderProblemTexts() const;
    bool showReminderProblems() const;
    QString startTime() const;
    QString date() const;
    double timeTakenSeconds() const;
    bool showCompletedAt() const;
    QString completedAtText() const;
    int completedHour() const;
    int completedMinute() const;
    bool canClearTimeTaken() const;
    bool canStartCountdown() const { return hasUuid(); }
    bool canSyncDuration() const;
    double seq() const;
    QString timezone() const;
    int childCount() const { return m_childCount; }
    QString settingsZone() const;
    bool countdownActive() const { return m_countdown != nullptr; }
    bool editorExpanded() const { return m_editorExpanded; }
    void setEditorExpanded(bool expanded);
    bool durationSynced() const { return m_durationSynced; }

    // The rows' changes.
    Q_INVOKABLE void setContent(const QString &text);
    // "Completed": the flag, and the completion time now or none.
    Q_INVOKABLE void setDone(bool done);
    Q_INVOKABLE void setReminder(bool reminder);
    // The start-time tile's value (a date-time text, empty or null to clear): its hour and minute on the current
    // start time's day (1 January of year 0 without one), 0 seconds.
    Q_INVOKABLE void chooseStartTime(const QVariant &value);
    // The duration tile's value in seconds; the sync flag drops.
    Q_INVOKABLE void setTimeTakenSeconds(double seconds);
    Q_INVOKABLE void clearTimeTaken();
    // The date tile's value ("YYYY-MM-DD", or "" to clear); a chosen date moves the start time to it, keeping its
    // hour and minute.
    Q_INVOKABLE void pickDate(const QString &date);
    // The completion time picker's hour and minute, on the completion time's day.
    Q_INVOKABLE void pickCompletedTime(int hour, int minute);
    Q_INVOKABLE void startCountdown();
    // The countdown panel is finished with the countdown.
    Q_INVOKABLE void dropCountdown();
    Q_INVOKABLE void syncDuration();

    // The active countdown (tests).
    CountdownPtr countdown() const { return m_countdown; }
    // The countdown look-up of the page's start (run on the loop turn after componentComplete).
    void lookUpCountdown();

Q_SIGNALS:
    void loadedChanged();
    void portChanged();
    void draftChanged();
    void childCountChanged();
    void countdownChanged();

private:
    void load();
    void use(TaskEditModel *editor);
    void watchChildren();
    TaskEditState *state() const;
    Zone dateZone() const;
    ScreenPort *screenPort() const;
    void showMessage(const QString &text) const;

    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    QString m_taskId;
    QPointer<TaskEditModel> m_given;
    // The given edit state of a copy page can go before the page does.
    QPointer<TaskEditModel> m_editor;
    TaskEditModel *m_owned = nullptr;
    int m_draftListener = 0;
    bool m_loaded = false;
    bool m_complete = false;
    int m_childCount = 0;
    ProviderSubscription<AsyncValue<QList<TaskWrapper>>> m_children;
    CountdownPtr m_countdown;
    bool m_editorExpanded = false;
    bool m_durationSynced = false;
};

} // namespace zmk
