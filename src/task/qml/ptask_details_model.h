#pragma once

// The view model of a virtual task's page ("Task Details", PTaskDetailsPage.qml): it loads the plan's proposal of its
// route's id with its plan into a PTaskEditModel (the frame's editor) and answers what the page shows: the banner of
// a cancelled or abandoned task, whether "Convert to real task" is offered (no parent), the content, the start time
// on the task's own day, the plan's duration and the day (both read-only) and the live number of sub-items.
//
// The frame's actions: "Save" writes the edited row (saveTaskEdits, marking it changed), "Delete Task" cancels it
// (TaskStore::flagPTask); it has no "Copy" (the store refuses a virtual task's draft) and no "Del Forever", so a
// cancelled task shows "Has been deleted.". "Convert to real task" stores the task and its virtual sub-tasks as real
// tasks first and closes the page with true only when that succeeded; a failure keeps the page with its message.

#include "platform/reactive/async_value.h"
#include "platform/reactive/provider.h"
#include "plan/task_wrapper.h"
#include "task/task_edit_state.h"
#include "ui/controls/entity_edit_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// A virtual task's edit state with the frame's record actions over the scope's database.
class PTaskEditModel : public EntityEditModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A virtual task's edit state is made by the page that loads it")

public:
    PTaskEditModel(PTask pTask, Plan plan, QObject *parent = nullptr);

    PTaskEditState &state() { return static_cast<PTaskEditState &>(editState()); }
    const PTaskEditState &state() const { return static_cast<const PTaskEditState &>(editState()); }
    void attach(ProviderContainer &scope) { m_scope = &scope; }

    QCoro::Task<void> saveRecord() override;
    QCoro::Task<void> deleteRecord() override;

private:
    db::AppDatabase &database() const;

    ProviderContainer *m_scope = nullptr;
};

class PTaskDetailsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The virtual task to show (its id as URL text).
    Q_PROPERTY(QString pTaskId READ pTaskId WRITE setPTaskId NOTIFY loadedChanged)
    // The page's screen port: closing after the conversion, and its failure.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(zmk::PTaskEditModel *editor READ editor NOTIFY loadedChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool found READ found NOTIFY loadedChanged)
    Q_PROPERTY(QString initialContent READ initialContent NOTIFY loadedChanged)
    // "cancelled" (deleted, also when abandoned too), "abandoned", or "" for none.
    Q_PROPERTY(QString banner READ banner NOTIFY draftChanged)
    // "Convert to real task" is offered: the task has no parent.
    Q_PROPERTY(bool canConvert READ canConvert NOTIFY draftChanged)
    Q_PROPERTY(QString content READ content NOTIFY draftChanged)
    // A date-time text; empty for none.
    Q_PROPERTY(QString startTime READ startTime NOTIFY draftChanged)
    // The plan's planned duration (0 without one).
    Q_PROPERTY(double durationSeconds READ durationSeconds NOTIFY loadedChanged)
    // The task's day, "YYYY-MM-DD".
    Q_PROPERTY(QString day READ day NOTIFY loadedChanged)
    // The virtual task as loaded: its uuid, number and zone, for the sub-task list.
    Q_PROPERTY(QString uuid READ uuid NOTIFY loadedChanged)
    Q_PROPERTY(double seq READ seq NOTIFY loadedChanged)
    Q_PROPERTY(QString timezone READ timezone NOTIFY loadedChanged)
    // The live number of its sub-items (undeleted, not abandoned).
    Q_PROPERTY(int subItemCount READ subItemCount NOTIFY subItemCountChanged)
    Q_PROPERTY(QString settingsZone READ settingsZone NOTIFY loadedChanged)
    // The conversion runs.
    Q_PROPERTY(bool converting READ converting NOTIFY convertingChanged)

public:
    explicit PTaskDetailsModel(QObject *parent = nullptr);
    ~PTaskDetailsModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    QString pTaskId() const { return m_pTaskId; }
    void setPTaskId(const QString &id);
    QObject *port() const;
    void setPort(QObject *port);
    PTaskEditModel *editor() const { return m_editor; }
    bool loaded() const { return m_loaded; }
    bool found() const { return m_editor != nullptr; }
    QString initialContent() const;
    QString banner() const;
    bool canConvert() const;
    QString content() const;
    QString startTime() const;
    double durationSeconds() const;
    QString day() const;
    QString uuid() const;
    double seq() const;
    QString timezone() const;
    int subItemCount() const { return m_subItemCount; }
    QString settingsZone() const;
    bool converting() const { return m_converting; }

    Q_INVOKABLE void setContent(const QString &text);
    // The start-time tile's value (a date-time text; empty or null clears): its hour and minute on the task's day.
    Q_INVOKABLE void chooseStartTime(const QVariant &value);
    // "Convert to real task".
    Q_INVOKABLE void convert();

Q_SIGNALS:
    void loadedChanged();
    void portChanged();
    void draftChanged();
    void subItemCountChanged();
    void convertingChanged();

private:
    void load();
    const PTaskEditState *state() const;

    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    QString m_pTaskId;
    PTaskEditModel *m_editor = nullptr;
    bool m_loaded = false;
    bool m_complete = false;
    bool m_converting = false;
    int m_subItemCount = 0;
    ProviderSubscription<AsyncValue<QList<TaskWrapper>>> m_children;
};

} // namespace zmk
