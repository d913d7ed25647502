#include "database/plan_categories.h"

#include "database/app_database.h"
#include "platform/json.h"

namespace zmk::db {

QMap<QString, QString> decodeCategoryVariables(const QString &text)
{
    QMap<QString, QString> out;
    if (text.trimmed().isEmpty())
        return out;
    Json value;
    try {
        value = parseJson(text);
    } catch (const std::exception &) {
        return out;
    }
    if (!value.is_object())
        return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (it->is_null())
            out.insert(key, QString());
        else if (it->is_string())
            out.insert(key, jsonToQString(*it));
        else
            out.insert(key, dumpJson(*it));
    }
    return out;
}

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
    c.variables = decodeCategoryVariables(row.variablesJson);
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
