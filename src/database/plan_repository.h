#pragma once

// The one way in and out of the stored plans, with the plan limit: at most kPlanLimit plans that are
// not deleted exist at any time. Everything runs synchronously on the database's thread and fails by
// raising; nothing here catches.

#include "model/duration.h"
#include "model/record.h"
#include "model/uuid.h"
#include "plan/plan.h"
#include "plan/plan_state.h"
#include "platform/errors.h"
#include "platform/stream.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk::db {

class AppDatabase;
struct RowSelect;

// The most plans that may be live (not deleted) at once; plans in the trash do not count.
inline constexpr int kPlanLimit = 100;

// Raised before anything is written when an operation would bring more than kPlanLimit live plans
// into existence.
class PlanLimitExceededException : public StateError
{
public:
    PlanLimitExceededException() : StateError(QStringLiteral("PlanLimitExceededException: exceeded limit")) {}
};

// What the quick "add plan" form gives.
struct QuickPlanForm
{
    QString desc;
    std::optional<Duration> timeTaken;
    // Only the time of day is read.
    std::optional<DateTime> time;
    bool reminder = false;
    std::optional<Uuid> category;
    std::optional<Uuid> progressId;
    std::optional<PgReason> pgReason;
    bool enableSync = true;
    ZMK_RECORD(QuickPlanForm, desc, timeTaken, time, reminder, category, progressId, pgReason, enableSync)
};

// Live plans in order, each with its stored state of one day at the same position.
struct PlansWithStates
{
    QList<PlanState> states;
    QList<Plan> plans;
    ZMK_RECORD(PlansWithStates, states, plans)
};

class PlanRepository
{
public:
    explicit PlanRepository(AppDatabase &db) : m_db(db) {}
    // The repository of the database, made on first use.
    static PlanRepository &of(AppDatabase &db);
    AppDatabase &database() const { return m_db; }

    // The plan with that uuid, deleted or not.
    std::optional<Plan> findPlan(const Uuid &uuid) const;
    // Every live plan, in no fixed order.
    QList<Plan> allPlans() const;
    // The plans the sync server refused as conflicting (sync status conflict) and not deleted, in the table's own
    // order: the sync dashboard's list of plans to resolve.
    QList<Plan> listConflicted() const;
    // The number of live plans.
    qint64 countLivePlans() const;

    // Stores the plan under a new random id with its own order number and returns that id. The count
    // and the insert share one transaction, so two writers cannot both take the last place.
    Uuid addPlan(const Plan &plan);
    // Stores the plans (none: nothing, not even the count) after the largest order number stored,
    // deleted plans included, with evenly spaced numbers (jitter 16), in one transaction with the
    // count; returns the new ids in input order.
    QList<Uuid> addPlans(const QList<Plan> &plans);
    // Writes the plan's row (by its uuid); its order number, creation time, version and sync flag stay.
    void updatePlan(const Plan &plan);
    // Moves the plans and their direct sub-plans to the trash.
    void deletePlans(const QList<Uuid> &uuids);
    // Brings the plan and its direct sub-plans back from the trash. The limit counts every plan that
    // comes back, the sub-plans too, in the transaction of the write.
    void restorePlan(const Uuid &uuid);
    // Deletes the plan for good with what hangs on it (PlanDao::purgePlans); its sub-plans stay.
    void deletePlanForever(const Uuid &uuid);
    // A plan from the quick form: its description, the time of day as "at" ("HH:MM:SS"), a style of
    // the time taken and the reminder only. Refused with the definition's problems joined by "; ".
    // Without a parent it gets order number 1, under a parent the parent's number + 128 ("Parent plan
    // not found" when there is no such plan). Returns the new id.
    Uuid createPlan(const QuickPlanForm &form, const std::optional<Uuid> &parent = std::nullopt);
    // Replaces the time taken in the plan's style (none clears it; a plan without style and no value
    // keeps no style). "Plan not found" when there is no such plan.
    void setPlanTimeTaken(const Uuid &uuid, const std::optional<Duration> &timeTaken);
    // Sets the plan's order number (a local write).
    void setSeq(const Uuid &uuid, qint64 seq);

    // The plans of the category (those without category for none or the zero id) by order number, the
    // deleted ones too only when asked, each with its number of live sub-plans (plansQuery).
    QList<Plan> plansOfCategory(const std::optional<Uuid> &category, bool includeDeleted = false) const;
    // The same, read again after every committed change of the plans.
    Stream<QList<Plan>> watchPlansOfCategory(const std::optional<Uuid> &category, bool includeDeleted = false) const;
    // The live direct sub-plans of a plan (not deleted), by seq; a new list whenever the plans change.
    Stream<QList<Plan>> watchSubPlans(const Uuid &parent) const;
    // The live plans of the category with their numbers of live sub-plans.
    QList<Plan> plansOfCategoryWithSubCounts(const std::optional<Uuid> &category) const
    {
        return plansOfCategory(category, false);
    }
    // The live plans linked to the progress account, in the order of the plan lists: those without category first,
    // then by their category's order number, each group by order number.
    QList<Plan> plansOfProgress(const Uuid &progressId) const;
    // The same, read again after every committed change of the plans or their categories.
    Stream<QList<Plan>> watchPlansOfProgress(const Uuid &progressId) const;
    // The live plans by order number that their stored state of the day (of no zone) changes, each with that
    // state: every status but beenHandled, and beenHandled with changes. A stored status code that names no
    // status fails the whole read.
    PlansWithStates plansChangedOnDay(const DateTime &date) const;

private:
    // Raises PlanLimitExceededException when `adding` more live plans would pass the limit.
    void checkLimit(qint64 adding) const;

    AppDatabase &m_db;
};

// The query of the plans of one category (those without category for none or the zero id) by order number, the
// deleted ones too only when asked, with each plan's number of live sub-plans under subPlanCountColumn.
RowSelect plansQuery(AppDatabase &db, const std::optional<Uuid> &category, bool includeDeleted);

// The plan's definition as compact JSON text; "Plan not found" when there is no such plan.
QString exportPlanJson(AppDatabase &db, const Uuid &uuid);

// The plans of pasted JSON under `category`, not stored: an object is one plan, a list one plan per object, each
// with its index as order number. FormatError "Invalid JSON format" for anything else or a list item that is no
// object (and the reader's own for text that is not JSON).
QList<Plan> readPlansFromJson(const QString &text, const std::optional<Uuid> &category);

// Stores the plans of pasted JSON under `category` (readPlansFromJson). Every definition is checked before anything is stored: the first with problems refuses them all with
// `Invalid plan "<description>": <problems joined by "; ">`. One plan is added with addPlan, several
// with addPlans.
void importPlansFromJson(AppDatabase &db, const QString &text, const std::optional<Uuid> &category);

} // namespace zmk::db
