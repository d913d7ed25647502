/*
 * Works out the first and last selectable day from the loaded journal days, or from fixed
 * defaults.
 */
#include "task/journal_bounds.h"

#include <algorithm>

namespace zmk {

DayRange defaultDatePickerRange()
{
    return {CivilDate{2020, 1, 1}, CivilDate{2050, 1, 1}};
}

DayRange JournalDays::clampedRange() const
{
    CivilDate start = earliestTaskDay.value_or(today);
    // The largest day is searched for, so taskDays needs no order; the empty list is handled first
    // because it has no element to dereference.
    CivilDate end = taskDays.isEmpty() ? today : *std::max_element(taskDays.cbegin(), taskDays.cend());
    if (start > referenceDay)
        start = referenceDay;
    if (end < referenceDay)
        end = referenceDay;
    return {start, end};
}

DayRange journalDateRange(const std::optional<JournalDays> &days)
{
    return days ? days->clampedRange() : defaultDatePickerRange();
}

} // namespace zmk
