#pragma once

// Triggers written as their JSON, as a plan stores them.

#include "model/record_test_helpers.h"
#include "plan/print.h"
#include "plan/trigger.h"

namespace zmk::test {

inline TriggerModel trig(const char *json)
{
    return TriggerModel::fromJson(js(json));
}

} // namespace zmk::test
