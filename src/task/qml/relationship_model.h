#pragma once

#include "model/progress.h"
#include "platform/screen_port.h"
#include "platform/stream.h"
#include "task/task_edit_state.h"
#include "ui/controls/entity_edit_model.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class PlanModelDraftNotifier;
class ProviderContainer;

// The view model of the editors' "Relationship" section (`RelationshipSection.qml`) over an editor's edit state: a
// stored task (TaskEditState), a plan's virtual task (PTaskEditState) or a plan (its draft holder). It gives the
// section's rows and runs their actions: the plan row (open the plan, or make one from the task: "Create Plan"),
// "View Related Tasks" and, on a long press, "Create Task for Today" (plans), the progress account with its reason,
// and the new sub-item. The link edits change only the edit state; the actions that store something (a plan from
// the task, a task for today, a sub-item) store it at once and open what they made through the page's port. A
// failure is told as a message on the port (actionFailureMessage); nothing is opened then.
class RelationshipModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The editor whose edit state the section edits.
    Q_PROPERTY(zmk::EntityEditModel *editor READ editor WRITE setEditor NOTIFY editorChanged)
    // The page's screen port: questions, messages and the pages the actions open.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The item's sub-items as the editor counts them: with any, the item takes no parent.
    Q_PROPERTY(int subItemCount READ subItemCount WRITE setSubItemCount NOTIFY changed)

    // "task", "ptask", "plan"; empty without an editor of these kinds.
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    // The one-line summary under the section's title; empty without one.
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // The plan row (task kinds): the item came from a plan (a forward arrow), else the offer to make one.
    Q_PROPERTY(bool showPlanRow READ showPlanRow NOTIFY changed)
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY changed)
    // "View Related Tasks" (plans).
    Q_PROPERTY(bool showRelatedTasksRow READ showRelatedTasksRow NOTIFY changed)
    // The live progress accounts by name, the item's (-1 for none or one not listed), and whether it can be chosen.
    Q_PROPERTY(QStringList accountNames READ accountNames NOTIFY changed)
    Q_PROPERTY(int accountIndex READ accountIndex NOTIFY changed)
    Q_PROPERTY(bool accountReadOnly READ accountReadOnly NOTIFY changed)
    // The reason button beside an account (plans and tasks): "planned", "proposed" or "" for none.
    Q_PROPERTY(bool showReason READ showReason NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    // The parent row: only without sub-items, never for a virtual task.
    Q_PROPERTY(bool showParentRow READ showParentRow NOTIFY changed)
    // The add-sub-item row: a plan or a stored task, with an id and without a parent.
    Q_PROPERTY(bool showSubItemRow READ showSubItemRow NOTIFY changed)
    // The day of a new sub-task ("YYYY-MM-DD", the task's own), empty when undated.
    Q_PROPERTY(QString subItemDate READ subItemDate NOTIFY changed)
    // An action is running (its question open or its writes going on).
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit RelationshipModel(QObject *parent = nullptr);
    ~RelationshipModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    EntityEditModel *editor() const { return m_editor; }
    void setEditor(EntityEditModel *editor);
    QObject *port() const { return m_port; }
    // A ScreenPort.
    void setPort(QObject *port);
    int subItemCount() const { return m_subItemCount; }
    void setSubItemCount(int count);

    QString kind() const;
    QString summary() const;
    bool showPlanRow() const;
    bool hasPlan() const;
    bool showRelatedTasksRow() const;
    QStringList accountNames() const;
    int accountIndex() const;
    bool accountReadOnly() const;
    bool showReason() const;
    QString reason() const;
    bool showParentRow() const;
    bool showSubItemRow() const;
    QString subItemDate() const;
    bool busy() const { return m_busy; }

    // A tap on the plan row: the plan's editor, or (a task of no plan) "Create Plan".
    Q_INVOKABLE void openPlan();
    // A tap on "View Related Tasks": the search page with the plan as its query's plan.
    Q_INVOKABLE void viewRelatedTasks();
    // A long press on "View Related Tasks": "Create Task for Today".
    Q_INVOKABLE void createTaskForToday();
    // An index of `accountNames`, -1 for none.
    Q_INVOKABLE void chooseAccount(int index);
    // "planned" or "proposed".
    Q_INVOKABLE void setReason(const QString &reason);
    // The new item sheet's "Add" for a sub-item: its text and the sheet's draft (a task's under the task, on its day,
    // with its zone, no start time and no reminder; a plan's under the plan, in its category). When the store fails
    // the draft is put back as it was, for the next sheet, and the failure is shown on the port.
    Q_INVOKABLE void addSubItem(const QString &content);

Q_SIGNALS:
    void editorChanged();
    void portChanged();
    void changed();
    void busyChanged();

private:
    TaskEditState *taskState() const;
    PTaskEditState *pTaskState() const;
    PlanModelDraftNotifier *planState() const;
    std::optional<Uuid> progressId() const;
    bool itemHasParent() const;
    void loadAccounts();
    void setBusy(bool busy);
    // Tells the failure on the port.
    void fail(const std::exception_ptr &error);

    // Asks `question` on the port and, on a yes while the page is shown, runs `store` and gives what it made; a
    // failure is told on the port.
    QCoro::Task<std::optional<Uuid>> confirmThenStore(ConfirmQuestion question,
                                                      std::function<std::optional<Uuid>()> store);
    QCoro::Task<void> runCreatePlan();
    QCoro::Task<void> runCreateTaskForToday();
    QCoro::Task<void> open(QString location);

    QPointer<EntityEditModel> m_editor;
    QPointer<ScreenPort> m_port;
    ProviderContainer *m_scope = nullptr;
    int m_subItemCount = 0;
    bool m_busy = false;
    QList<ProgressDebtModel> m_accounts;
    Subscription m_accountsSub;
    QMetaObject::Connection m_editorConnection;
};

} // namespace zmk
