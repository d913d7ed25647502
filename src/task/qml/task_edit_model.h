#pragma once

#include "task/task_edit_state.h"
#include "ui/controls/entity_edit_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

// A task editor's edit state as QML sees it: the page that loads the task makes it; sections read the draft
// through it and change it through the edit state's setters. The editor frame reads it as an EntityEditModel.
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

    QString content() const { return state().draft().content; }
    double timeTakenMs() const;

Q_SIGNALS:
    void draftChanged();
};

} // namespace zmk
