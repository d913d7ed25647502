#pragma once

// The plan categories as the plans page and the day's generation read them.

#include "database/row_records.h"
#include "model/plan_catg.h"

#include <QList>
#include <QMap>
#include <QString>

namespace zmk::db {

class AppDatabase;

// A stored category with its pack binding and variable values (read by decodeStringMap: an empty or
// unreadable column is no values).
PlanCatg toPlanCatg(const PlanCategory &row);

class PlanCategoryRepository
{
public:
    explicit PlanCategoryRepository(AppDatabase &db) : m_db(db) {}
    static PlanCategoryRepository &of(AppDatabase &db);

    // The categories that are not deleted, by order number; closed ones included.
    QList<PlanCatg> listCategories() const;

private:
    AppDatabase &m_db;
};

} // namespace zmk::db
