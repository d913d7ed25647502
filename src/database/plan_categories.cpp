#include "database/plan_categories.h"

#include "database/app_database.h"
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

} // namespace zmk::db
