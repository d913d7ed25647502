#pragma once

// The plan categories as the plans page and the day's generation read them.

#include "database/row_records.h"
#include "model/plan_catg.h"

#include <QList>
#include <QMap>
#include <QString>

namespace zmk::db {

class AppDatabase;

// The variable values of a category made from a plan pack, stored as one JSON object of texts: an
// empty or unreadable column (or one that holds no object) is no values, a null value the empty text,
// any other value its compact JSON text.
QMap<QString, QString> decodeCategoryVariables(const QString &text);

// A stored category with its pack binding and variable values.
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
