/*
 * Builds the starting trigger and the example trigger of each repeat kind from a date, and turns
 * both into sentences for the kind chooser. buildTriggerExamples resolves the locale to a language
 * and hands over to triggerExamplesFor, which describes each pair of triggers through a temporary
 * draft. The weekday texts come from the list the trigger grammars check against.
 */
#include "plan_edit/default_triggers.h"

#include "model/cjk_text.h"
#include "plan_edit/trigger_draft.h"
#include "settings/app_language.h"

namespace zmk {

namespace {

QString shortWeekdayOf(const CivilDate &date)
{
    // weekday() counts from 1 and the list starts with "Mon", so a Wednesday gives 3 - 1 = 2,
    // "Wed".
    return shortWeekdayNames()[date.weekday() - 1];
}

} // namespace

TriggerModel defaultDateTrigger(TriggerEditorKind kind, const CivilDate &date)
{
    const QString day = date.toText();
    switch (kind) {
    case TriggerEditorKind::daily:
        return dateRule(day, {QStringLiteral("day")});
    case TriggerEditorKind::weekly:
        return dateRule(day, {shortWeekdayOf(date)});
    case TriggerEditorKind::monthly:
        return dateRule(yearMonthText(date), {QString::number(date.day)});
    case TriggerEditorKind::yearly:
        // The numbers are not padded: 5 March gives "3-5", a form parseDateParts reads as month
        // and day.
        return dateRule(yearText(date), {QStringLiteral("%1-%2").arg(date.month).arg(date.day)});
    case TriggerEditorKind::whatIf:
        return dependRule(day, QString());
    case TriggerEditorKind::outOfScope:
        break;
    }
    // Only outOfScope gets here, through its break.
    return dateRule(day, {QStringLiteral("28")});
}

std::optional<TriggerModel> exampleTrigger(TriggerEditorKind kind, const CivilDate &date)
{
    switch (kind) {
    case TriggerEditorKind::daily:
        return advancedRule(std::nullopt, QStringLiteral("3day"));
    case TriggerEditorKind::weekly:
        return advancedRule(std::nullopt, QStringLiteral("2week"), QStringList{shortWeekdayOf(date)});
    case TriggerEditorKind::monthly:
        return advancedRule(std::nullopt, QStringLiteral("month"), std::nullopt, QStringList{shortWeekdayOf(date)});
    case TriggerEditorKind::yearly:
        return advancedRule(std::nullopt, QStringLiteral("year"), std::nullopt, QStringList{QStringLiteral("10day")});
    case TriggerEditorKind::whatIf:
        return dependRule(std::nullopt, QString(), std::nullopt, QStringLiteral("3d"));
    case TriggerEditorKind::outOfScope:
        break;
    }
    return std::nullopt;
}

QString joinWithExamples(const QString &label, const QString &prefix, const QStringList &items)
{
    if (items.isEmpty())
        return label;
    // The dash follows the label and the separator follows the items, so the two can differ in
    // style. The prefix is put directly before the first item and must bring its own trailing
    // space.
    const QString dash = endsWithCjk(label) ? QStringLiteral("——") : QStringLiteral("—");
    const QString separator = isMostlyCjk(items) ? QStringLiteral("，") : QStringLiteral(", ");
    return label + QStringLiteral(" ") + dash + QStringLiteral(" ") + prefix + items.join(separator);
}

TriggerExamples triggerExamplesFor(SentenceLanguage language, const DateLocaleNames &names, const CivilDate &today)
{
    // Each sentence is that of a fresh trigger draft holding the trigger.
    const auto describe = [&](TriggerEditorKind kind, const TriggerModel &trigger) {
        return TriggerDraftNotifier(trigger).describeTrigger(kind, language, names, today);
    };
    const auto texts = [&](TriggerEditorKind kind) {
        // The dereference needs a kind that has an example. The five kinds passed below all do;
        // outOfScope would give an empty optional.
        return std::pair{describe(kind, defaultDateTrigger(kind, today)), describe(kind, *exampleTrigger(kind, today))};
    };
    TriggerExamples examples;
    // The pair's order, default then example, must match the order of the tied members.
    std::tie(examples.dailyDefault, examples.dailyExample) = texts(TriggerEditorKind::daily);
    std::tie(examples.weeklyDefault, examples.weeklyExample) = texts(TriggerEditorKind::weekly);
    std::tie(examples.monthlyDefault, examples.monthlyExample) = texts(TriggerEditorKind::monthly);
    std::tie(examples.yearlyDefault, examples.yearlyExample) = texts(TriggerEditorKind::yearly);
    std::tie(examples.whatIfDefault, examples.whatIfExample) = texts(TriggerEditorKind::whatIf);
    return examples;
}

TriggerExamples buildTriggerExamples(const QString &locale, const CivilDate &today, const DateLocaleNames &names,
                                     Logger &logger)
{
    // Logged before the language lookup, so a locale that the lookup refuses still appears in the
    // log.
    logger.info(QStringLiteral("triggerExamples called with locale: ") + locale);
    const QString language = lookupAppLanguage(locale);
    return triggerExamplesFor(sentenceLanguageOf(language), names, today);
}

} // namespace zmk
