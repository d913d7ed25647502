/*
 * Holds the two ends of a date range and the limits around it, exchanging them with QML as text.
 * The setters ignore text that is not a date and emit nothing then, while open() falls back to the
 * latest date. The quick ranges are computed from the latest date, not from today.
 */
#include "date_range_state.h"

#include "date_text.h"

namespace zmk {

namespace {

// Takes a day given as text; text that is not a date changes nothing.
bool assign(CivilDate &target, const QString &text)
{
    const auto date = parseControlDateText(text);
    if (!date)
        return false;
    target = *date;
    return true;
}

} // namespace

DateRangeState::DateRangeState(QObject *parent) : QObject(parent) {}

QString DateRangeState::earliest() const
{
    return dateText(m_earliest);
}

QString DateRangeState::latest() const
{
    return dateText(m_latest);
}

QString DateRangeState::start() const
{
    return dateText(m_start);
}

QString DateRangeState::end() const
{
    return dateText(m_end);
}

void DateRangeState::setEarliest(const QString &date)
{
    if (assign(m_earliest, date))
        Q_EMIT changed();
}

void DateRangeState::setLatest(const QString &date)
{
    if (assign(m_latest, date))
        Q_EMIT changed();
}

void DateRangeState::open(const QString &initialStart, const QString &initialEnd)
{
    m_start = parseControlDateText(initialStart).value_or(m_latest);
    m_end = parseControlDateText(initialEnd).value_or(m_latest);
    Q_EMIT changed();
}

void DateRangeState::setStart(const QString &date)
{
    if (assign(m_start, date))
        Q_EMIT changed();
}

void DateRangeState::setEnd(const QString &date)
{
    if (assign(m_end, date))
        Q_EMIT changed();
}

void DateRangeState::choose(int range)
{
    const CivilDate r = m_latest;
    CivilDate start = r;
    switch (range) {
    case ThisWeek:
        // Back to Monday: for a Wednesday, weekday 3, this is two days earlier.
        start = r.addDays(1 - r.weekday());
        break;
    case Last7Days:
        // The latest day counts as one of the seven: 2025-03-10 gives a start of 2025-03-04.
        start = r.addDays(-6);
        break;
    case ThisMonth:
        start = CivilDate{r.year, r.month, 1};
        break;
    case Last30Days:
        start = r.addDays(-29);
        break;
    default:
        // An unknown range leaves both dates alone and emits nothing.
        return;
    }
    // A range reaching back past the earliest date is cut off there, so it can be shorter than its
    // name says.
    m_start = std::max(start, m_earliest);
    m_end = r;
    Q_EMIT changed();
}

} // namespace zmk
