/*
 * Builds the quick-add form's starting drafts and moves a date-time onto another calendar date.
 */
#include "task/temp_item.h"

namespace zmk {

DateTime TempItemState::unsetDateMarker()
{
    return DateTime::fromCivil(Zone::utc(), 0, 1, 1);
}

TempItemState TempItemState::firstTaskDraft()
{
    return TempItemState().copyWith([](TempItemState &s) { s.selectedDate = unsetDateMarker(); });
}

TempItemState TempItemState::firstPlanDraft()
{
    return TempItemState();
}

DateTime withDate(const DateTime &time, int year, int month, int day)
{
    // The time of day is carried over in microseconds, so no fraction of a second is lost.
    return DateTime::fromCivil(time.isUtc() ? Zone::utc() : Zone::local(), CivilDate{year, month, day},
                               time.microsOfDay());
}

} // namespace zmk
