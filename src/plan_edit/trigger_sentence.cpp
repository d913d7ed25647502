/*
 * Turns a trigger into a sentence in Chinese, Japanese, Spanish or English, or into a plain
 * English text when no simple form can show it. The readable path asks `editorKindOf` for a kind,
 * derives that kind's form values from the trigger, joins phrases built from them, and adds the
 * from date last. The phrase helpers carry their own spaces, because Chinese and Japanese pieces
 * join without the gaps that Spanish and English need, so changing a space in one helper changes
 * the sentences of its callers. No state is kept between calls.
 */
#include "plan_edit/trigger_sentence.h"

#include "model/date_helpers.h"
#include "platform/clock.h"

namespace zmk {

namespace {

using L = SentenceLanguage;

// Lets the monthly and yearly sentences share the same phrase helpers, which differ only in the
// words they pick.
enum class PeriodKind { month, year };

QString num(qint64 n)
{
    // QString::number writes plain digits without group separators, whatever the locale.
    return QString::number(n);
}

// one(n; a; b)
QString one(qint64 n, const QString &a, const QString &b)
{
    // Only exactly 1 takes the first text; 0 and negative counts take the second, like any plural.
    return n == 1 ? a : b;
}

// ---- Shared pieces ----

QString dayWord(L l)
{
    switch (l) {
    case L::chinese:
        return QStringLiteral("天");
    case L::japanese:
        return QStringLiteral("日");
    case L::spanish:
        return QStringLiteral("día");
    case L::english:
        // English leaves the switch so that the function ends in a return on each path. The other
        // phrase helpers follow the same pattern.
        break;
    }
    return QStringLiteral("day");
}

// The position word: "on" for the mode counted from the start, "last" for every other mode.
QString positionWord(L l, int mode)
{
    // The monthly and yearly sentences deal with the date and every-day modes before they ask for
    // a position, so those two modes do not reach this test.
    const bool on = mode == daymode::on;
    switch (l) {
    case L::chinese:
        return on ? QStringLiteral("正数") : QStringLiteral("倒数");
    case L::japanese:
        return on ? QStringLiteral("正の数") : QStringLiteral("倒数");
    case L::spanish:
        return on ? QStringLiteral("en") : QStringLiteral("último");
    case L::english:
        break;
    }
    return on ? QStringLiteral("on") : QStringLiteral("last");
}

bool isDayUnit(const QString &unit)
{
    return dayUnitTexts().contains(unit);
}

// The unit of a day position as read: the day word for a day unit, the locale's long weekday name for a short
// weekday text, anything else as written.
QString unitWord(L l, const DateLocaleNames &names, const QString &unit)
{
    if (isDayUnit(unit))
        return dayWord(l);
    // The index found in the short list is used directly in the locale's list, so both must start
    // on the same weekday. If the locale's list is too short, `value` falls back to the unit as
    // written.
    const qsizetype weekday = shortWeekdayNames().indexOf(unit);
    if (weekday >= 0)
        return names.fullWeekdays.value(weekday, unit);
    return unit;
}

// T: "on day", "last 2 Monday", "倒数第 1 个星期一", "正の数3番目の日".
QString positionPhrase(L l, const DateLocaleNames &names, int mode, qint64 k, const QString &unit)
{
    const QString w = positionWord(l, mode);
    // Used by Spanish and English only. A number of 1 is left out, so 1 "day" reads "on day",
    // while 2 "Mon" counted from the end reads "last 2 Monday". Both variants bring the spaces
    // around them, so the neighbouring pieces must not add any.
    const QString spacedCount = one(k, QStringLiteral(" "), QStringLiteral(" ") + num(k) + QStringLiteral(" "));
    if (isDayUnit(unit)) {
        switch (l) {
        case L::chinese:
            // Chinese and Japanese write the number even when it is 1, as in "正数第 1 天".
            return w + QStringLiteral("第 ") + num(k) + QStringLiteral(" 天");
        case L::japanese:
            return w + num(k) + QStringLiteral("番目の日");
        case L::spanish:
            return w + spacedCount + QStringLiteral("día");
        case L::english:
            break;
        }
        return w + spacedCount + QStringLiteral("day");
    }
    const QString u = unitWord(l, names, unit);
    switch (l) {
    case L::chinese:
        return w + one(k, QStringLiteral("第 1 个"), QStringLiteral("第 ") + num(k) + QStringLiteral(" 个")) + u;
    case L::japanese:
        return w + num(k) + QStringLiteral("番目の") + u;
    case L::spanish:
    case L::english:
        break;
    }
    return w + spacedCount + u;
}

// F: put before a "last" position of a period of more than one month or year.
QString firstPeriodPrefix(L l, PeriodKind kind)
{
    const bool month = kind == PeriodKind::month;
    switch (l) {
    case L::chinese:
        // Starts with "的" because it follows the period directly: "每 2 个月" and this give "每 2
        // 个月的首月里".
        return month ? QStringLiteral("的首月里") : QStringLiteral("的首年里");
    case L::japanese:
        return month ? QStringLiteral("最初の月の") : QStringLiteral("最初の年の");
    case L::spanish:
        return month ? QStringLiteral("en el primer mes, ") : QStringLiteral("en el primer año, ");
    case L::english:
        break;
    }
    return month ? QStringLiteral("in the first month, ") : QStringLiteral("in the first year, ");
}

// T′: T, with F before it when the count is above 1 and the position is counted from the end.
QString periodPosition(L l, const DateLocaleNames &names, PeriodKind kind, qint64 n, int mode, qint64 k,
                       const QString &unit)
{
    const QString t = positionPhrase(l, names, mode, k, unit);
    // With a count of 2, the last "day" reads "every 2 months in the first month, last day", since
    // "last" alone could be taken for the end of the two months. With a count of 1 the period has
    // just one month or year, so nothing needs to be told apart.
    return n > 1 && mode == daymode::last ? firstPeriodPrefix(l, kind) + t : t;
}

// Mo(n), Y(n) and their Chinese and Japanese forms: "2 months", "2 meses", " 2 个月", "2ヶ月"; "year", "año",
// "年", "1年" for 1.
QString periodPhrase(L l, PeriodKind kind, qint64 n)
{
    const bool month = kind == PeriodKind::month;
    switch (l) {
    case L::chinese:
        // The space before the number belongs to the plural form only, so "每" can be put straight
        // in front: "每个月" for 1, "每 2 个月" for 2.
        return month ? one(n, QStringLiteral("个月"), QStringLiteral(" ") + num(n) + QStringLiteral(" 个月"))
                     : one(n, QStringLiteral("年"), QStringLiteral(" ") + num(n) + QStringLiteral(" 年"));
    case L::japanese:
        return num(n) + (month ? QStringLiteral("ヶ月") : QStringLiteral("年"));
    case L::spanish:
        return month ? one(n, QStringLiteral("mes"), num(n) + QStringLiteral(" meses"))
                     : one(n, QStringLiteral("año"), num(n) + QStringLiteral(" años"));
    case L::english:
        break;
    }
    return month ? one(n, QStringLiteral("month"), num(n) + QStringLiteral(" months"))
                 : one(n, QStringLiteral("year"), num(n) + QStringLiteral(" years"));
}

// Every day of the first period of n ≥ 2: "every 2 months", "每 2 个月", "2ヶ月ごと", "cada 2 meses".
QString everyPeriod(L l, PeriodKind kind, qint64 n)
{
    // `periodLead` also calls this with a count of 1 for Spanish and English, which gives "every
    // month" or "cada año".
    switch (l) {
    case L::chinese:
        return QStringLiteral("每") + periodPhrase(l, kind, n);
    case L::japanese:
        return periodPhrase(l, kind, n) + QStringLiteral("ごと");
    case L::spanish:
        return QStringLiteral("cada ") + periodPhrase(l, kind, n);
    case L::english:
        break;
    }
    return QStringLiteral("every ") + periodPhrase(l, kind, n);
}

// What comes before a date or a position in a period of n: "every 2 months ", "每 2 个月", "2ヶ月ごとの",
// "cada 2 meses "; "每个月", "每年" for 1.
QString periodLead(L l, PeriodKind kind, qint64 n)
{
    switch (l) {
    case L::chinese:
        return QStringLiteral("每") + one(n, QString(), QStringLiteral(" ") + num(n) + QStringLiteral(" ")) +
               (kind == PeriodKind::month ? QStringLiteral("个月") : QStringLiteral("年"));
    case L::japanese:
        // The closing "の" ties the period to the date or position that follows it.
        return periodPhrase(l, kind, n) + QStringLiteral("ごとの");
    case L::spanish:
    case L::english:
        break;
    }
    // Only Spanish and English get here, and both need a space before the date or position that
    // the caller appends.
    return everyPeriod(l, kind, n) + QStringLiteral(" ");
}

// ---- The kinds ----

// N(n): "week" / "2 weeks", "semana" / "2 semanas", "周" / " 2 周"; Japanese writes the count itself.
QString weekPhrase(L l, qint64 n)
{
    switch (l) {
    case L::chinese:
        return one(n, QStringLiteral("周"), QStringLiteral(" ") + num(n) + QStringLiteral(" 周"));
    case L::spanish:
        return one(n, QStringLiteral("semana"), num(n) + QStringLiteral(" semanas"));
    case L::japanese:
    case L::english:
        break;
    }
    return one(n, QStringLiteral("week"), num(n) + QStringLiteral(" weeks"));
}

QString weekdayList(L l, const DateLocaleNames &names, const QList<bool> &days)
{
    QStringList chosen;
    // Flag i picks entry i of the locale's weekday names, so that list must start on Monday as the
    // flags do. Flags 0, 2 and 4 give "Monday, Wednesday and Friday" in English.
    for (qsizetype i = 0; i < days.size(); ++i)
        if (days[i])
            chosen << names.fullWeekdays.value(i);
    switch (l) {
    case L::chinese:
        return joinDayNames(chosen, QStringLiteral("、"), QStringLiteral("和"));
    case L::japanese:
        return joinDayNames(chosen, QStringLiteral("、"), QStringLiteral("と"));
    case L::spanish:
        return joinDayNames(chosen, QStringLiteral(", "), QStringLiteral(" y "));
    case L::english:
        break;
    }
    return joinDayNames(chosen, QStringLiteral(", "), QStringLiteral(" and "));
}

// Picks one of three shapes by the marked days. For a count of 2 they read "every 2 weeks" when
// all days are marked, "every 2 weeks on Monday and Friday" when some are, and "once every 2
// weeks" when none is.
QString weeklySentence(L l, const DateLocaleNames &names, const WeeklyFormValues &v)
{
    const qint64 n = v.count;
    const QString week = weekPhrase(l, n);
    // The emptiness test is needed because an empty list contains no false either and would
    // otherwise pass for a full week.
    const bool all = !v.days.isEmpty() && !v.days.contains(false);
    // All seven days of each week are simply every day, so the weeks are not mentioned.
    if (all && n < 2)
        return everyDayPhrase(l, 1);
    if (all) {
        switch (l) {
        case L::chinese:
            return QStringLiteral("每") + week;
        case L::japanese:
            return num(n) + QStringLiteral("週間ごと");
        case L::spanish:
            return QStringLiteral("cada ") + week;
        case L::english:
            return QStringLiteral("every ") + week;
        }
    }
    // At least one day is marked here but not all, so the list passed on is never empty.
    if (v.days.contains(true)) {
        const QString list = weekdayList(l, names, v.days);
        switch (l) {
        case L::chinese:
            return QStringLiteral("每") + week + QStringLiteral("的") + list;
        case L::japanese:
            return num(n) + QStringLiteral("週間ごとの") + list;
        case L::spanish:
            return QStringLiteral("cada ") + week + QStringLiteral(" los ") + list;
        case L::english:
            return QStringLiteral("every ") + week + QStringLiteral(" on ") + list;
        }
    }
    // No day is marked. This is also where a weekly trigger ends up when its texts could not be
    // read, since its values then have no day set.
    switch (l) {
    case L::chinese:
        return QStringLiteral("每") + week + QStringLiteral("一次");
    case L::japanese:
        return one(n, QStringLiteral("週に1回"), num(n) + QStringLiteral("週間に1回"));
    case L::spanish:
        return QStringLiteral("una vez cada ") + week;
    case L::english:
        break;
    }
    return QStringLiteral("once every ") + week;
}

// A monthly date: "on day 15", "15号", "15日", "el día 15".
QString dayOfMonth(L l, qint64 day)
{
    // `day` is the number as people read it, from 1; the caller has already added 1 to the stored
    // index.
    switch (l) {
    case L::chinese:
        return num(day) + QStringLiteral("号");
    case L::japanese:
        return num(day) + QStringLiteral("日");
    case L::spanish:
        return QStringLiteral("el día ") + num(day);
    case L::english:
        break;
    }
    return QStringLiteral("on day ") + num(day);
}

// The order of the tests matters: the every-day and date modes use neither number nor unit and
// must be settled before a position phrase is built from them.
QString monthlySentence(L l, const DateLocaleNames &names, const MonthlyFormValues &v)
{
    const qint64 n = v.count;
    // A count from -11 to 0 names a month instead of counting months: -2 gives index 2, which is
    // March.
    const std::optional<int> month = monthOfCount(n);
    const QString monthName = month ? names.fullMonths.value(*month) : QString();
    if (v.mode == daymode::everyDay) {
        // Every day of a named month is described by the month's name alone, such as "March".
        if (month)
            return monthName;
        // Every day of the first month in a period of one month is every day, so a count of 1 uses
        // the daily phrase; 2 gives "every 2 months".
        return n >= 2 ? everyPeriod(l, PeriodKind::month, n) : everyDayPhrase(l, 1);
    }
    // The day index starts at 0, so 14 with a count of 1 reads "every month on day 15".
    if (v.mode == daymode::date)
        return periodLead(l, PeriodKind::month, n) + dayOfMonth(l, v.dayIndex + 1);
    if (!month)
        return periodLead(l, PeriodKind::month, n) +
               periodPosition(l, names, PeriodKind::month, n, v.mode, v.number, v.unit);
    // A named month takes the bare position, without the first-month prefix, as there is only one
    // month it can lie in: "every March last day".
    const QString t = positionPhrase(l, names, v.mode, v.number, v.unit);
    switch (l) {
    case L::chinese:
        return QStringLiteral("每个") + monthName + QStringLiteral("的") + t;
    case L::japanese:
        return monthName + QStringLiteral("の") + t;
    case L::spanish:
        return QStringLiteral("cada ") + monthName + QStringLiteral(" ") + t;
    case L::english:
        break;
    }
    return QStringLiteral("every ") + monthName + QStringLiteral(" ") + t;
}

QString yearlySentence(L l, const DateLocaleNames &names, const YearlyFormValues &v)
{
    const qint64 n = v.count;
    // The same rule as for months: each day of a one-year period is every day, and 2 gives "every
    // 2 years".
    if (v.mode == daymode::everyDay)
        return n >= 2 ? everyPeriod(l, PeriodKind::year, n) : everyDayPhrase(l, 1);
    // Both indices start at 0 and are written without padding, in the same form for each language:
    // month index 2 and day index 4 read "every year 3-5".
    if (v.mode == daymode::date)
        return periodLead(l, PeriodKind::year, n) + QStringLiteral("%1-%2").arg(v.monthIndex + 1).arg(v.dayIndex + 1);
    return periodLead(l, PeriodKind::year, n) +
           periodPosition(l, names, PeriodKind::year, n, v.mode, v.number, v.unit);
}

QString conditionSentence(L l, const DateLocaleNames &names, const ConditionFormValues &v)
{
    const QString &x = v.condition;
    // The number and unit are ignored in this direction, even though the values still carry them.
    if (v.direction == conditiondirection::immediately) {
        switch (l) {
        case L::chinese:
            return QStringLiteral("当 ") + x + QStringLiteral(" 时");
        case L::japanese:
            return x + QStringLiteral("の場合");
        case L::spanish:
            return QStringLiteral("cuando ") + x;
        case L::english:
            return QStringLiteral("when ") + x;
        }
    }
    // Any direction other than immediately and after is worded as before.
    const bool after = v.direction == conditiondirection::after;
    const QString u = unitWord(l, names, v.unit);
    const QString k = num(v.number);
    // Chinese and Japanese put the condition first, Spanish and English the number and unit: "1
    // day after x" against "xの後1日".
    switch (l) {
    case L::chinese:
        return x + QStringLiteral(" ") + (after ? QStringLiteral("之后") : QStringLiteral("之前")) +
               QStringLiteral("第 ") + k + QStringLiteral(" ") + u;
    case L::japanese:
        return x + QStringLiteral("の") + (after ? QStringLiteral("後") : QStringLiteral("前")) + k + u;
    case L::spanish:
        return k + QStringLiteral(" ") + u + QStringLiteral(" ") +
               (after ? QStringLiteral("después") : QStringLiteral("antes")) + QStringLiteral(" ") + x;
    case L::english:
        break;
    }
    return k + QStringLiteral(" ") + u + QStringLiteral(" ") + (after ? QStringLiteral("after") : QStringLiteral("before")) +
           QStringLiteral(" ") + x;
}

// The from date appended to a sentence: always for an advanced rule without on and last lists (absent, not
// merely empty), otherwise only for a date later than today. A from that is no date is shown as written.
QString withFromSuffix(const QString &sentence, const TriggerModel &trigger, L l, const CivilDate &today)
{
    const std::optional<QString> &from = trigger.from();
    if (!from || from->isEmpty())
        return sentence;
    const std::optional<CivilDate> date = parseCivilDateText(*from);
    const AdvancedRP *advanced = trigger.as<AdvancedRP>();
    const bool always = advanced && !advanced->on && !advanced->last;
    // A from equal to today does not count as later. A from that cannot be parsed has no date to
    // compare, so it gets past this line only through `always`.
    if (!always && !(date && *date > today))
        return sentence;
    // A parsed date is written through `toText`, not copied from the trigger, so the suffix has
    // one date form however the from was typed.
    const QString shown = date ? date->toText() : *from;
    switch (l) {
    case L::chinese:
        return sentence + QStringLiteral("（从 ") + shown + QStringLiteral(" 开始）");
    case L::japanese:
        return sentence + QStringLiteral("（") + shown + QStringLiteral("から）");
    case L::spanish:
        return sentence + QStringLiteral(" (desde ") + shown + QStringLiteral(")");
    case L::english:
        break;
    }
    return sentence + QStringLiteral(" (from ") + shown + QStringLiteral(")");
}

// A text that is no date is never later than today, so callers treat it like a date already
// reached.
bool isLaterThan(const QString &from, const CivilDate &today)
{
    const std::optional<CivilDate> date = parseCivilDateText(from);
    return date && *date > today;
}

} // namespace

SentenceLanguage sentenceLanguageOf(const QString &language)
{
    // Keeps only what stands before the first "_" or "-" and ignores case, so "zh_CN", "zh-Hans"
    // and "ES" are all recognised. An empty or unknown code falls through to English.
    const QString code = language.section(u'_', 0, 0).section(u'-', 0, 0).trimmed().toLower();
    if (code == QLatin1String("zh"))
        return L::chinese;
    if (code == QLatin1String("ja"))
        return L::japanese;
    if (code == QLatin1String("es"))
        return L::spanish;
    return L::english;
}

// "every 3 days", "每 3 天", "3日ごと", "cada 3 días"; for 1 "every day", "每天", "1日ごと", "cada día".
QString everyDayPhrase(SentenceLanguage l, qint64 n)
{
    // The weekly, monthly and yearly sentences also call this with 1 when their values amount to
    // every day, so a change to the wording for 1 shows in those kinds too.
    switch (l) {
    case L::chinese:
        return QStringLiteral("每") + one(n, QString(), QStringLiteral(" ") + num(n) + QStringLiteral(" ")) +
               QStringLiteral("天");
    case L::japanese:
        return num(n) + QStringLiteral("日ごと");
    case L::spanish:
        return QStringLiteral("cada ") + one(n, QStringLiteral("día"), num(n) + QStringLiteral(" días"));
    case L::english:
        break;
    }
    return QStringLiteral("every ") + one(n, QStringLiteral("day"), num(n) + QStringLiteral(" days"));
}

// `kind` decides which values are derived, and a trigger of another kind is described by that
// kind's default record: the monthly default reads "every month on day". The from suffix looks at
// the trigger itself, not at the kind.
QString describeTrigger(const TriggerModel &trigger, TriggerEditorKind kind, SentenceLanguage language,
                        const DateLocaleNames &names, const CivilDate &today)
{
    QString sentence;
    switch (kind) {
    case TriggerEditorKind::daily:
        sentence = everyDayPhrase(language, dailyValuesOf(trigger).count);
        break;
    case TriggerEditorKind::weekly:
        sentence = weeklySentence(language, names, weeklyValuesOf(trigger));
        break;
    case TriggerEditorKind::monthly:
        sentence = monthlySentence(language, names, monthlyValuesOf(trigger));
        break;
    case TriggerEditorKind::yearly:
        sentence = yearlySentence(language, names, yearlyValuesOf(trigger));
        break;
    case TriggerEditorKind::whatIf:
        sentence = conditionSentence(language, names, conditionValuesOf(trigger));
        break;
    case TriggerEditorKind::outOfScope:
        // Returns at once because `triggerToText` places the from date itself; going on to the
        // suffix step could show it twice.
        return triggerToText(trigger);
    }
    return withFromSuffix(sentence, trigger, language, today);
}

// Writes the trigger's own texts in fixed English wording, without parsing them, so it also works
// for texts the grammar does not accept.
QString triggerToText(const TriggerModel &trigger, const CivilDate &today)
{
    const QString from = trigger.from().value_or(QString());
    // Shared by all kinds except the advanced rule, which puts its from in front of the text. The
    // from is shown as written, and only when it is a date after today.
    const QString fromNote =
        !from.isEmpty() && isLaterThan(from, today) ? QStringLiteral(" (from ") + from + QStringLiteral(")") : QString();
    const QString comma = QStringLiteral(", ");
    return trigger.when(
        [&](const DateRP &d) -> QString {
            // The every list wins when a date rule carries both lists; "Mon" and "Fri" in it read
            // "every Mon, Fri".
            if (d.every)
                return QStringLiteral("every ") + d.every->join(comma) + fromNote;
            if (d.on)
                return QStringLiteral("on next ") + d.on->join(comma) + fromNote;
            return fromNote;
        },
        [&](const AdvancedRP &a) -> QString {
            // Absent and empty lists both become an empty text here, so neither adds a word. The
            // from test below still tells them apart.
            const QString on = a.on ? a.on->join(comma) : QString();
            const QString last = a.last ? a.last->join(comma) : QString();
            QString text = QStringLiteral("every ") + a.every;
            if (!on.isEmpty())
                text += QStringLiteral(" on ") + on;
            // The joining word depends on whether an on part was written: "every 2month on 1day
            // and last 1day", but "every 2month last 1day".
            if (!last.isEmpty())
                text += (on.isEmpty() ? QStringLiteral(" last ") : QStringLiteral(" and last ")) + last;
            // Without either list the from is shown whatever its date, even if it cannot be
            // parsed. Once a list is present, even an empty one, only a date after today is shown.
            if (!from.isEmpty() && ((!a.on && !a.last) || isLaterThan(from, today)))
                text = QStringLiteral("from ") + from + QStringLiteral(" ") + text;
            return text;
        },
        [&](const DependP &d) -> QString {
            // Before is tested first and so wins if both are set. An empty text counts as absent,
            // and with neither the rule reads "when" and the condition.
            if (d.before && !d.before->isEmpty())
                return *d.before + QStringLiteral(" before ") + d.ifValue + fromNote;
            if (d.after && !d.after->isEmpty())
                return *d.after + QStringLiteral(" after ") + d.ifValue + fromNote;
            return QStringLiteral("when ") + d.ifValue + fromNote;
        },
        [&](const DynCheckP &d) -> QString {
            QString text = QStringLiteral("ask ") + d.ask.about;
            // The last value is added in parentheses only once there is one, so a check without it
            // reads just "ask" and its subject.
            if (!d.ask.lastValue.isEmpty())
                text += QStringLiteral(" (") + d.ask.lastValue + QStringLiteral(")");
            return text + fromNote;
        });
}

QString triggerToText(const TriggerModel &trigger)
{
    // Today is the date in the local time zone, so the from note can disappear at local midnight.
    return triggerToText(trigger, DateTime::now(Zone::local()).date());
}

QString readableTriggerText(const TriggerModel &trigger, SentenceLanguage language, const DateLocaleNames &names,
                            const CivilDate &today)
{
    // The kind comes from the trigger itself, so the sentence is built from the same values its
    // form would show. Without a kind the text is the English one, whatever the language.
    if (const std::optional<TriggerEditorKind> kind = editorKindOf(trigger))
        return describeTrigger(trigger, *kind, language, names, today);
    return triggerToText(trigger);
}

QString joinDayNames(const QStringList &names, const QString &separator, const QString &lastJoiner)
{
    // Must come first, since `first` and `last` may not be called on an empty list.
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return names.first();
    // The separator goes between all names but the last, which gets the joiner instead. Two names
    // have no separator at all: "Monday and Friday".
    return names.first(names.size() - 1).join(separator) + lastJoiner + names.last();
}

} // namespace zmk
