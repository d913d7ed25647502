#pragma once

#include "model/date_time.h"
#include "model/record.h"

namespace zmk {

// A range of calendar days, both ends included; `start` is not after `end`.
struct DayRange
{
    CivilDate start;
    CivilDate end;
    ZMK_RECORD(DayRange, start, end)
};

} // namespace zmk
