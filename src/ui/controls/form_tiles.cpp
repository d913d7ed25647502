#include "form_tiles.h"

#include "date_text.h"
#include "model/date_helpers.h"
#include "model/duration.h"

#include <QTextBoundaryFinder>
#include <chrono>

namespace zmk {

QString FormTiles::fromDayText(const QString &date, const QString &unit)
{
    const std::optional<CivilDate> day = parseControlDateText(date);
    if (!day)
        return {};
    // The same texts as a trigger's from written for a year or a month.
    if (unit == QLatin1String("year") && day->month == 1 && day->day == 1)
        return yearText(*day);
    if (unit == QLatin1String("month") && day->day == 1)
        return yearMonthText(*day);
    return dateText(*day);
}

QString FormTiles::durationText(double seconds)
{
    return formatDurationCompact(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)));
}

QString FormTiles::avatarLetter(const QString &name)
{
    if (name.isEmpty())
        return {};
    // The first character as a reader sees it: a letter with its combining marks, a flag's two regional
    // indicators or an emoji sequence stay whole, so the avatar never shows half of one.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : name.size()).toUpper();
}

QString FormTiles::shownReason(const QString &reason, bool isPlan)
{
    if (reason == QLatin1String("planned") || reason == QLatin1String("proposed"))
        return reason;
    return isPlan ? QStringLiteral("planned") : QStringLiteral("proposed");
}

QString FormTiles::nextReason(const QString &reason)
{
    return reason == QLatin1String("planned") ? QStringLiteral("proposed") : QStringLiteral("planned");
}

} // namespace zmk
