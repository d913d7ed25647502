/*
 * Holds the shown day, which follows the shifted-day stream until setDate or setDay sets the
 * picked flag; later changes of either kind go through show.
 */
#include "task/day_view_state.h"

#include "settings/today.h"

namespace zmk {

SelectedDateNotifier::SelectedDateNotifier(SettingsModel settings, FirstViewMyDayNotifier &firstView,
                                           const Stream<DateTime> &shiftedDays)
    : StateNotifier(shiftedToday(settings, DateTime::now(Zone::utc()))), m_settings(std::move(settings)),
      m_firstView(firstView)
{
    m_turnovers = shiftedDays.subscribe([this](const DateTime &today) {
        if (!m_picked)
            show(today);
    });
}

void SelectedDateNotifier::setDate(const DateTime &date)
{
    m_picked = true;
    show(date);
}

void SelectedDateNotifier::setDay(const DateTime &date)
{
    m_picked = true;
    // Keeps the year, month and day that date reads in its own zone, not its instant.
    show(DateTime::fromCivil(m_settings.zone(), date.date()));
}

void SelectedDateNotifier::show(const DateTime &date)
{
    // Raised first, so whatever reacts to the new date finds it true.
    m_firstView.setState(true);
    setState(date);
}

} // namespace zmk
