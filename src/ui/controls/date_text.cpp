/*
 * Converts calendar days to and from the text the controls use, and gives the current local day.
 */
#include "date_text.h"

namespace zmk {

QString dateText(const CivilDate &date)
{
    // 5 March 2024 becomes "2024-03-05"; the padding keeps the width fixed.
    return QStringLiteral("%1-%2-%3")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

std::optional<CivilDate> parseControlDateText(const QString &text)
{
    return CivilDate::fromText(text.trimmed());
}

CivilDate today()
{
    return DateTime::now(Zone::local()).date();
}

} // namespace zmk
