/*
 * Maps category rows to PlanCatg records and back, and runs the reads and writes on them. Rows
 * come out through toPlanCatg; records go in through categoryColumns and asLocalWrite, which fill
 * a companion where a field left unset is a column left out of the write. Removing or trashing a
 * category also touches the plan_infos rows that point at it, in the same transaction as the
 * category's own row.
 */
#include "database/plan_categories.h"

#include "database/app_database.h"
#include "database/dao.h"
#include "database/record_rows.h"
#include "database/row_filters.h"
#include "model/json_text.h"

namespace zmk::db {

PlanCatg toPlanCatg(const PlanCategory &row)
{
    PlanCatg c;
    c.uuid = row.uuid;
    c.name = row.name;
    c.desc = row.desc;
    c.seq = row.seq;
    c.closed = row.closed;
    c.deleted = row.deleted;
    c.planPack = idOrNone(row.planPackId);
    c.variables = decodeStringMap(row.variablesJson);
    c.sync.version = row.version;
    c.sync.syncStatus = row.syncStatus;
    c.sync.lastModifiedBy = row.lastModifiedBy;
    c.sync.enableSync = row.enableSync;
    return c;
}

namespace {

// Holds what insert and update have in common, so a column added here reaches both. The uuid and
// the sync fields stay unset on purpose: the two callers differ in which of them they may write.
PlanCategoriesCompanion categoryColumns(const PlanCatg &category)
{
    PlanCategoriesCompanion v;
    v.name = category.name;
    v.desc = category.desc;
    v.seq = category.seq;
    v.closed = category.closed;
    v.deleted = category.deleted;
    v.planPackId = idOrNone(category.planPack);
    v.variablesJson = category.variablesJsonText();
    return v;
}

// Matches plans in the trash as well as live ones. removeCategory relies on that, since a trashed
// plan would otherwise keep the id of a row that is gone; deleteCategoryWithPlans narrows it
// itself.
Where plansOfCategory(const Uuid &category)
{
    return Where::equals(QStringLiteral("category"), category.toBytes());
}

} // namespace

PlanCategoriesCompanion planCatgInsertCompanion(const PlanCatg &category)
{
    PlanCategoriesCompanion v = asLocalWrite(categoryColumns(category));
    v.uuid = Uuid::randomV4();
    v.enableSync = category.sync.enableSync;
    return v;
}

PlanCategoriesCompanion planCatgUpdateCompanion(const PlanCatg &category)
{
    PlanCategoriesCompanion v = asLocalWrite(categoryColumns(category));
    // This must come after asLocalWrite, which has already put a status into the companion; taking
    // it out again leaves the stored conflict untouched.
    if (category.sync.syncStatus == SyncStatus::conflict)
        v.syncStatus = decltype(v.syncStatus)::absent();
    return v;
}

PlanCategoryRepository &PlanCategoryRepository::of(AppDatabase &db)
{
    return db.attached<PlanCategoryRepository>();
}

QList<PlanCatg> PlanCategoryRepository::listCategories() const
{
    QList<PlanCatg> out;
    for (const PlanCategory &row :
         m_db.selectRows<PlanCategory>(Where::equals(QStringLiteral("deleted"), false), QStringLiteral("\"seq\" ASC")))
        out << toPlanCatg(row);
    return out;
}

std::optional<PlanCatg> PlanCategoryRepository::findByUuid(const Uuid &uuid) const
{
    const QList<PlanCategory> rows = m_db.selectRows<PlanCategory>(uuidIs(uuid));
    if (rows.isEmpty())
        return std::nullopt;
    return toPlanCatg(rows.first());
}

QList<PlanCatg> PlanCategoryRepository::listConflicted() const
{
    return recordsOf(m_db.selectRows<PlanCategory>(conflictedRows(), QStringLiteral("rowid")), toPlanCatg);
}

Uuid PlanCategoryRepository::insertCategory(const PlanCatg &category)
{
    const PlanCategoriesCompanion values = planCatgInsertCompanion(category);
    m_db.insert(values);
    // The id was drawn while the companion was built, so it is read back from there; category.uuid
    // is not the stored one.
    return values.uuid.value();
}

void PlanCategoryRepository::updateCategory(const PlanCatg &category)
{
    m_db.update(planCatgUpdateCompanion(category), uuidIs(category.uuid));
}

void PlanCategoryRepository::removeCategory(const Uuid &uuid)
{
    m_db.transaction([&] {
        PlanInfosCompanion unbound;
        // An assigned value that holds no uuid writes NULL. Leaving the field unassigned would
        // drop the column from the update and the plans would stay bound.
        unbound.category = std::optional<Uuid>();
        m_db.update(asLocalWrite(unbound), plansOfCategory(uuid));
        m_db.deleteWhere<PlanCategory>(uuidIs(uuid));
    });
}

void PlanCategoryRepository::deleteCategoryWithPlans(const Uuid &uuid)
{
    m_db.transaction([&] {
        PlanInfosCompanion plan;
        plan.deleted = true;
        // Plans are chosen by their category column alone; parent links are not followed. With two
        // live plans and one in the trash, two rows are written.
        m_db.update(asLocalWrite(plan), plansOfCategory(uuid) && Where::equals(QStringLiteral("deleted"), false));
        PlanCategoriesCompanion category;
        category.deleted = true;
        m_db.update(asLocalWrite(category), uuidIs(uuid));
    });
}

} // namespace zmk::db
