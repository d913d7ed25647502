#pragma once

// The triggers a new trigger of a chosen repeat kind starts with, the example triggers the kind chooser shows beside
// each kind, and the label that joins a kind's name with its examples.

#include "model/date_helpers.h"
#include "model/date_time.h"
#include "model/record.h"
#include "plan/trigger.h"
#include "plan_edit/trigger_forms.h"
#include "plan_edit/trigger_sentence.h"
#include "platform/logger.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

// The trigger a new trigger of `kind` starts with on `date`: a date rule from the date's text on ["day"] (daily),
// on the date's short weekday text (weekly), on its day of the month from its year and month (monthly), on its
// "M-D" from its year (yearly), on ["28"] (outOfScope); a condition with an empty tag from the date (whatIf).
TriggerModel defaultDateTrigger(TriggerEditorKind kind, const CivilDate &date);

// The example trigger of a repeat kind on `date`: every 3 days; every 2 weeks on the date's weekday; the last of
// that weekday of every month; the last 10th day of every year; 3 days before a condition. None for outOfScope.
std::optional<TriggerModel> exampleTrigger(TriggerEditorKind kind, const CivilDate &date);

// "Label — prefix a, b": the label alone without items; the dash is "——" after a label that ends in a CJK
// character, and the items are joined by "，" when they are mostly CJK.
QString joinWithExamples(const QString &label, const QString &prefix, const QStringList &items);

// The sentences of the kind chooser: for each repeat kind the sentence of its default trigger and of its example.
struct TriggerExamples
{
    QString dailyDefault;
    QString dailyExample;
    QString weeklyDefault;
    QString weeklyExample;
    QString monthlyDefault;
    QString monthlyExample;
    QString yearlyDefault;
    QString yearlyExample;
    QString whatIfDefault;
    QString whatIfExample;
    ZMK_RECORD(TriggerExamples, dailyDefault, dailyExample, weeklyDefault, weeklyExample, monthlyDefault,
               monthlyExample, yearlyDefault, yearlyExample, whatIfDefault, whatIfExample)
};

// The examples in a language, with the locale's date names, for today.
TriggerExamples triggerExamplesFor(SentenceLanguage language, const DateLocaleNames &names, const CivilDate &today);

// The examples in the UI language of `locale` ("en", "zh_CN"), logged at the info level with the locale. A locale
// whose language the interface does not speak fails as the UI texts do (StateError "AppLocalizations.delegate
// failed to load unsupported locale …").
TriggerExamples buildTriggerExamples(const QString &locale, const CivilDate &today, const DateLocaleNames &names,
                                     Logger &logger);

} // namespace zmk
