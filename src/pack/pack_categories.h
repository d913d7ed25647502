#pragma once

// Plan categories made from a plan pack, and the creation of categories. Such a category names its pack and
// holds the user's values for the pack's variables (by varName); for each template it holds one stored pack
// plan, linked to the template by its pack plan path (pack_templates.h). A pack plan stores only what
// changes while it runs (off, sleep, maxCount and the day's counters); its full definition is rendered from
// the pack whenever the day's plans are gathered (refreshPackCategoryPlans).
//
// The writes run in one transaction each, so a failure (the plan limit included, checked for every new plan
// before anything is written) leaves the store as it was: createCategory leaves neither the category nor any
// plan, installPackPlans none of its additions, path rewrites or deletions. A rendering that fails never
// stops them: the plan is created with a default definition, or (refresh) left out. Calls are synchronous on
// the database's thread; database failures and PlanLimitExceededException reach the caller.

#include "database/plan_repository.h"
#include "model/plan_catg.h"
#include "pack/plan_pack.h"
#include "plan/plan.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace zmk {

namespace db {
class AppDatabase;
}

// The values a category made from the pack starts with: each variable whose varName is not blank maps its
// varName (the name its templates use) to its default as text.
QMap<QString, QString> packCategoryVariables(const PlanPackModel &pack);

// Stores one pack plan per template with an id (templates with equal ids each get one), rendered with the
// values and numbered after the largest stored order number, in one add (db::PlanRepository::addPlans).
void createPlansFromPack(db::AppDatabase &db, const Uuid &category, const QMap<QString, QString> &values,
                         const PlanPack &pack);

// Brings the category's pack plans in line with the pack: a plan for each template that none has yet
// (rendered with the category's values), the current path for plans written under another package version
// (deleted ones keep their mark), and the trash for plans whose template is gone. Plans whose path does not
// read are left alone; of two plans of one template the later by order number counts.
void installPackPlans(db::AppDatabase &db, const PlanCatg &category, const PlanPack &pack);

// The live pack plans of the category, by order number, each merged over the definition rendered from its
// template (Plan::withTemplateModel): nothing when the category names no pack or its pack is missing or
// deleted; plans whose path does not read, whose template is gone or whose rendering fails are left out.
QList<Plan> refreshPackCategoryPlans(db::AppDatabase &db, const PlanCatg &category);

// Creates a category named `name` (PlanCatg::create), from `pack` when one is given: the category with the
// pack's variables and every pack plan in one transaction. Returns the new category's uuid. ArgumentError
// "Cannot make a category from an unsaved plan pack" for a pack without uuid, before anything is written.
Uuid createCategory(db::AppDatabase &db, const QString &name, const std::optional<PlanPack> &pack, bool enableSync);

// The quick "add plan" of the plans page: the form's plan (db::PlanRepository::createPlan), in the category
// selected on the page when the form names none. Returns the new plan's uuid; PlanLimitExceededException and
// the form's problems reach the caller.
Uuid createPlanInCategory(db::AppDatabase &db, db::QuickPlanForm form, const std::optional<Uuid> &selectedCategory);

// The category with that uuid, deleted or not (db::PlanCategoryRepository::findByUuid).
std::optional<PlanCatg> findPlanCatg(db::AppDatabase &db, const Uuid &uuid);

// What the category editor opens on: a new category (PlanCatg::create, the zero uuid, so that saving inserts it)
// for none, else the stored category. StateError "Category not found" for a uuid with no row: an editor on a
// fresh category under that uuid would save into no row.
PlanCatg planCategoryOrDefault(db::AppDatabase &db, const std::optional<Uuid> &uuid);

} // namespace zmk
