/*
 * Keeps the two ends of a chosen date span and the limits around it, passing dates in and out as
 * text. In the single-date setters, text that does not parse leaves the stored date as it was and
 * emits nothing; an accepted date emits changed() even when it equals the old one.
 */
#include "date_range_state.h"

#include "date_text.h"

namespace zmk {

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
    if (const auto d = parseDateText(date)) {
        m_earliest = *d;
        Q_EMIT changed();
    }
}

void DateRangeState::setLatest(const QString &date)
{
    if (const auto d = parseDateText(date)) {
        m_latest = *d;
        Q_EMIT changed();
    }
}

void DateRangeState::open(const QString &initialStart, const QString &initialEnd)
{
    // Text that does not parse falls back to the latest date, so the limits have to be set before
    // this call.
    m_start = parseDateText(initialStart).value_or(m_latest);
    m_end = parseDateText(initialEnd).value_or(m_latest);
    Q_EMIT changed();
}

void DateRangeState::setStart(const QString &date)
{
    if (const auto d = parseDateText(date)) {
        m_start = *d;
        Q_EMIT changed();
    }
}

void DateRangeState::setEnd(const QString &date)
{
    if (const auto d = parseDateText(date)) {
        m_end = *d;
        Q_EMIT changed();
    }
}

void DateRangeState::choose(int range)
{
    const CivilDate r = m_latest;
    CivilDate start = r;
    switch (range) {
    case ThisWeek:
        // With weekday() 3 this goes back two days, to the day numbered 1.
        start = r.addDays(1 - r.weekday());
        break;
    case Last7Days:
        // The latest day counts too: the 10th gives the 4th to the 10th, seven days.
        start = r.addDays(-6);
        break;
    case ThisMonth:
        start = CivilDate{r.year, r.month, 1};
        break;
    case Last30Days:
        start = r.addDays(-29);
        break;
    default:
        // An unknown range leaves both ends untouched and emits nothing.
        return;
    }
    // A preset reaching back past the earliest date is cut short there.
    m_start = std::max(start, m_earliest);
    m_end = r;
    Q_EMIT changed();
}

} // namespace zmk
