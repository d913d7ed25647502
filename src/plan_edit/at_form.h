#pragma once

// The check the start-time dialogs run before they close with a start time: a time word's offset may not pass a
// day, and an order relation needs the tag it is "after" or "before". The dialogs only ask whether there is an
// error and show their own translated texts; these English texts are the ones a plan's validation would give.

#include "plan/time_spec.h"

#include <QStringList>

namespace zmk {

struct AtForm
{
    // clock: none. wordOffset: "at offset cannot exceed 24h" when the offset is more than 24 hours (exactly 24 hours
    // passes). order: "at requires a tag after \"after\" / \"before\"" when the tag is empty after trimming.
    static QStringList validate(const TimeSpec &spec);
};

} // namespace zmk
