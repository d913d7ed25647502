#pragma once

// Failure output of records and other values in their own text form.

#include <ostream>

namespace zmk {

template<typename T>
requires requires(const T &v)
{
    v.toString();
}
void PrintTo(const T &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}

} // namespace zmk
