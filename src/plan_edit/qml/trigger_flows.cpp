/*
 * Runs the trigger dialogs as coroutines that suspend while a page is open. The caller's notifier
 * is shared with the dialog's state, so edits are in its draft when the dialog answers.
 * pickNewTrigger chains the kind chooser and the trigger dialog, checking after each wait that the
 * asking page is still shown.
 */
#include "trigger_flows.h"

#include "plan_edit/default_triggers.h"
#include "trigger_editor_state.h"

#include <QPointer>
#include <QQmlEngine>

namespace zmk {

namespace {

// The dialog's state lives until the dialog answered; it is deleted on the loop, after the dialog let go of it.
struct LaterDelete
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

QCoro::Task<std::optional<bool>> showTriggerEditorDialog(ScreenPort &port,
                                                         std::shared_ptr<TriggerDraftNotifier> notifier,
                                                         TriggerDialogOptions options)
{
    // The port may be destroyed during the wait; the guard then turns null, where the reference
    // would dangle.
    QPointer<ScreenPort> guard(&port);
    std::unique_ptr<TriggerEditorState, LaterDelete> state(
        new TriggerEditorState(std::move(notifier), options.newTrigger, options.simpleFormAllowed));
    state->setDeletable(options.deletable);
    // The state has no parent, so without this the QML engine could take ownership and delete what
    // the unique_ptr owns.
    QQmlEngine::setObjectOwnership(state.get(), QQmlEngine::CppOwnership);
    QString dialog = triggerEditorDialogLocation;
    QVariantMap properties{{QStringLiteral("editor"), QVariant::fromValue<QObject *>(state.get())}};
    const QVariant answer = co_await port.openPage(std::move(dialog), std::move(properties));
    if (!guard || !guard->isShown())
        co_return std::nullopt;
    co_return yesNoAnswer(answer);
}

QCoro::Task<std::optional<TriggerModel>> pickNewTrigger(ScreenPort &port)
{
    QPointer<ScreenPort> guard(&port);
    QString sheet = triggerKindSheetLocation;
    const QVariant chosen = co_await port.openPage(std::move(sheet));
    if (!guard || !guard->isShown())
        co_return std::nullopt;
    // An answer that names no kind ends the flow, as does outOfScope.
    const std::optional<TriggerEditorKind> kind = tryEnumFromName<TriggerEditorKind>(chosen.toString());
    if (!kind || *kind == TriggerEditorKind::outOfScope)
        co_return std::nullopt;
    auto notifier =
        std::make_shared<TriggerDraftNotifier>(defaultDateTrigger(*kind, DateTime::now(Zone::local()).date()));
    const std::optional<bool> saved = co_await showTriggerEditorDialog(*guard, notifier, {.newTrigger = true});
    // Delete (false) and no answer both count as not saved here.
    if (!guard || !guard->isShown() || saved != true)
        co_return std::nullopt;
    co_return notifier->draft();
}

} // namespace zmk
