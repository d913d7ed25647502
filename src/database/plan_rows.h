#pragma once

// Conversions between the plan engine's records and the rows of the plans, plan states and day
// records tables.

#include "database/row_records.h"
#include "plan/plan.h"
#include "plan/plan_state.h"

namespace zmk::db {

// A stored plan. A definition that does not read (no JSON, or no plan definition) gives a plan that
// shows unreadablePlanModel() and keeps the stored text (Plan::unreadableJson); every other column is
// read as it is. The stored times become local date-times; a reason other than "proposed" is planned.
Plan toPlan(const PlanInfo &row);

// The update values of a plan: its definition and the columns that follow from it, category, deleted
// flag, links, zone and pack path, with the update time now, pending and no last modifier. The order
// number, creation time, version and sync flag are left as stored. An unreadable plan whose definition
// was not replaced keeps its stored text, and the columns that follow from the definition (tags, off,
// comment) stay as stored too.
PlanInfosCompanion fromPlanRecord(const Plan &plan);

// The insert values of a plan under a new random (version 4) uuid, with `seq` or else the plan's own
// number, and its sync flag; the times, version and sync status take the column defaults.
PlanInfosCompanion planInsertCompanion(const Plan &plan, std::optional<qint64> seq = std::nullopt);

// A stored state of a plan on a day: its status by code (an unknown code is the PlanStatus error), the
// deletion flag and the decoded diff; code 0 and no content, which are not stored.
PlanState planStateFromRow(const PlanStateInDay &row);

// The values of a plan's state on a date (the local date text): no zone, the status code, the deletion
// flag (false when absent) and the diff's JSON text, or none.
PlanStateInDaysCompanion planStateForPlanDay(const QString &date, const Uuid &planUuid, const PlanState &state);

// The values of a new day record of a date: a new random uuid, no zone, plans not yet updated,
// pending, no last modifier, sync enabled; the times and version take the column defaults.
EventsInDayCompanion newDayRecordValues(const DateTime &date);

} // namespace zmk::db
