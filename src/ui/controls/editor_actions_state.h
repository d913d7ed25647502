#pragma once

// The state and the flows of the common editor frame (`EntityEditorFrame.qml`): back, the system back, Cancel,
// Save, Copy, Delete, Restore, Del Forever and Resolve Conflict, over the editor's `EntityEditModel` and the
// page's `ScreenPort`.
//
// The rules every flow keeps:
// - Writes come first: with unsaved changes and no problems a flow awaits the editor's action and closes the page
//   only when the action succeeded (Save and the unsaved-changes "Save" with true, Delete with false, Copy,
//   Restore and Del Forever with none). A failing action keeps the page open and shows "Error: " and the
//   failure's text in the problems panel, unless the action was declined (ActionDeclined: the editor has told the
//   user already). Save without unsaved changes closes with true at once and writes
//   nothing.
// - While a flow runs (`busy`), every frame button does nothing, so a second press runs nothing twice.
// - A confirmation counts only when it answered exactly true; a dismissed question is a no.
// - Every step after a wait first checks that the page is still shown (and that this state still exists).
// - The problems panel (`problemsText`, and the editor's preview when the frame has one) is set by a refused
//   check or a failed action and stays until the next one replaces it.

#include "entity_edit_model.h"
#include "platform/screen_port.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class EditorActionsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The editor the frame shows.
    Q_PROPERTY(zmk::EntityEditModel *editor READ editor WRITE setEditor NOTIFY editorChanged)
    // The page's screen port (a ScreenPort).
    Q_PROPERTY(QObject *port READ portObject WRITE setPortObject NOTIFY portChanged)
    // The texts of the confirmations: the delete question's title and message (the message also of Restore and
    // Del Forever), and the copy question's title and message.
    Q_PROPERTY(QString deleteTitle MEMBER m_deleteTitle NOTIFY textsChanged)
    Q_PROPERTY(QString deleteMessage MEMBER m_deleteMessage NOTIFY textsChanged)
    Q_PROPERTY(QString copyMessage MEMBER m_copyMessage NOTIFY textsChanged)
    // Whether the editor gives a preview to show with refused problems.
    Q_PROPERTY(bool hasPreview MEMBER m_hasPreview NOTIFY textsChanged)

    // The problems panel: the text (one problem per line; empty when the panel is closed) and whether the
    // editor's preview shows under it.
    Q_PROPERTY(QString problemsText READ problemsText NOTIFY problemsChanged)
    Q_PROPERTY(bool previewShown READ previewShown NOTIFY problemsChanged)
    // A flow is running; the frame's buttons are disabled.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

    // What the frame shows, from the editor.
    Q_PROPERTY(bool showResolveConflict READ showResolveConflict NOTIFY editorStateChanged)
    // The delete button's label by kind ("Delete Plan", …, "Delete Task").
    Q_PROPERTY(QString deleteLabel READ deleteLabel NOTIFY editorStateChanged)
    // The bottom row: "live" (delete and copy), "deletedActions" (Del Forever and Restore) or "deletedText"
    // ("Has been deleted.").
    Q_PROPERTY(QString bottomRow READ bottomRow NOTIFY editorStateChanged)
    Q_PROPERTY(bool showCopy READ showCopy NOTIFY editorStateChanged)

public:
    explicit EditorActionsState(QObject *parent = nullptr);
    ~EditorActionsState() override;

    EntityEditModel *editor() const { return m_editor; }
    void setEditor(EntityEditModel *editor);
    ScreenPort *port() const { return m_port; }
    QObject *portObject() const { return m_port; }
    void setPortObject(QObject *port);

    QString problemsText() const { return m_problemsText; }
    bool previewShown() const { return m_previewShown; }
    bool busy() const { return m_busy; }
    bool showResolveConflict() const;
    QString deleteLabel() const;
    QString bottomRow() const;
    bool showCopy() const;

    // The check before saving, copying or leaving: true without unsaved changes or without problems; otherwise
    // the problems go to the panel and the answer is false.
    bool checkBeforeLeave();

    // The frame's controls. Each starts its flow and returns at once; the flows are awaitable below.
    // The back arrow and the system back: a clean page closes with none; a dirty one asks whether to save.
    Q_INVOKABLE void leave() { runLeave(); }
    // "Cancel": closes with none at once, whatever is unsaved.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void save() { runSave(); }
    Q_INVOKABLE void copy() { runCopy(); }
    Q_INVOKABLE void deleteRecord() { runDelete(); }
    Q_INVOKABLE void restore() { runRestore(); }
    Q_INVOKABLE void deleteForever() { runDeleteForever(); }
    // "Resolve Conflict": pushes the conflict page of the record; its answer is not awaited.
    Q_INVOKABLE void resolveConflict();

    QCoro::Task<void> runLeave();
    QCoro::Task<void> runSave();
    QCoro::Task<void> runCopy();
    QCoro::Task<void> runDelete();
    QCoro::Task<void> runRestore();
    QCoro::Task<void> runDeleteForever();

Q_SIGNALS:
    void editorChanged();
    void portChanged();
    void textsChanged();
    void problemsChanged();
    void busyChanged();
    void editorStateChanged();
    // A check refused the draft (the frame shows its preview anew).
    void refused();
    // The back flow (leave) is over: `closed` when the page closes (told just before it does), false when it stays
    // (the question dismissed, problems shown, a failed save, or another flow still running).
    void leaveEnded(bool closed);

private:
    // Starts a flow: false (nothing runs) while another runs, without a port or editor, or when the page is gone.
    bool begin();
    void end();
    void showFailure(const QString &text);
    // Awaits `action`; on failure shows it and answers false.
    QCoro::Task<bool> attempt(QCoro::Task<void> action);
    // Awaits a copy action: its answer, or none (shown) when it failed.
    QCoro::Task<std::optional<bool>> attemptCopy(QCoro::Task<bool> action);
    QCoro::Task<bool> confirmed(QString title, QString message, QString confirmText, bool showCancel);
    // Delete, Restore and Del Forever: asks, runs the editor's action and closes the page with `closeWith`.
    QCoro::Task<void> runConfirmed(QString title, QString message, QString confirmText,
                                   QCoro::Task<void> (EntityEditModel::*action)(), QVariant closeWith);

    QPointer<EntityEditModel> m_editor;
    QPointer<ScreenPort> m_port;
    QString m_deleteTitle;
    QString m_deleteMessage;
    QString m_copyMessage;
    bool m_hasPreview = false;
    QString m_problemsText;
    bool m_previewShown = false;
    bool m_busy = false;
};

} // namespace zmk
