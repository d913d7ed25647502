#pragma once

// The flows that put a trigger through its dialog, on the screen port of the page that asks: the plan edit screen's
// trigger list and its "+", and the pack plan form, which offers the same. Every answer counts only while that page
// is still shown; a page that went away meanwhile gets none.

#include "plan_edit/trigger_draft.h"
#include "platform/screen_port.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace zmk {

// Where the plan editor's dialogs live in its QML module.
inline const QString triggerKindSheetLocation = QStringLiteral("qrc:/Zelmarik/PlanEdit/TriggerKindSheet.qml");
inline const QString triggerEditorDialogLocation = QStringLiteral("qrc:/Zelmarik/PlanEdit/TriggerEditorDialog.qml");

// How the trigger dialog opens.
struct TriggerDialogOptions
{
    // "Add Trigger" (never a Delete) rather than "Edit Trigger".
    bool newTrigger = false;
    // An existing trigger offers "Delete".
    bool deletable = true;
    // The simple form of the trigger's kind may show it; else the field form of its kind does.
    bool simpleFormAllowed = true;
};

// The trigger dialog on `notifier`, opened as `options` say. Answers true (saved: the edited trigger is the
// notifier's draft), false (Delete) or none (Cancel, dismissed, or the page went away).
QCoro::Task<std::optional<bool>> showTriggerEditorDialog(ScreenPort &port,
                                                         std::shared_ptr<TriggerDraftNotifier> notifier,
                                                         TriggerDialogOptions options = {});

// The "Add Trigger" kind chooser, then the dialog on the default trigger of the chosen kind for today's local date
// (default_triggers.h) as a new trigger. Answers the saved trigger; none when the chooser or the dialog was left
// without, or the page went away.
QCoro::Task<std::optional<TriggerModel>> pickNewTrigger(ScreenPort &port);

} // namespace zmk
