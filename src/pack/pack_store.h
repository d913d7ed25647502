#pragma once

// The plan packs in plan_packages: adding, updating, looking up, restoring and deleting for good.
//
// Everything shares the one repository of its database (`of`). Every write stamps the row as a
// change made on this device (updated_at now, sync_status pending, last_modified_by empty), so that
// sync sends it; an update never writes created_at, version or enable_sync. The three list columns
// hold compact JSON texts of the lists' JSON objects. The soft delete is the pack DAO's
// (db::PlanPackDao::softDelete). Calls are synchronous on the database's thread; database failures
// reach the caller as they are.

#include "database/app_database.h"
#include "database/row_records.h"
#include "pack/plan_pack.h"
#include "platform/stream.h"

#include <QList>

#include <optional>

namespace zmk {

// The pack of a stored row. The list columns are read leniently (decodeJsonList): items that are no
// maps are left out, and a column that is empty, no JSON list, or holds an item its reader refuses
// gives an empty list; the times are local date-times.
PlanPack toPlanPack(const db::PlanPackage &row);

// The values that updating the pack writes: the manifest's columns, seq and deleted, stamped as a
// local write; uuid, created_at, version and enable_sync left out.
db::PlanPackagesCompanion planPackUpdateCompanion(const PlanPack &pack);

class PlanPackRepository
{
public:
    explicit PlanPackRepository(db::AppDatabase &db) : m_db(db) {}
    // The repository of `db`, made on first use.
    static PlanPackRepository &of(db::AppDatabase &db);

    // Inserts the pack under its uuid (a new random version 4 one when it has none) with its seq,
    // deleted flag and enable-sync flag, pending; returns the uuid. A uuid that exists already is
    // the database's uniqueness error.
    Uuid insert(const PlanPack &pack);
    // Writes the update values into the row of the pack's uuid; a missing row is no error and
    // nothing is written. ArgumentError "Cannot update an unsaved plan pack" without a uuid.
    void updatePack(const PlanPack &pack);
    // The pack with that uuid, deleted or not.
    std::optional<PlanPack> findByUuid(const Uuid &uuid) const;
    // The packs by seq, those in the trash only when asked.
    QList<PlanPack> listPacks(bool includeDeleted) const;
    // The same, read again after every committed change of the packs.
    Stream<QList<PlanPack>> watchPacks(bool includeDeleted) const;
    // The largest seq of every pack, deleted ones included; 0 when there are none.
    qint64 maxSeq() const;
    // Takes the pack out of the trash.
    void restore(const Uuid &uuid);
    // Deletes the row, and unbinds the categories made from the pack in the same transaction (the
    // file runs without foreign keys, so the declared "set null" never acts).
    void deleteForever(const Uuid &uuid);

private:
    db::AppDatabase &m_db;
};

// Stores a new pack at the end of the list: seq after the largest one (deleted packs included; the
// midpoint towards 2^32 near the top), read and inserted in one transaction. Returns its uuid.
Uuid addPlanPack(db::AppDatabase &db, const PlanPack &pack);

// The "New Plan Pack" sheet's store: a new pack of that name (newPlanPack of newPlanPackModel, nothing in it,
// so idempotent) added at the end of the list (addPlanPack). Returns its uuid.
Uuid saveNewPlanPack(db::AppDatabase &db, const QString &name, bool enableSync);

// The pack with that uuid, deleted or not (PlanPackRepository::findByUuid): the look-up of a category's pack.
std::optional<PlanPack> findPlanPack(db::AppDatabase &db, const Uuid &uuid);

} // namespace zmk
