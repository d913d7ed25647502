/*
 * Holds the work behind the plans page. Listing runs one ordered query and groups its rows in
 * memory, export and import turn a category's plans into JSON text and back, and the category
 * editor changes a draft that saveCategoryDraft inserts or updates. Import failures come back as
 * an answer value, while the other functions let exceptions reach the caller.
 */
#include "plan_edit/plans_page.h"

#include "platform/json_limits.h"
#include "database/app_database.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "database/plan_selection.h"
#include "platform/errors.h"
#include "platform/json.h"
#include "database/schema.h"
#include "task/plan_list.h"

#include <QCoreApplication>
#include <algorithm>
#include <exception>

namespace zmk {

PlansByCategory allCategoriesWithPlans(db::AppDatabase &db, const SearchModel &filter)
{
    // The category's order number through a sub-select (the uuid is unique): the same order as a left join, without
    // the clash of the two tables' column names.
    const QString sql =
        QStringLiteral("SELECT %1, (SELECT count(*) FROM \"plan_infos\" AS sub WHERE sub.\"parent_id\" = "
                       "\"plan_infos\".\"uuid\" AND sub.\"deleted\" = 0) AS %2 FROM \"plan_infos\" %3 "
                       "ORDER BY (\"plan_infos\".\"category\" IS NULL) DESC, (SELECT c.\"seq\" FROM "
                       "\"plan_categories\" AS c WHERE c.\"uuid\" = \"plan_infos\".\"category\") ASC, "
                       "\"plan_infos\".\"seq\" ASC")
            .arg(db.planInfos().selectColumns(), db::quoteIdentifier(QString::fromLatin1(db::subPlanCountColumn)),
                 filter.includeDeleted ? QString() : QStringLiteral("WHERE \"plan_infos\".\"deleted\" = 0"));
    QList<Plan> plans;
    for (const sql::SqlRow &row : db.select(sql))
        plans << db::toPlanWithSubCount(row);

    PlansByCategory groups;
    for (const Plan &plan : filterPlans(plans, filter)) {
        // A zero uuid means no category here, so such plans share one group with those whose
        // category is null.
        const std::optional<Uuid> key = plan.category && !plan.category->isZero() ? plan.category : std::nullopt;
        // The search covers all groups, not just the last, because one category's rows need not be
        // adjacent. If categories A and B share an order number, rows sorted by plan number can
        // arrive as A, B, A; they still give one group of two and one of one.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == key; });
        if (group == groups.end())
            groups.append({key, {plan}});
        else
            group->second.append(plan);
    }
    return groups;
}

QList<Plan> plansOfGroup(const PlansByCategory &groups, const std::optional<Uuid> &category)
{
    for (const auto &group : groups)
        if (group.first == category)
            return group.second;
    return {};
}

QString exportCategoryPlansJson(db::AppDatabase &db, const std::optional<Uuid> &category)
{
    Json out = Json::array();
    // Only plan.model is written, not the Plan around it with its uuid and category. A category
    // without plans gives an empty array.
    for (const Plan &plan : db::PlanRepository::of(db).plansOfCategory(category, false))
        out.push_back(plan.model.toJson());
    return dumpJson(out);
}

PlanImportAnswer importPlansText(db::AppDatabase &db, const QString &text, const std::optional<Uuid> &category)
{
    if (text.isEmpty())
        return {};
    // Compared with the message of the importer's FormatError below. The two texts must stay
    // equal, or JSON of the wrong shape would be reported as failed instead of invalidJson.
    const QString wrongShape = QStringLiteral("Invalid JSON format");
    // This first parse only sorts out unreadable text and its result is dropped; the importer
    // receives the text itself.
    try {
        // Text that is not JSON answers as a wrong shape does; one nested too deep says so.
        parseJson(text);
    } catch (const JsonDepthError &e) {
        return {PlanImportOutcome::failed, e.message()};
    } catch (const FormatError &) {
        return {PlanImportOutcome::invalidJson, {}};
    }
    try {
        db::importPlansFromJson(db, text, category);
        return {PlanImportOutcome::success, {}};
    } catch (const FormatError &e) {
        if (e.message() == wrongShape)
            return {PlanImportOutcome::invalidJson, {}};
        // A definition that does not read (a missing or mistyped field) says which field.
        return {PlanImportOutcome::failed, e.message()};
    } catch (...) {
        return {PlanImportOutcome::failed, describeError(std::current_exception())};
    }
}

// ---- the category editor ----

void PlanCatgEditState::setName(const QString &name)
{
    edit([&](PlanCatg &c) { c.name = name; });
}

void PlanCatgEditState::setDesc(const QString &desc)
{
    edit([&](PlanCatg &c) { c.desc = desc; });
}

void PlanCatgEditState::setSeq(qint64 seq)
{
    edit([&](PlanCatg &c) { c.seq = seq; });
}

void PlanCatgEditState::setVariable(const QString &varName, const QString &value)
{
    // The contains check is needed because value() returns an empty string for an unknown name.
    // Without it, setting an empty value for a new name would look like no change and the name
    // would not be stored.
    if (draft().variables.value(varName) == value && draft().variables.contains(varName))
        return;
    edit([&](PlanCatg &c) { c.variables.insert(varName, value); });
}

void PlanCatgEditState::setClosed(bool closed)
{
    edit([&](PlanCatg &c) { c.closed = closed; });
}

void PlanCatgEditState::setEnableSync(bool enableSync)
{
    if (!isNew())
        return;
    // The change is made through copyWith on the current sync model, so its other fields, such as
    // syncStatus, are carried over.
    edit([&](PlanCatg &c) { c.sync = c.sync.copyWith([&](SyncModel &s) { s.enableSync = enableSync; }); });
}

QStringList PlanCatgEditState::validationProblems() const
{
    if (draft().name.isEmpty())
        return {QCoreApplication::translate("PlanCatgEditState", "Category name cannot be empty")};
    return {};
}

std::unique_ptr<EntityEditState> PlanCatgEditState::copyModeState() const
{
    const PlanCatgDraftNotifier copy = copyPlanCatgDraft(*this);
    return std::make_unique<PlanCatgEditState>(copy.draft(), true);
}

std::optional<Uuid> PlanCatgEditState::uuid() const
{
    // The zero uuid of a new category is reported as none, so that callers do not take it for the
    // id of a stored row.
    return isNew() ? std::nullopt : std::optional<Uuid>(initial().uuid);
}

Uuid saveCategoryDraft(db::AppDatabase &db, const PlanCatgEditState &state)
{
    // isNew() looks at the initial value, not the draft, so edits cannot switch between insert and
    // update. After an insert the uuid has to come from the repository, as the initial one is
    // zero. The state is const and stays new, so a second call with it takes the insert path
    // again.
    db::PlanCategoryRepository &repository = db::PlanCategoryRepository::of(db);
    if (state.isNew())
        return repository.insertCategory(state.draft());
    repository.updateCategory(state.draft());
    return state.initial().uuid;
}

} // namespace zmk
