/*
 * Creates categories and keeps their plans in step with the plan pack behind them. createCategory
 * stores the category and one plan per usable template, installPackPlans later reconciles the
 * stored plans with a pack, and refreshPackCategoryPlans renders them for use without storing the
 * result. The template id inside a plan's packPlanPath is what ties it to its template, so all
 * matching goes through that id. Rendering takes the variable definitions from the pack and the
 * values from the category.
 */
#include "pack/pack_categories.h"

#include "database/app_database.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "database/plan_rows.h"
#include "pack/pack_store.h"
#include "pack/pack_templates.h"

#include <QHash>
#include <QSet>

namespace zmk {

namespace {

// The template's id; none without one, and for an id that is no number (which the pack's checks refuse).
std::optional<qint64> templateIdOf(const PlanTemplate &plan)
{
    // Turning the exception into none lets callers skip one bad template and still process the
    // others.
    try {
        return plan.id();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The stored form of a pack plan: only what changes while it runs, from the rendered definition (defaults
// when the rendering failed); the rest is rendered from the pack at use.
Plan packPlanOf(const PlanTemplate &plan, qint64 id, const PlanPack &pack, const QMap<QString, QString> &values,
                const Uuid &category, const DateTime &createdAt)
{
    const PlanRenderResult rendered = plan.render(pack.model.variables, values);
    PlanCreateArgs args;
    // Without a rendered model the arguments keep their defaults, so the plan is stored anyway.
    if (rendered.model) {
        args.off = rendered.model->off;
        args.sleep = rendered.model->sleep;
        args.maxCount = rendered.model->maxCount;
    }
    PlanCreateOptions options;
    options.category = category;
    options.packPlanPath = packPlanPathOf(pack.model.packageVersion, id);
    options.createdAt = createdAt;
    return Plan::create(PlanModel::create(args), options);
}

} // namespace

QMap<QString, QString> packCategoryVariables(const PlanPackModel &pack)
{
    QMap<QString, QString> out;
    // Trimming only serves the blank test; the name is stored as written. If two variables share a
    // name, the later one wins.
    for (const PlanPackVariable &variable : pack.variables)
        if (!variable.varName.trimmed().isEmpty())
            out.insert(variable.varName, variable.defaultText());
    return out;
}

void createPlansFromPack(db::AppDatabase &db, const Uuid &category, const QMap<QString, QString> &values,
                         const PlanPack &pack)
{
    // Taken once, so all plans of this run share one creation time. Existing plans are not looked
    // up: a second call for the same category adds a second set, whereas installPackPlans skips
    // template ids that already have a plan.
    const DateTime now = DateTime::now(Zone::local());
    QList<Plan> plans;
    for (const PlanTemplate &plan : pack.model.plans)
        if (const std::optional<qint64> id = templateIdOf(plan))
            plans << packPlanOf(plan, *id, pack, values, category, now);
    db::PlanRepository::of(db).addPlans(plans);
}

void installPackPlans(db::AppDatabase &db, const PlanCatg &category, const PlanPack &pack)
{
    // Matches by template id. With stored plans 1, 2, 3 and templates 1, 2, 4, plan 4 is added,
    // plan 3 is deleted, and plans 1 and 2 only have their path brought up to date.
    db.transaction([&] {
        QHash<qint64, Plan> byTemplate;
        for (const Plan &plan : db::PlanRepository::of(db).plansOfCategory(category.uuid, true))
            if (const std::optional<PackPlanPath> path = parsePackPlanPath(plan.packPlanPath))
                byTemplate.insert(path->id, plan);

        QSet<qint64> templateIds;
        for (const PlanTemplate &plan : pack.model.plans)
            if (const std::optional<qint64> id = templateIdOf(plan))
                templateIds.insert(*id);

        const DateTime now = DateTime::now(Zone::local());
        QList<Plan> added;
        for (const PlanTemplate &plan : pack.model.plans) {
            const std::optional<qint64> id = templateIdOf(plan);
            // A deleted plan in the map also counts as present, so its template is not added
            // again.
            if (id && !byTemplate.contains(*id))
                added << packPlanOf(plan, *id, pack, category.variables, category.uuid, now);
        }
        db::PlanRepository &plans = db::PlanRepository::of(db);
        plans.addPlans(added);

        // The map was filled before the additions, so the new plans are not visited here.
        for (auto it = byTemplate.cbegin(); it != byTemplate.cend(); ++it) {
            Plan plan = it.value();
            if (!templateIds.contains(it.key())) {
                if (!plan.deleted)
                    plans.deletePlans({plan.uuid});
                // A plan whose template is gone keeps its old path.
                continue;
            }
            const QString path = packPlanPathOf(pack.model.packageVersion, it.key());
            // The path contains the package version, so it differs after a version change; with an
            // equal path no update is written.
            if (plan.packPlanPath != path) {
                plan.packPlanPath = path;
                plans.updatePlan(plan);
            }
        }
    });
}

QList<Plan> refreshPackCategoryPlans(db::AppDatabase &db, const PlanCatg &category)
{
    if (!category.planPack)
        return {};
    const std::optional<PlanPack> pack = PlanPackRepository::of(db).findByUuid(*category.planPack);
    if (!pack || pack->deleted)
        return {};
    // The pointers refer into the local pack, which must stay alive and unmodified until the loop
    // below ends.
    QHash<qint64, const PlanTemplate *> templates;
    for (const PlanTemplate &plan : pack->model.plans)
        if (const std::optional<qint64> id = templateIdOf(plan))
            templates.insert(*id, &plan);

    QList<Plan> out;
    for (const Plan &plan : db::PlanRepository::of(db).plansOfCategoryWithSubCounts(category.uuid)) {
        const std::optional<PackPlanPath> path = parsePackPlanPath(plan.packPlanPath);
        // An id without a template yields a null pointer, and the plan is then left out of the
        // result.
        const PlanTemplate *source = path ? templates.value(path->id) : nullptr;
        if (!source)
            continue;
        const PlanRenderResult rendered = source->render(pack->model.variables, category.variables);
        // A failed rendering drops the plan from this list, though packPlanOf would still store
        // one.
        if (rendered.model)
            out << plan.withTemplateModel(*rendered.model);
    }
    return out;
}

Uuid createCategory(db::AppDatabase &db, const QString &name, const std::optional<PlanPack> &pack, bool enableSync)
{
    // Refused before anything is written; a zero id counts as unsaved too.
    if (pack && !idOrNone(pack->uuid))
        throw ArgumentError(QStringLiteral("Cannot make a category from an unsaved plan pack"));
    PlanCatgCreateArgs args;
    args.name = name;
    args.enableSync = enableSync;
    if (pack) {
        args.planPack = pack->uuid;
        args.variables = packCategoryVariables(pack->model);
    }
    const PlanCatg category = PlanCatg::create(args);
    // Category and plans share one transaction, so a failure while adding plans does not leave a
    // category without them. The plans use the id returned by the insert.
    return db.transaction([&] {
        const Uuid uuid = db::PlanCategoryRepository::of(db).insertCategory(category);
        if (pack)
            createPlansFromPack(db, uuid, category.variables, *pack);
        return uuid;
    });
}

Uuid createPlanInCategory(db::AppDatabase &db, db::QuickPlanForm form, const std::optional<Uuid> &selectedCategory)
{
    // A category named in the form wins over the selected one, and a zero id counts as none in
    // either. The form is a copy, so the caller's stays unchanged.
    if (!idOrNone(form.category))
        form.category = idOrNone(selectedCategory);
    return db::PlanRepository::of(db).createPlan(form);
}

std::optional<PlanCatg> findPlanCatg(db::AppDatabase &db, const Uuid &uuid)
{
    return db::PlanCategoryRepository::of(db).findByUuid(uuid);
}

PlanCatg planCategoryOrDefault(db::AppDatabase &db, const std::optional<Uuid> &uuid)
{
    // Only a missing id gives a fresh, unsaved category. An id that is not found, zero included,
    // raises the error below.
    if (!uuid)
        return PlanCatg::create();
    if (std::optional<PlanCatg> found = findPlanCatg(db, *uuid))
        return *found;
    throw StateError(QStringLiteral("Category not found"));
}

} // namespace zmk
