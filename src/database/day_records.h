#pragma once

// The per-day records (events_in_day) that mark a day's plans as generated, and this device's row of
// the devices table, which tells when the device last pulled from the sync server.

#include "database/row_records.h"
#include "model/date_time.h"

#include <QString>
#include <optional>

namespace zmk::db {

class AppDatabase;

// Before this day (local midnight) a stored day record gives the inference no starting point: the
// evaluation then starts now.
inline constexpr int kDayRecordStartYear = 2026;
inline constexpr int kDayRecordStartMonth = 3;

class EventsInDayRepository
{
public:
    explicit EventsInDayRepository(AppDatabase &db) : m_db(db) {}
    static EventsInDayRepository &of(AppDatabase &db);

    // The record of the date's local date text, or none.
    std::optional<EventsInDayData> findDay(const DateTime &date) const;
    // The record of the date, inserted first when there is none (a new id, no zone, not updated,
    // pending). Reads and writes in one transaction, so two callers make one record.
    EventsInDayData getOrCreateDay(const DateTime &date);
    // Marks the record (by its uuid) as having its plans updated, pending for sync.
    void markPlanUpdated(const Uuid &uuid);

    // The first day the day's inference covers, in the zone (the device's for none or ""): the
    // latest record of no zone whose plans were updated, at midnight of the next day; but never
    // earlier than three days before now. Now when there is no such record (or its date does not
    // read), when it lies before 1 March 2026, or when no zone is given.
    DateTime startFrom(const std::optional<QString> &zone) const;

private:
    AppDatabase &m_db;
};

// Whether the date's record exists and has its plans updated.
bool isPlanUpdatedOn(AppDatabase &db, const DateTime &date);

// The devices row of an identity ("me", "inferServer", …), the first one when several share it.
std::optional<Device> findDeviceByIdentity(AppDatabase &db, const QString &identity);
// This device's own row (identity "me").
std::optional<Device> findMe(AppDatabase &db);

} // namespace zmk::db
