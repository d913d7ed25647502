#pragma once

// What the Qt Quick tests of the plan editor's dialogs arrange through QML (module "Zelmarik.Test"):
// - `TestPlanDraft`: the plan draft of an editor, made from a list of triggers, which hands itself to a trigger
//   list (`PlanTriggersModel`) as the plan edit screen does and tells the triggers it holds;
// - `PlanFixture`: plans with tags in the shell's database.

#include "plan/plan_copy.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {
class PlanTriggersModel;
}

namespace zmk::testing {

class TestPlanDraft : public QObject
{
    Q_OBJECT
    // The draft's triggers as a JSON list. Writing it starts a new draft of a plan with those triggers.
    Q_PROPERTY(QString triggersJson READ triggersJson WRITE setTriggersJson NOTIFY changed)
    // The trigger list that shows and edits this draft.
    Q_PROPERTY(QObject *list READ list WRITE setList NOTIFY listChanged)

public:
    explicit TestPlanDraft(QObject *parent = nullptr);
    ~TestPlanDraft() override;

    QString triggersJson() const;
    void setTriggersJson(const QString &json);
    QObject *list() const;
    void setList(QObject *list);

Q_SIGNALS:
    void changed();
    void listChanged();

private:
    std::unique_ptr<PlanModelDraftNotifier> m_draft;
    // A sibling in the test's scene, which QML may destroy before this draft.
    QPointer<PlanTriggersModel> m_list;
};

class PlanFixture : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Removes every plan.
    Q_INVOKABLE void clearPlans();
    // A stored plan with these tags; a deleted one stays in the trash.
    Q_INVOKABLE void addPlan(const QString &desc, const QStringList &tags, bool deleted = false);
    // Replaces the tags of the plan with that description.
    Q_INVOKABLE void setTags(const QString &desc, const QStringList &tags);
};

// Registers the types above as "Zelmarik.Test" (PlanFixture as a singleton).
void registerPlanEditTestTypes();

} // namespace zmk::testing
