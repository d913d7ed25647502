#pragma once

// The enumerations shared by the records and the application's contexts. Each prints as
// "Name.value" and is read back by its value's name (record.h).

#include "model/record.h"

namespace zmk {

// The context the program runs in: the main application or the home-screen widget's callback.
ZMK_ENUM(AppMode, normal, widget)

// A change of the synced preferences: written on this device, or written by sync from the server.
ZMK_ENUM(UserPrefChange, localChanged, applied)

// Who carries a task out, and through which channel.
ZMK_ENUM(AssignTarget, myself, machine, nobody)
ZMK_ENUM(AssignChannel, app, web, email, api, nothing)

// Why a task is linked to a progress record: it was planned, or a plan proposed it.
ZMK_ENUM(PgReason, planned, proposed)

// Where a synced record stands with the server.
ZMK_ENUM(SyncStatus, pending, applied, rejected, ignore, conflict)

// How an importer of synced records writes them: as the server holds them (a full download), or as this device's
// own changes (a data file, the sample data), which then wait for the next upload.
ZMK_ENUM(ImportMode, serverCopy, localChanges)

// What a progress record counts, and whether it counts down (reverse) or up (forward).
ZMK_ENUM(ProgressDebtMode, count, time, customInt, customFloat)
ZMK_ENUM(ProgressDebtDirection, reverse, forward)

// Why a progress log entry changed the counters.
ZMK_ENUM(ProgressLogReason, taskDurationChanged, taskDeleted, taskCopied, taskRestored, taskLink, taskUnlink,
         manualAdjust, revert, transfer, planned, proposed)

} // namespace zmk
