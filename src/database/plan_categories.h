#pragma once

// The plan categories as the plans page and the day's generation read them, and their store operations.
// Every write is a local change (updated_at now, sync_status pending, last_modified_by empty), so that sync
// sends it; the operations that touch several rows run in one transaction. Failures reach the caller.

#include "database/row_records.h"
#include "model/plan_catg.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace zmk::db {

class AppDatabase;

// A stored category with its pack binding and variable values (read by decodeStringMap: an empty or
// unreadable column is no values).
PlanCatg toPlanCatg(const PlanCategory &row);

// The values of a new row: a new random version 4 uuid (the category's own is not used), its columns, the
// enable-sync flag it was created with, pending, no last modifier.
PlanCategoriesCompanion planCatgInsertCompanion(const PlanCatg &category);
// The values saving the category writes: its columns, updated_at now, no last modifier, and pending unless
// the category is in conflict (its stored status then stays, so that the conflict is still offered for
// resolution). Never uuid, created_at, version or enable_sync: the sync choice is made at creation only.
PlanCategoriesCompanion planCatgUpdateCompanion(const PlanCatg &category);

class PlanCategoryRepository
{
public:
    explicit PlanCategoryRepository(AppDatabase &db) : m_db(db) {}
    static PlanCategoryRepository &of(AppDatabase &db);

    // The categories that are not deleted, by order number; closed ones included.
    QList<PlanCatg> listCategories() const;
    // The category with that uuid, deleted or not.
    std::optional<PlanCatg> findByUuid(const Uuid &uuid) const;
    // The categories the sync server refused as conflicting (sync status conflict) and not deleted, in the table's
    // own order: the sync dashboard's list of categories to resolve.
    QList<PlanCatg> listConflicted() const;

    // Stores a new category (planCatgInsertCompanion) and returns its new uuid.
    Uuid insertCategory(const PlanCatg &category);
    // Saves the category into the row of its uuid (planCatgUpdateCompanion); no row, nothing written.
    void updateCategory(const PlanCatg &category);
    // Deletes the row for good and takes its plans out of it (they become uncategorised), in one
    // transaction: the file runs without foreign keys, so the declared "set null" never acts.
    void removeCategory(const Uuid &uuid);
    // Moves the category and its live plans to the trash in one transaction; plans already in the trash keep
    // their stamps.
    void deleteCategoryWithPlans(const Uuid &uuid);

private:
    AppDatabase &m_db;
};

} // namespace zmk::db
