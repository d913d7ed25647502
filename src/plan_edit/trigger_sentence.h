#pragma once

// The readable sentence of a trigger in the user's language: in the trigger forms, the trigger list of the plan
// editor, beside the example triggers and in a plan pack's plan list.
//
// The sentences are grammar, not labels: their pieces live here as tables keyed by the language (one switch per
// row of pieces, one case per language) and are composed exactly in this order; they are not run through the
// translation system. "one(n; A; B)" below means A when n is exactly 1 and B for every other number, in all four
// languages.
//
// - `describeTrigger` builds the sentence from the form values of a simple form (trigger_forms.h) and adds the
//   "from" date when it matters.
// - `triggerToText` is a one-line English text straight from the trigger's fields, for triggers no simple form can
//   show.
// - `readableTriggerText` picks between them as every caller does.

#include "model/date_helpers.h"
#include "model/date_time.h"
#include "plan/trigger.h"
#include "plan_edit/trigger_forms.h"

#include <QString>
#include <QStringList>

namespace zmk {

// The language of the sentences.
enum class SentenceLanguage { english, chinese, japanese, spanish };

// The sentence language of a UI language code ("zh", "ja", "es"; a locale text such as "zh_CN" reads by its
// language); English for any other.
SentenceLanguage sentenceLanguageOf(const QString &language);

// The sentence of `trigger` as the simple form of `kind` shows it, in `language`, with the locale's long weekday and
// month names (`names.fullWeekdays`, `names.fullMonths`) and today's calendar date for the from suffix. `outOfScope`
// gives `triggerToText` of the trigger.
QString describeTrigger(const TriggerModel &trigger, TriggerEditorKind kind, SentenceLanguage language,
                        const DateLocaleNames &names, const CivilDate &today);

// The English text of a trigger's fields. The from note counts from `today` (the device's current local date in
// the overload without it).
QString triggerToText(const TriggerModel &trigger, const CivilDate &today);
QString triggerToText(const TriggerModel &trigger);

// The sentence a trigger shows wherever it is listed: `describeTrigger` with its editor kind, or `triggerToText`
// when no simple form can show it.
QString readableTriggerText(const TriggerModel &trigger, SentenceLanguage language, const DateLocaleNames &names,
                            const CivilDate &today);

// The every-day phrase of a count of days: "every 3 days", "每 3 天", "3日ごと", "cada 3 días"; for 1 "every day",
// "每天", "1日ごと", "cada día" (also the label of the every-day mode of the day-position row).
QString everyDayPhrase(SentenceLanguage language, qint64 count);

// Names joined for reading: "" for none, the name for one, "A" + lastJoiner + "B" for two, and for more all but the
// last joined by `separator`, then `lastJoiner` and the last.
QString joinDayNames(const QStringList &names, const QString &separator, const QString &lastJoiner);

} // namespace zmk
