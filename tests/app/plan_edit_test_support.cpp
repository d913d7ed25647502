/*
 * Backs QML tests of the plan dialogs with a draft built from trigger JSON and with plans stored
 * in the application database. The draft is owned here and lent to a trigger list by pointer, so
 * the list is detached before the draft is replaced or destroyed.
 */
#include "plan_edit_test_support.h"

#include "database/app_database.h"
#include "database/plan_repository.h"
#include "database/row_records.h"
#include "plan_edit/qml/plan_triggers_model.h"
#include "platform/json.h"

#include <QtQml/qqml.h>

namespace zmk::testing {

namespace {

PlanModelDraftNotifier draftOf(const Json &triggers)
{
    PlanModel model = PlanModel::create({.desc = "Plan"});
    for (const Json &trigger : triggers)
        model.trigger.append(TriggerModel::fromJson(trigger));
    return PlanModelDraftNotifier::fromPlan(Plan::create(model));
}

} // namespace

TestPlanDraft::TestPlanDraft(QObject *parent)
    : QObject(parent), m_draft(std::make_unique<PlanModelDraftNotifier>(draftOf(Json::array())))
{
    m_draft->addListener([this](const PlanModel &) { Q_EMIT changed(); });
}

TestPlanDraft::~TestPlanDraft()
{
    // The list may outlive this object, so it must let go of the draft before m_draft is freed.
    if (m_list)
        m_list->attach(nullptr);
}

QString TestPlanDraft::triggersJson() const
{
    Json list = Json::array();
    for (const TriggerModel &trigger : m_draft->triggers())
        list.push_back(trigger.toJson());
    return dumpJson(list);
}

void TestPlanDraft::setTriggersJson(const QString &json)
{
    // Detach while the old draft still exists; the assignment below destroys it.
    if (m_list)
        m_list->attach(nullptr);
    m_draft = std::make_unique<PlanModelDraftNotifier>(draftOf(parseJson(json)));
    m_draft->addListener([this](const PlanModel &) { Q_EMIT changed(); });
    if (m_list)
        m_list->attach(m_draft.get());
    // The triggers were in place before the listener was added, so the replacement is announced
    // here.
    Q_EMIT changed();
}

QObject *TestPlanDraft::list() const
{
    return m_list;
}

void TestPlanDraft::setList(QObject *list)
{
    // Null or an object of another type gives null here, which detaches the current list and
    // leaves none.
    auto *next = qobject_cast<PlanTriggersModel *>(list);
    if (next == m_list)
        return;
    if (m_list)
        m_list->attach(nullptr);
    m_list = next;
    if (m_list)
        m_list->attach(m_draft.get());
    Q_EMIT listChanged();
}

void PlanFixture::clearPlans()
{
    db::AppDatabase::instance().deleteWhere<db::PlanInfo>({});
}

void PlanFixture::addPlan(const QString &desc, const QStringList &tags, bool deleted)
{
    db::PlanRepository &plans = db::PlanRepository::of(db::AppDatabase::instance());
    PlanModel model = PlanModel::create({.desc = toJson(desc), .tag = tags});
    const Uuid uuid = plans.addPlan(Plan::create(model));
    if (deleted)
        plans.deletePlans({uuid});
}

void PlanFixture::setTags(const QString &desc, const QStringList &tags)
{
    db::PlanRepository &plans = db::PlanRepository::of(db::AppDatabase::instance());
    // Each plan is a copy, so new tags reach the database only through updatePlan. Plans sharing
    // the description are all retagged; without a match nothing changes.
    for (Plan plan : plans.allPlans())
        if (plan.model.descText() == desc) {
            plan.model.tag = tags;
            plans.updatePlan(plan);
        }
}

void registerPlanEditTestTypes()
{
    const char *uri = "Zelmarik.Test";
    qmlRegisterType<TestPlanDraft>(uri, 1, 0, "TestPlanDraft");
    qmlRegisterSingletonInstance(uri, 1, 0, "PlanFixture", new PlanFixture);
}

} // namespace zmk::testing
