#pragma once

#include "task/task_edit_state.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

// A task editor's edit state as QML sees it: the page that loads the task makes it; sections read the draft
// through it and change it through the edit state's setters.
class TaskEditModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A task's edit state is made by the page that loads the task")
    Q_PROPERTY(bool dirty READ dirty NOTIFY draftChanged)
    Q_PROPERTY(QString content READ content NOTIFY draftChanged)
    // The draft's time taken in milliseconds; negative for none.
    Q_PROPERTY(double timeTakenMs READ timeTakenMs NOTIFY draftChanged)

public:
    explicit TaskEditModel(Task task, bool isCopy = false, QObject *parent = nullptr);
    ~TaskEditModel() override;

    TaskEditState &state() { return m_state; }
    const TaskEditState &state() const { return m_state; }

    bool dirty() const { return m_state.isDirty(); }
    QString content() const { return m_state.draft().content; }
    double timeTakenMs() const;

Q_SIGNALS:
    void draftChanged();

private:
    TaskEditState m_state;
    int m_listener = 0;
};

} // namespace zmk
