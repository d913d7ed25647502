/*
 * Picks the body of the trigger dialog in two steps: first by the draft's editor kind, if simple
 * forms are allowed, then by the name of its pattern. The order matters because a trigger that a
 * simple form can show usually has a field form as well, and the pattern alone would lead to that
 * one.
 */
#include "plan_edit/trigger_dialog.h"

namespace zmk {

TriggerForm TriggerEditorDialog::formFor(const TriggerDraftNotifier &notifier, bool simpleFormAllowed)
{
    if (simpleFormAllowed) {
        if (const std::optional<TriggerEditorKind> kind = notifier.editorKind()) {
            switch (*kind) {
            case TriggerEditorKind::daily:
                return TriggerForm::daily;
            case TriggerEditorKind::weekly:
                return TriggerForm::weekly;
            case TriggerEditorKind::monthly:
                return TriggerForm::monthly;
            case TriggerEditorKind::yearly:
                return TriggerForm::yearly;
            case TriggerEditorKind::whatIf:
                return TriggerForm::condition;
            // The break leaves only the switch, so this kind goes on to the pattern comparison
            // below, just like a draft without an editor kind.
            case TriggerEditorKind::outOfScope:
                break;
            }
        }
    }
    const QString &pattern = notifier.draft().pattern();
    if (pattern == QLatin1String("DateRP"))
        return TriggerForm::dateList;
    if (pattern == QLatin1String("AdvancedRP"))
        return TriggerForm::advanced;
    if (pattern == QLatin1String("DependP"))
        return TriggerForm::depend;
    if (pattern == QLatin1String("DynCheckP"))
        return TriggerForm::dynCheck;
    return TriggerForm::unsupported;
}

QString TriggerEditorDialog::unsupportedText(const QString &pattern)
{
    return QStringLiteral("Not supported yet: ") + pattern;
}

} // namespace zmk
