#pragma once

#include "model/date_time.h"

#include <QString>
#include <optional>

namespace zmk {

// The dates of the controls travel to and from QML as "YYYY-MM-DD" (four-digit year, month and day
// padded to two): QML's Date carries a time and a zone and shifts calendar days across zones.
QString dateText(const CivilDate &date);
std::optional<CivilDate> parseControlDateText(const QString &text);
// Today in the device's zone (from the injectable clock).
CivilDate today();

} // namespace zmk
