#pragma once

// Failure messages show values in their readable text forms instead of raw bytes.

#include "database/qt_printing.h"
#include "model/record.h"
#include "plan/trigger.h"

#include <ostream>

namespace zmk {

template<typename T>
requires rec::IsRecord<T>::value void PrintTo(const T &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}

inline void PrintTo(const TriggerModel &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}

inline void PrintTo(const DateTime &value, std::ostream *os)
{
    *os << value.toIsoString().toStdString() << " [" << value.zone().name().toStdString() << "]";
}

} // namespace zmk
