#pragma once

#include "task/task_edit_state.h"
#include "ui/controls/entity_edit_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

class ProviderContainer;
namespace db {
class AppDatabase;
}

// A task editor's edit state as QML sees it: the page that loads the task makes it; sections read the draft
// through it and change it through the edit state's setters. The editor frame reads it as an EntityEditModel.
// Its record actions write to the database of the scope the page attaches, through the task store (so reminders,
// progress and sub-tasks follow): "Save" stores the edits (saveTaskEdits), or on a copy page the copy
// (TaskStore::duplicateTask); "Delete Task", "Restore" and "Del Forever" act on the stored task; "Copy" pushes the
// copy page ("taskEdit" with the copy-mode state as the navigation's extra value) and answers true once the copy was
// saved there. Without a scope every action fails with a StateError.
class TaskEditModel : public EntityEditModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A task's edit state is made by the page that loads the task")
    Q_PROPERTY(QString content READ content NOTIFY draftChanged)
    // The draft's time taken in milliseconds; negative for none.
    Q_PROPERTY(double timeTakenMs READ timeTakenMs NOTIFY draftChanged)

public:
    explicit TaskEditModel(Task task, bool isCopy = false, QObject *parent = nullptr);

    TaskEditState &state() { return static_cast<TaskEditState &>(editState()); }
    const TaskEditState &state() const { return static_cast<const TaskEditState &>(editState()); }

    // The scope whose database the record actions write to.
    void attach(ProviderContainer &scope) { m_scope = &scope; }

    QString content() const { return state().draft().content; }
    double timeTakenMs() const;

    bool canRestore() const override { return !copyMode(); }
    bool canDeleteForever() const override { return !copyMode(); }
    QCoro::Task<void> saveRecord() override;
    QCoro::Task<void> deleteRecord() override;
    QCoro::Task<bool> copyRecord(ScreenPort &port) override;
    QCoro::Task<void> restoreRecord() override;
    QCoro::Task<void> deleteRecordForever() override;

Q_SIGNALS:
    void draftChanged();

private:
    db::AppDatabase &database() const;
    Uuid storedUuid() const;

    ProviderContainer *m_scope = nullptr;
};

} // namespace zmk
