#pragma once

#include "model/task.h"
#include "plan/plan.h"
#include "platform/reactive/async_value.h"
#include "platform/reactive/provider.h"
#include "plan/task_wrapper.h"
#include "ui/controls/entity_edit_model.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ProviderContainer;

// The view model of the parent choice ("Parent Task" for a stored task, "Parent Plan" for a plan): the candidates
// and the current one. A task's candidates are the stored tasks of the list the day view shows (its day, its filter:
// `tasksProvider(false)`), a plan's the plans of its category under the list filter (`plansOfCatgProvider`), each
// without the edited item and the items below it (parentTaskCandidates, parentPlanCandidates; the stored parents
// fill in what the list does not show). The current value is the candidate the edited parent names; a parent that
// is not among them shows as none while the edit state keeps it. A choice goes to the edit state (setParent).
//
// Shown: a task's tile once its list is there, and also (with "None" only, and a choice that changes nothing) while
// the list cannot be loaded for a network failure; a plan's once its list is there. Nothing while loading or after any
// other failure.
class ParentChoiceModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(zmk::EntityEditModel *editor READ editor WRITE setEditor NOTIFY editorChanged)
    // "task" or "plan"; empty for any other edit state.
    Q_PROPERTY(QString kind READ kind NOTIFY editorChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QStringList candidateNames READ candidateNames NOTIFY changed)
    // The index of the current parent among the candidates; -1 for none.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)

public:
    explicit ParentChoiceModel(QObject *parent = nullptr);
    ~ParentChoiceModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    EntityEditModel *editor() const { return m_editor; }
    void setEditor(EntityEditModel *editor);
    QString kind() const;
    bool shown() const { return m_shown; }
    QStringList candidateNames() const;
    int currentIndex() const;

    // An index of `candidateNames`; -1 for "None".
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void editorChanged();
    void changed();

private:
    void follow();
    void showTasks(const AsyncValue<QList<TaskWrapper>> &list);
    void showPlans(const AsyncValue<QList<Plan>> &list);
    std::optional<Uuid> storedParentOf(const Uuid &id) const;

    ProviderContainer *m_scope = nullptr;
    QPointer<EntityEditModel> m_editor;
    QMetaObject::Connection m_editorConnection;
    bool m_shown = false;
    // The list failed for a network failure: the tile offers nothing and changes nothing.
    bool m_offline = false;
    QList<Uuid> m_ids;
    QStringList m_names;
    std::optional<Uuid> m_category;
    ProviderSubscription<AsyncValue<QList<TaskWrapper>>> m_tasksSub;
    ProviderSubscription<AsyncValue<QList<Plan>>> m_plansSub;
};

} // namespace zmk
