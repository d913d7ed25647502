#pragma once

// Whether a day's plans were generated, and this device's row of the devices table, which tells when the
// device last pulled from the sync server.

#include "database/row_records.h"
#include "model/date_time.h"

#include <QString>
#include <optional>

namespace zmk::db {

class AppDatabase;

// Whether the date's record exists and has its plans updated.
bool isPlanUpdatedOn(AppDatabase &db, const DateTime &date);

// The devices row of an identity ("me", "inferServer", …), the first one when several share it.
std::optional<Device> findDeviceByIdentity(AppDatabase &db, const QString &identity);
// This device's own row (identity "me").
std::optional<Device> findMe(AppDatabase &db);

} // namespace zmk::db
