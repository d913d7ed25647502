#pragma once

// The editor side of the common editor frame (`EntityEditorFrame`), and the base of every editor's view model.
//
// An editor's view model derives from `EntityEditModel`, hands it its edit state (an `EntityEditState`, which the
// model owns) and overrides the record actions it offers. The frame and the "Style" section read the state through
// the properties below, which all change with `editStateChanged` (after every change of the draft).
//
// The actions are awaited by the frame (`EditorActionsState`): each returns once its writes are done, or throws
// the failure, which the frame shows as "Error: " and the failure's text while the page stays open. The frame
// closes the page only after an action succeeded. Defaults: save, delete, restore and delete forever write nothing;
// copy copies nothing (answers false); restore and delete forever are not offered (`canRestore`,
// `canDeleteForever`), so a deleted record shows "Has been deleted." until the editor offers both.

#include "model/entity_edit_state.h"
#include "platform/errors.h"
#include "platform/screen_port.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

// Thrown by an editor's action that was refused and has already told the user why (a message on the port): the
// frame keeps the page open and shows nothing more.
class ActionDeclined : public Error
{
public:
    using Error::Error;
};

class EntityEditModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each editor makes its own edit model")
    // The draft differs from what the editor started from (the title's " *").
    Q_PROPERTY(bool dirty READ dirty NOTIFY editStateChanged)
    // Why the draft cannot be saved; empty when it can.
    Q_PROPERTY(QStringList problems READ problems NOTIFY editStateChanged)
    // The editor shows a copy that saving inserts as a new record.
    Q_PROPERTY(bool copyMode READ copyMode NOTIFY editStateChanged)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY editStateChanged)
    // The record's kind by name ("task", "ptask", "plan", "trigger", "category", "progress", "planPack",
    // "planPackVariable", "clipping").
    Q_PROPERTY(QString kind READ kind NOTIFY editStateChanged)
    // The record's id as URL text; empty for a record not stored yet.
    Q_PROPERTY(QString uuid READ uuid NOTIFY editStateChanged)
    Q_PROPERTY(bool deleted READ deleted NOTIFY editStateChanged)
    Q_PROPERTY(bool inConflict READ inConflict NOTIFY editStateChanged)
    Q_PROPERTY(bool hasParent READ hasParent NOTIFY editStateChanged)
    // Whether the editor offers "Restore" and "Del Forever" for a deleted record.
    Q_PROPERTY(bool canRestore READ canRestore NOTIFY editStateChanged)
    Q_PROPERTY(bool canDeleteForever READ canDeleteForever NOTIFY editStateChanged)

public:
    explicit EntityEditModel(std::unique_ptr<EntityEditState> state, QObject *parent = nullptr);
    ~EntityEditModel() override;

    EntityEditState &editState() { return *m_state; }
    const EntityEditState &editState() const { return *m_state; }

    bool dirty() const { return m_state->isDirty(); }
    QStringList problems() const { return m_state->validationProblems(); }
    bool copyMode() const { return m_state->isCopyMode(); }
    bool canCopy() const { return m_state->canCopy(); }
    QString kind() const;
    QString uuid() const;
    bool deleted() const { return m_state->isDeleted(); }
    bool inConflict() const { return m_state->isInConflict(); }
    bool hasParent() const { return m_state->hasParent(); }
    virtual bool canRestore() const { return false; }
    virtual bool canDeleteForever() const { return false; }

    // "Save" (only called with unsaved changes and no problems).
    virtual QCoro::Task<void> saveRecord();
    // "Delete …" (moves the record to the trash).
    virtual QCoro::Task<void> deleteRecord();
    // "Copy": opens an editor on `editState().copyModeState()` (through `port`) and answers true once the copy was
    // saved.
    virtual QCoro::Task<bool> copyRecord(ScreenPort &port);
    virtual QCoro::Task<void> restoreRecord();
    virtual QCoro::Task<void> deleteRecordForever();

Q_SIGNALS:
    void editStateChanged();

protected:
    // Takes another edit state (an editor that loads its record after it was made); the frame hears of it.
    void replaceState(std::unique_ptr<EntityEditState> state);

private:
    std::unique_ptr<EntityEditState> m_state;
    int m_listener = 0;
};

} // namespace zmk
