/*
 * Splits a trigger text into an optional count and a run of ASCII letters, then looks the letters
 * up in word lists. The period and day-position readers share that split but differ in the lookup:
 * period units ignore case, while day units, weekdays and month names must match exactly. A text
 * that does not fit gives an empty optional, and nothing here changes state.
 */
#include "plan_edit/trigger_grammar.h"

#include "plan/trigger.h"

namespace zmk {

namespace {

// QChar::isDigit would also accept the digits of other scripts, which are no part of this grammar.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A count written before a word: the digits (1 when there are none) and the letters after them. None unless the
// whole text is digits followed by one or more ASCII letters, or when the digits do not fit in 64 bits.
struct CountedWord
{
    qint64 count;
    // A view into the caller's text, so it must not outlive that text; `parseDayPosition` copies
    // it for its result.
    QStringView letters;
};

std::optional<CountedWord> splitCountedWord(QStringView text)
{
    qsizetype digits = 0;
    while (digits < text.size() && isAsciiDigit(text[digits]))
        ++digits;
    const QStringView letters = text.mid(digits);
    if (letters.isEmpty())
        return std::nullopt;
    for (QChar c : letters)
        if (!isAsciiLetter(c))
            return std::nullopt;
    qint64 count = 1;
    if (digits > 0) {
        bool ok = false;
        count = text.first(digits).toLongLong(&ok, 10);
        // The run holds only ASCII digits, so the conversion can fail only by overflow:
        // "9223372036854775808day" is rejected here, not read as some other count.
        if (!ok)
            return std::nullopt;
    }
    return CountedWord{count, letters};
}

std::optional<PeriodUnit> periodUnitOf(const QString &lowerLetters)
{
    struct Entry
    {
        const char16_t *text;
        PeriodUnit unit;
    };
    static const Entry entries[] = {
        {u"d", PeriodUnit::day},     {u"day", PeriodUnit::day},       {u"days", PeriodUnit::day},
        {u"w", PeriodUnit::week},    {u"week", PeriodUnit::week},     {u"weeks", PeriodUnit::week},
        {u"m", PeriodUnit::month},   {u"month", PeriodUnit::month},   {u"months", PeriodUnit::month},
        {u"y", PeriodUnit::year},    {u"year", PeriodUnit::year},     {u"years", PeriodUnit::year},
    };
    for (const Entry &e : entries)
        if (lowerLetters == QStringView(e.text))
            return e.unit;
    return std::nullopt;
}

std::optional<int> indexIn(const QStringList &names, QStringView text)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i] == text)
            return int(i);
    return std::nullopt;
}

} // namespace

const QStringList &dayUnitTexts()
{
    static const QStringList units{QStringLiteral("d"), QStringLiteral("day"), QStringLiteral("days")};
    return units;
}

std::optional<Period> parsePeriod(QStringView text)
{
    if (const std::optional<CountedWord> word = splitCountedWord(text)) {
        if (const std::optional<PeriodUnit> unit = periodUnitOf(word->letters.toString().toLower()))
            return Period{word->count, *unit};
    }
    // Reached also when the split worked but its letters are no unit. "Mar" splits into 1 and
    // "Mar", misses the unit table and is found here; "3Mar" fails because the whole text, digits
    // included, is looked up.
    if (monthNameIndex(text))
        return Period{1, PeriodUnit::month};
    return std::nullopt;
}

std::optional<DayPosition> parseDayPosition(QStringView text)
{
    const std::optional<CountedWord> word = splitCountedWord(text);
    if (!word)
        return std::nullopt;
    if (!indexIn(dayUnitTexts(), word->letters) && !weekdayNameIndex(word->letters))
        return std::nullopt;
    return DayPosition{word->count, word->letters.toString()};
}

std::optional<int> monthNameIndex(QStringView text)
{
    if (const std::optional<int> i = indexIn(shortMonthNames(), text))
        return i;
    return indexIn(fullMonthNames(), text);
}

std::optional<int> weekdayNameIndex(QStringView text)
{
    if (const std::optional<int> i = indexIn(shortWeekdayNames(), text))
        return i;
    return indexIn(fullWeekdayNames(), text);
}

} // namespace zmk
