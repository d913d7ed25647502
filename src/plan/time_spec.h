#pragma once

// Time specs: the short text that says when a task happens ("07:30", "sunrise + 30min", "after lunch",
// each optionally "about …"), read into the record the editors show and edit.

#include "model/date_time.h"
#include "model/record.h"

#include <QString>
#include <optional>

namespace zmk {

ZMK_ENUM(TimeSpecKind, clock, wordOffset, order)
ZMK_ENUM(TimeSpecPrecision, exact, approx)
ZMK_ENUM(OrderRelation, after, before)

// The parsed form of a time text. Editors own and change their copy.
struct TimeSpec
{
    TimeSpecKind kind = TimeSpecKind::clock;
    TimeSpecPrecision precision = TimeSpecPrecision::exact;
    // For `clock`: the time of day, held as a local date-time on 1 January of year 0.
    std::optional<DateTime> clock;
    // For `wordOffset`: the named time ("sunrise", "tomorrow_dawn"), or the whole text when no offset reads.
    QString word;
    bool plus = false;
    int hours = 0;
    int minutes = 0;
    // For `order`.
    OrderRelation relation = OrderRelation::after;
    QString tag;
    ZMK_RECORD(TimeSpec, kind, precision, clock, word, plus, hours, minutes, relation, tag)

    // The text form parseTimeSpec reads back, by kind: "HH:MM:SS"; the trimmed word, then " + 1h30min" or
    // " - 45min" when the offset is not zero; "after " or "before " and the trimmed tag. "about " goes in front of
    // the first two when approximate, never of an order. No text when the current kind has nothing set (no clock
    // time, an empty word or tag), whatever the other kinds' fields hold.
    std::optional<QString> toText() const;
};

// "after lunch", "BEFORE_lunch": the relation and the tag; no value when the text is no order form.
struct OrderSpec
{
    OrderRelation relation = OrderRelation::after;
    QString tag;
    ZMK_RECORD(OrderSpec, relation, tag)
};
std::optional<OrderSpec> parseOrderSpec(const std::optional<QString> &text);

// Never fails: a text that is no clock, order or offset form ends as a `wordOffset` holding the whole text.
TimeSpec parseTimeSpec(const std::optional<QString> &text);

} // namespace zmk
