/*
 * Runs the leave, save, copy, delete, restore and delete-forever flows of an editor page as
 * coroutines, working on an editor and a screen port that are set from outside. A flow enters
 * through begin(), which admits one at a time, and then holds a BusyTime so that every way out
 * calls end(). Questions go through the port, and the editor's work through attempt() or
 * attemptCopy(), which turn exceptions into the problem text. This object, the port or the editor
 * may be destroyed during a co_await, so the flows keep QPointers and test them before going on.
 */
#include "editor_actions_state.h"

#include "platform/errors.h"

#include <functional>
#include <optional>

namespace zmk {

namespace {

// Ends the flow's busy time when the flow ends, if the state still exists.
struct BusyTime
{
    // The end callback captures the raw state pointer, so this guarded pointer decides whether it
    // may still be called.
    QPointer<EditorActionsState> state;
    std::function<void()> end;
    // Running in the destructor covers early returns and exceptions alike, without an end() at
    // each co_return.
    ~BusyTime()
    {
        if (state)
            end();
    }
};

QString failureText(std::exception_ptr failure)
{
    try {
        // Rethrowing is the way to get at the type inside an exception_ptr. The program's own
        // Error is caught first so that its message() is used, and anything not derived from
        // std::exception gets a fixed text.
        std::rethrow_exception(failure);
    } catch (const Error &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

EditorActionsState::EditorActionsState(QObject *parent) : QObject(parent) {}

EditorActionsState::~EditorActionsState() = default;

void EditorActionsState::setEditor(EntityEditModel *editor)
{
    if (editor == m_editor)
        return;
    // Without this the previous editor would go on triggering editorStateChanged for a page that
    // no longer shows it.
    if (m_editor)
        disconnect(m_editor, nullptr, this, nullptr);
    m_editor = editor;
    if (m_editor)
        connect(m_editor, &EntityEditModel::editStateChanged, this, &EditorActionsState::editorStateChanged);
    Q_EMIT editorChanged();
    // Values such as the delete label and the bottom row are read from the editor, so a new editor
    // changes them as well.
    Q_EMIT editorStateChanged();
}

void EditorActionsState::setPortObject(QObject *port)
{
    // An object of another type casts to null, so passing one clears the port.
    ScreenPort *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    Q_EMIT portChanged();
}

bool EditorActionsState::showResolveConflict() const
{
    // resolveConflict() dereferences the route type without a test of its own and relies on the
    // check made here.
    return m_editor && m_editor->inConflict() && conflictRouteType(m_editor->editState().kind()) &&
           !m_editor->uuid().isEmpty();
}

QString EditorActionsState::deleteLabel() const
{
    // Without an editor the task label is used. The switch has no default, so a compiler can warn
    // when a new kind is not handled.
    switch (m_editor ? m_editor->editState().kind() : EditorEntityKind::task) {
    case EditorEntityKind::plan:
        return tr("Delete Plan");
    case EditorEntityKind::trigger:
        return tr("Delete Trigger");
    case EditorEntityKind::category:
        return tr("Delete Category");
    case EditorEntityKind::progress:
        return tr("Delete Progress Account");
    case EditorEntityKind::planPack:
        return tr("Delete Plan Pack");
    case EditorEntityKind::planPackVariable:
        return tr("Delete Variable");
    case EditorEntityKind::task:
    case EditorEntityKind::ptask:
    case EditorEntityKind::clipping:
        break;
    }
    return tr("Delete Task");
}

QString EditorActionsState::bottomRow() const
{
    if (!m_editor || !m_editor->deleted())
        return QStringLiteral("live");
    // Both actions must be possible for the buttons to appear; with only one of them the row is
    // plain text.
    if (m_editor->canRestore() && m_editor->canDeleteForever())
        return QStringLiteral("deletedActions");
    return QStringLiteral("deletedText");
}

bool EditorActionsState::showCopy() const
{
    return m_editor && !m_editor->deleted() && m_editor->canCopy();
}

bool EditorActionsState::checkBeforeLeave()
{
    // An unchanged draft passes even when it has problems, since there is nothing to save.
    if (!m_editor || !m_editor->dirty())
        return true;
    const QStringList problems = m_editor->problems();
    if (problems.isEmpty())
        return true;
    m_problemsText = problems.join(QLatin1Char('\n'));
    // The preview accompanies the problems of a draft if there is one; showFailure() hides it, as
    // its text is about a failed action.
    m_previewShown = m_hasPreview;
    Q_EMIT problemsChanged();
    Q_EMIT refused();
    return false;
}

void EditorActionsState::showFailure(const QString &text)
{
    m_problemsText = tr("Error") + QStringLiteral(": ") + text;
    m_previewShown = false;
    Q_EMIT problemsChanged();
}

bool EditorActionsState::begin()
{
    // The flows use the editor and the port without a null test right after this, so both are
    // required here. On false nothing was marked busy, and the caller must not call end().
    if (m_busy || !m_editor || !m_port || !m_port->isShown())
        return false;
    m_busy = true;
    Q_EMIT busyChanged();
    return true;
}

void EditorActionsState::end()
{
    // A repeated call does nothing, so busyChanged is emitted only on a real change.
    if (!m_busy)
        return;
    m_busy = false;
    Q_EMIT busyChanged();
}

QCoro::Task<bool> EditorActionsState::attempt(QCoro::Task<void> action)
{
    // The object can be destroyed while the action runs. Past the co_await only this pointer and
    // the locals are used, never the members directly.
    QPointer<EditorActionsState> self(this);
    std::exception_ptr failure;
    try {
        co_await action;
    } catch (const ActionDeclined &) {
        // The editor has told the user already.
        co_return false;
    } catch (...) {
        failure = std::current_exception();
    }
    // True means only that the action finished; the object may be gone by then, so callers test
    // their own pointers as well.
    if (!failure)
        co_return true;
    if (self)
        self->showFailure(failureText(failure));
    co_return false;
}

// The answer has three cases: true for a copy made, false for an action that ended without one,
// and none when it was declined or failed. runCopy() closes the page only on true.
QCoro::Task<std::optional<bool>> EditorActionsState::attemptCopy(QCoro::Task<bool> action)
{
    QPointer<EditorActionsState> self(this);
    std::exception_ptr failure;
    bool copied = false;
    try {
        copied = co_await action;
    } catch (const ActionDeclined &) {
        co_return std::nullopt;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return copied;
    if (self)
        self->showFailure(failureText(failure));
    co_return std::nullopt;
}

QCoro::Task<bool> EditorActionsState::confirmed(QString title, QString message, QString confirmText, bool showCancel)
{
    QPointer<ScreenPort> port(m_port);
    if (!port)
        co_return false;
    ConfirmQuestion question{std::move(title), std::move(message), std::move(confirmText), showCancel};
    const std::optional<bool> answer = co_await port->confirm(std::move(question));
    // An empty answer does not equal true, so a question closed without a choice counts as no. The
    // port is tested again because the page may have closed while the question was open.
    co_return answer == true && port && port->isShown();
}

void EditorActionsState::cancel()
{
    // Closes without asking about unsaved changes; that question belongs to runLeave(). During a
    // flow it does nothing.
    if (m_busy || !m_port)
        return;
    m_port->close();
}

void EditorActionsState::resolveConflict()
{
    if (m_busy || !m_port || !showResolveConflict())
        return;
    const QVariantMap parameters{{QStringLiteral("type"), *conflictRouteType(m_editor->editState().kind())},
                                 {QStringLiteral("uuid"), m_editor->uuid()}};
    // The conflict page's answer is not awaited: the push runs on by itself.
    m_port->pushNamedForResult(QStringLiteral("syncResolve"), parameters);
}

QCoro::Task<void> EditorActionsState::runLeave()
{
    if (!begin()) {
        // Whoever waits for the outcome is told even when the flow could not start. Every path
        // below also emits leaveEnded once, except when this object itself is gone.
        Q_EMIT leaveEnded(false);
        co_return;
    }
    QPointer<EditorActionsState> self(this);
    BusyTime busy{self, [this]() { end(); }};
    QPointer<ScreenPort> port(m_port);
    QPointer<EntityEditModel> editor(m_editor);
    // The page closes right after its outcome is told: whoever waits for it hears while the page still exists.
    const auto closeWith = [&](const QVariant &value) {
        Q_EMIT leaveEnded(true);
        if (port)
            port->close(value);
    };
    // Nothing to lose, so the page closes without a question and with an empty value.
    if (!editor->dirty()) {
        closeWith(QVariant());
        co_return;
    }
    const bool copy = editor->copyMode();
    const std::optional<bool> answer = co_await port->askUnsavedChanges(copy);
    if (!self)
        co_return;
    // No answer means the user chose neither option, so the page stays open and the draft is kept.
    if (!port || !port->isShown() || !editor || !answer) {
        Q_EMIT leaveEnded(false);
        co_return;
    }
    if (!*answer) {
        // "Discard": the draft is dropped.
        closeWith(QVariant());
        co_return;
    }
    // The user chose to save, but the draft has problems: they are shown and the page stays.
    if (!checkBeforeLeave()) {
        Q_EMIT leaveEnded(false);
        co_return;
    }
    QCoro::Task<void> saving = editor->saveRecord();
    const bool saved = co_await attempt(std::move(saving));
    if (!self)
        co_return;
    // Only a finished save closes with true. A failed or declined one keeps the page and its
    // draft.
    if (saved && port && port->isShown())
        closeWith(true);
    else
        Q_EMIT leaveEnded(false);
}

QCoro::Task<void> EditorActionsState::runSave()
{
    if (!begin())
        co_return;
    QPointer<EditorActionsState> self(this);
    BusyTime busy{self, [this]() { end(); }};
    QPointer<ScreenPort> port(m_port);
    QPointer<EntityEditModel> editor(m_editor);
    if (!checkBeforeLeave())
        co_return;
    // An unchanged record closes with true as if saved, unlike runLeave(), which gives an empty
    // value in that case.
    if (!editor->dirty()) {
        port->close(true);
        co_return;
    }
    QCoro::Task<void> saving = editor->saveRecord();
    const bool saved = co_await attempt(std::move(saving));
    // The save itself stands even if the page closed meanwhile; only the closing is skipped then.
    if (saved && self && port && port->isShown())
        port->close(true);
}

QCoro::Task<void> EditorActionsState::runCopy()
{
    if (!begin())
        co_return;
    QPointer<EditorActionsState> self(this);
    BusyTime busy{self, [this]() { end(); }};
    QPointer<ScreenPort> port(m_port);
    QPointer<EntityEditModel> editor(m_editor);
    // A draft with changes is never copied: the user is told to save, the answer is ignored and
    // the flow ends.
    if (editor->dirty()) {
        // Only informs: there is nothing to choose.
        QString title = tr("Save before copying");
        QString message = tr("Please save your changes before copying.");
        QString confirm = tr("Confirm");
        co_await confirmed(std::move(title), std::move(message), std::move(confirm), false);
        co_return;
    }
    QString title = m_copyMessage;
    QString message = m_copyMessage;
    QString confirm = tr("Confirm");
    const bool yes = co_await confirmed(std::move(title), std::move(message), std::move(confirm), true);
    // The draft may have changed while the question was open, so one that now has unsaved problems
    // is refused here.
    if (!yes || !self || !editor || !checkBeforeLeave())
        co_return;
    // A yes from confirmed() means the port still existed and was shown, which the dereference
    // relies on.
    QCoro::Task<bool> copying = editor->copyRecord(*port);
    const std::optional<bool> copied = co_await attemptCopy(std::move(copying));
    if (copied == true && self && port && port->isShown())
        port->close();
}

// The shared path of delete, restore and delete forever: ask, run the given editor method, then
// close with the given value. The page stays open when the user says no or the action fails.
QCoro::Task<void> EditorActionsState::runConfirmed(QString title, QString message, QString confirmText,
                                                   QCoro::Task<void> (EntityEditModel::*action)(), QVariant closeWith)
{
    if (!begin())
        co_return;
    QPointer<EditorActionsState> self(this);
    BusyTime busy{self, [this]() { end(); }};
    QPointer<ScreenPort> port(m_port);
    QPointer<EntityEditModel> editor(m_editor);
    const bool yes = co_await confirmed(std::move(title), std::move(message), std::move(confirmText), true);
    if (!yes || !self || !editor)
        co_return;
    // The parentheses are needed because a call binds tighter than ->*, and data() supplies the
    // raw pointer that the operator takes.
    QCoro::Task<void> acting = (editor.data()->*action)();
    const bool done = co_await attempt(std::move(acting));
    if (done && self && port && port->isShown())
        port->close(closeWith);
}

QCoro::Task<void> EditorActionsState::runDelete()
{
    QString title = m_deleteTitle;
    QString message = m_deleteMessage;
    QString confirm = tr("Delete");
    // Closing with false sets a deletion apart from a save, which closes with true, and from the
    // empty value of the two flows below.
    co_await runConfirmed(std::move(title), std::move(message), std::move(confirm), &EntityEditModel::deleteRecord,
                          false);
}

QCoro::Task<void> EditorActionsState::runRestore()
{
    QString title = tr("Restore");
    QString message = m_deleteMessage;
    QString confirm = tr("Confirm");
    co_await runConfirmed(std::move(title), std::move(message), std::move(confirm), &EntityEditModel::restoreRecord,
                          QVariant());
}

QCoro::Task<void> EditorActionsState::runDeleteForever()
{
    QString title = tr("Del Forever");
    QString message = m_deleteMessage;
    QString confirm = tr("Del Forever");
    co_await runConfirmed(std::move(title), std::move(message), std::move(confirm),
                          &EntityEditModel::deleteRecordForever, QVariant());
}

} // namespace zmk
