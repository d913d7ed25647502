#pragma once

// The logic of the plans page ("My Plans"): the plans grouped by category, the export of one category's plans, the
// answer of the plan import, and the edit state of the category editor with its save and delete. Synchronous on the
// database's thread; failures reach the caller unless said otherwise.

#include "model/entity_edit_state.h"
#include "model/plan_catg.h"
#include "model/search_model.h"
#include "plan/plan.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace zmk {

namespace db {
class AppDatabase;
}

// The plans by category: the plans without category first (key none), then each category's plans by the category's
// order number, each group by the plans' order number. Deleted plans only with the filter's includeDeleted; the
// list goes through filterPlans first. Plans are not nested.
using PlansByCategory = QList<std::pair<std::optional<Uuid>, QList<Plan>>>;
PlansByCategory allCategoriesWithPlans(db::AppDatabase &db, const SearchModel &filter);
// The group of one key; empty when there is none.
QList<Plan> plansOfGroup(const PlansByCategory &groups, const std::optional<Uuid> &category);

// The definitions (PlanModel::toJson) of the live plans of the category (none: those without category) by order
// number, as one compact JSON array text.
QString exportCategoryPlansJson(db::AppDatabase &db, const std::optional<Uuid> &category);

// How a plan import ended.
enum class PlanImportOutcome
{
    // Empty text: nothing happened.
    nothing,
    success,
    // Not JSON, or JSON of the wrong shape.
    invalidJson,
    // Refused (a definition's problems, the plan limit, the store); the detail holds the text.
    failed,
};
struct PlanImportAnswer
{
    PlanImportOutcome outcome = PlanImportOutcome::nothing;
    QString detail;
};
// Stores the plans of the pasted text in the category (importPlansFromJson: all or none).
PlanImportAnswer importPlansText(db::AppDatabase &db, const QString &text, const std::optional<Uuid> &category);

// The edit state of the category editor: a draft of the category (a new one has the zero uuid).
class PlanCatgEditState : public EntityEditDraft<PlanCatg>
{
public:
    using EntityEditDraft<PlanCatg>::EntityEditDraft;

    void setName(const QString &name);
    void setDesc(const QString &desc);
    void setSeq(qint64 seq);
    // The pack variable's value under its varName; no change when it is the stored one.
    void setVariable(const QString &varName, const QString &value);
    void setClosed(bool closed);
    // Only a new category chooses whether it syncs; an existing one keeps its choice.
    void setEnableSync(bool enableSync);

    bool isNew() const { return initial().uuid.isZero(); }

    // "Category name cannot be empty" for an empty name (blanks count as a name).
    QStringList validationProblems() const override;
    // A category offers no "Copy".
    bool canCopy() const override { return false; }
    std::unique_ptr<EntityEditState> copyModeState() const override;
    EditorEntityKind kind() const override { return EditorEntityKind::category; }
    std::optional<Uuid> uuid() const override;
    bool isDeleted() const override { return initial().deleted; }
    bool isInConflict() const override { return draft().sync.syncStatus == SyncStatus::conflict; }
    bool hasParent() const override { return false; }
};

// Saves the draft: inserted when the editor started from a new category, else written into its row. Returns the
// category's uuid.
Uuid saveCategoryDraft(db::AppDatabase &db, const PlanCatgEditState &state);

} // namespace zmk
