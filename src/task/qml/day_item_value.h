#pragma once

#include "plan/task_wrapper.h"

#include <QMetaType>
#include <QVariant>
#include <optional>

namespace zmk {

// A day item as it travels through QML (a list model's role, a row's `item`): QVariant needs a type it can
// make empty, which the item itself is not.
struct DayItemValue
{
    std::optional<TaskWrapper> item;

    static QVariant wrap(const TaskWrapper &item) { return QVariant::fromValue(DayItemValue{item}); }
    // The item a QVariant holds; none for anything else.
    static std::optional<TaskWrapper> from(const QVariant &value)
    {
        if (!value.canConvert<DayItemValue>())
            return std::nullopt;
        return value.value<DayItemValue>().item;
    }
    friend bool operator==(const DayItemValue &a, const DayItemValue &b) { return a.item == b.item; }
};

} // namespace zmk

Q_DECLARE_METATYPE(zmk::DayItemValue)
