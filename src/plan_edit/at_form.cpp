/*
 * Checks a start time by its kind and returns either an empty list or a single error text.
 */
#include "plan_edit/at_form.h"

#include <chrono>

namespace zmk {

QStringList AtForm::validate(const TimeSpec &spec)
{
    switch (spec.kind) {
    case TimeSpecKind::clock:
        return {};
    case TimeSpecKind::wordOffset: {
        using namespace std::chrono;
        // 23 hours and 60 minutes make exactly 24 hours and pass; one more minute fails.
        const microseconds offset = hours(spec.hours) + minutes(spec.minutes);
        if (offset > hours(24))
            return {QStringLiteral("at offset cannot exceed 24h")};
        return {};
    }
    case TimeSpecKind::order:
        if (spec.tag.trimmed().isEmpty())
            return {QStringLiteral("at requires a tag after \"after\" / \"before\"")};
        return {};
    }
    return {};
}

} // namespace zmk
