#pragma once

#include "model/date_time.h"
#include "model/plan_catg.h"
#include "model/state_notifier.h"
#include "platform/stream.h"
#include "settings/settings_model.h"

#include <optional>

namespace zmk {

// The day list should scroll once to its interesting place on its next build (`isFirstViewMyDayProvider`).
class FirstViewMyDayNotifier : public StateNotifier<bool>
{
public:
    FirstViewMyDayNotifier() : StateNotifier(true) {}
};

// The day whose list stopped waiting for the inference server at the user's word (`stoppedGenerationProvider`): the
// day list shows that day's stored tasks without asking the server again; the footer's generate entry still asks.
// None until the user stops a wait.
class StoppedGenerationNotifier : public StateNotifier<std::optional<DateTime>>
{
public:
    StoppedGenerationNotifier() : StateNotifier(std::nullopt) {}
    void stop(const DateTime &day) { setState(day); }
    // Whether the day is the calendar day the user stopped the wait of.
    bool isStopped(const DateTime &day) const { return state() && state()->date() == day.date(); }
};

// The day view lists the tasks without a date instead of a day (`dateIsUnspecifiedProvider`).
class DateIsUnspecifiedNotifier : public StateNotifier<bool>
{
public:
    DateIsUnspecifiedNotifier() : StateNotifier(false) {}
};

// The day the day view shows (`selectedDateProvider`): a full date-time of which readers use the calendar day.
// It starts at the shifted today of the settings and moves on with every shifted day turnover (`shiftedDays`,
// from the day clock) until the user picks a day; a picked day stays picked. Built anew when the settings change.
class SelectedDateNotifier : public StateNotifier<DateTime>
{
public:
    SelectedDateNotifier(SettingsModel settings, FirstViewMyDayNotifier &firstView,
                         const Stream<DateTime> &shiftedDays = {});

    // Shows exactly `date`, time of day included; re-arms the first-view scroll.
    void setDate(const DateTime &date);
    // Shows midnight of the calendar day of `date` (its own year, month and day) in the settings' zone.
    void setDay(const DateTime &date);
    // The user chose the shown day.
    bool isPicked() const { return m_picked; }

private:
    void show(const DateTime &date);

    SettingsModel m_settings;
    FirstViewMyDayNotifier &m_firstView;
    bool m_picked = false;
    Subscription m_turnovers;
};

// The number of yesterday's unfinished tasks still to be told, or none (`yesterdayUncompletedCountProvider`).
class YesterdayUncompletedCountNotifier : public StateNotifier<std::optional<qint64>>
{
public:
    YesterdayUncompletedCountNotifier() : StateNotifier(std::nullopt) {}
};

// The plan category chosen on the plans page, or none (`selectedCatgProvider`).
class SelectedCatgNotifier : public StateNotifier<std::optional<PlanCatg>>
{
public:
    SelectedCatgNotifier() : StateNotifier(std::nullopt) {}
};

} // namespace zmk
