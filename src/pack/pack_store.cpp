/*
 * Maps plan packs to table rows and back, and runs the queries on them. Adding and updating share
 * manifestValues for their columns and pass through asLocalWrite, so the two cannot drift apart in
 * what they store. Lookups, lists and the live stream build their packs with toPlanPack. The free
 * functions at the end find the repository through the database and add the numbering that insert
 * itself does not do.
 */
#include "pack/pack_store.h"

#include "database/dao.h"
#include "database/row_filters.h"
#include "model/json_text.h"
#include "model/seq.h"

namespace zmk {

using db::AppDatabase;
using db::PlanPackage;
using db::PlanPackagesCompanion;
using db::uuidIs;
using db::Where;

namespace {

// The columns that adding and updating write alike.
PlanPackagesCompanion manifestValues(const PlanPack &pack)
{
    const PlanPackModel &m = pack.model;
    // The list columns are cut from the model's own JSON form, so toJson must write all three keys
    // even for empty lists: they are indexed below without a check.
    const Json json = m.toJson();
    PlanPackagesCompanion v;
    v.name = m.name;
    v.description = m.description;
    v.formatVersion = m.formatVersion;
    v.packageVersion = m.packageVersion;
    v.author = m.author;
    v.idempotent = m.idempotent;
    v.variablesJson = dumpJson(json["variables"]);
    v.plansJson = dumpJson(json["plans"]);
    v.publicTagsJson = dumpJson(json["public_tags"]);
    v.seq = pack.seq;
    v.deleted = pack.deleted;
    return v;
}

} // namespace

PlanPack toPlanPack(const PlanPackage &row)
{
    PlanPack p;
    p.model.name = row.name;
    p.model.description = row.description;
    p.model.formatVersion = row.formatVersion;
    p.model.packageVersion = row.packageVersion;
    p.model.author = row.author;
    p.model.idempotent = row.idempotent;
    p.model.variables = decodeJsonList(row.variablesJson, PlanPackVariable::fromJson);
    p.model.plans = decodeJsonList(row.plansJson, PlanTemplate::fromJson);
    p.model.publicTags = decodeJsonList(row.publicTagsJson, PlanPackPublicTag::fromJson);
    p.uuid = row.uuid;
    p.seq = row.seq;
    p.deleted = row.deleted;
    // Filled by position, so the values must keep the order of SyncModel's fields.
    p.sync = SyncModel{row.version, row.syncStatus, row.lastModifiedBy, row.enableSync};
    p.createdAt = DateTime::fromEpochMillis(row.createdAt, Zone::local());
    p.updatedAt = DateTime::fromEpochMillis(row.updatedAt, Zone::local());
    return p;
}

PlanPackagesCompanion planPackUpdateCompanion(const PlanPack &pack)
{
    return db::asLocalWrite(manifestValues(pack));
}

PlanPackRepository &PlanPackRepository::of(AppDatabase &db)
{
    // The instance belongs to the database, so the reference must not be kept longer than the
    // database lives.
    return db.attached<PlanPackRepository>();
}

Uuid PlanPackRepository::insert(const PlanPack &pack)
{
    const Uuid uuid = idOrNone(pack.uuid).value_or(Uuid::randomV4());
    PlanPackagesCompanion values = manifestValues(pack);
    values.uuid = uuid;
    // Set here and not in manifestValues, because an update must leave the stored switch as it is.
    values.enableSync = pack.sync.enableSync;
    m_db.insert(db::asLocalWrite(values));
    return uuid;
}

void PlanPackRepository::updatePack(const PlanPack &pack)
{
    const std::optional<Uuid> uuid = idOrNone(pack.uuid);
    if (!uuid)
        throw ArgumentError(QStringLiteral("Cannot update an unsaved plan pack"));
    m_db.update(planPackUpdateCompanion(pack), uuidIs(*uuid));
}

std::optional<PlanPack> PlanPackRepository::findByUuid(const Uuid &uuid) const
{
    const QList<PlanPackage> rows = m_db.selectRows<PlanPackage>(uuidIs(uuid));
    if (rows.isEmpty())
        return std::nullopt;
    return toPlanPack(rows.first());
}

qint64 PlanPackRepository::maxSeq() const
{
    const QList<sql::SqlRow> rows = m_db.select(QStringLiteral("SELECT MAX(\"seq\") AS m FROM \"plan_packages\""));
    // MAX over an empty table still returns one row, holding NULL; the optional read turns that
    // into 0.
    return rows.isEmpty() ? 0 : rows.first().read<std::optional<qint64>>(QStringLiteral("m")).value_or(0);
}

QList<PlanPack> PlanPackRepository::listPacks(bool includeDeleted) const
{
    const Where where = includeDeleted ? Where() : Where::equals(QStringLiteral("deleted"), false);
    QList<PlanPack> out;
    for (const PlanPackage &row : m_db.selectRows<PlanPackage>(where, QStringLiteral("\"seq\" ASC")))
        out << toPlanPack(row);
    return out;
}

Stream<QList<PlanPack>> PlanPackRepository::watchPacks(bool includeDeleted) const
{
    // The closure runs again long after this call, so it captures the database and looks the
    // repository up each time instead of holding this.
    AppDatabase *db = &m_db;
    return m_db.watch<QList<PlanPack>>({db::planPackagesTable().name}, [db, includeDeleted] {
        return PlanPackRepository::of(*db).listPacks(includeDeleted);
    });
}

void PlanPackRepository::restore(const Uuid &uuid)
{
    PlanPackagesCompanion values;
    values.deleted = false;
    m_db.update(db::asLocalWrite(values), uuidIs(uuid));
}

void PlanPackRepository::deleteForever(const Uuid &uuid)
{
    m_db.transaction([&] {
        db::PlanCategoriesCompanion unbound;
        // A field set to an empty value writes NULL; a field left unset would not touch the
        // column.
        unbound.planPackId = std::optional<Uuid>();
        m_db.update(db::asLocalWrite(unbound), Where::equals(QStringLiteral("plan_pack_id"), uuid.toBytes()));
        m_db.deleteWhere<PlanPackage>(uuidIs(uuid));
    });
}

Uuid addPlanPack(AppDatabase &db, const PlanPack &pack)
{
    // One transaction, so that no other writer takes the same number in between.
    return db.transaction([&] {
        PlanPackRepository &packs = PlanPackRepository::of(db);
        // No upper neighbour means the number falls after the largest. Counting trashed packs in
        // maxSeq keeps a restored pack from sharing its number with one added meanwhile.
        const qint64 seq = seqBetween(packs.maxSeq(), std::nullopt).seq;
        // The number goes into a copy and replaces any seq the pack carried; the caller's pack
        // stays unchanged, so a caller that needs the number reads the row back.
        return packs.insert(pack.copyWith([seq](PlanPack &p) { p.seq = seq; }));
    });
}

Uuid saveNewPlanPack(AppDatabase &db, const QString &name, bool enableSync)
{
    return addPlanPack(db, newPlanPack(newPlanPackModel(name), enableSync));
}

std::optional<PlanPack> findPlanPack(AppDatabase &db, const Uuid &uuid)
{
    return PlanPackRepository::of(db).findByUuid(uuid);
}

} // namespace zmk
