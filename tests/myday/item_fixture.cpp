/*
 * Supplies QML tests with edit models, card plans, stored items and search state. Edit models and
 * card plans are built in memory with fixed ids from fixtureId, so a test can know an item's id in
 * advance and linked items can name each other. The storing methods write to the one AppDatabase
 * instance, and storePlan builds its plan through cardPlan, so both understand the same options.
 * The search query and the list filter live in the scope's providers and cross to QML as maps made
 * from their JSON form.
 */
#include "item_fixture.h"

#include "day_fixture.h"

#include "database/app_database.h"
#include "database/day_repositories.h"
#include "database/plan_repository.h"
#include "database/row_records.h"
#include "plan/plan_copy.h"
#include "plan_edit/qml/plan_value.h"
#include "progress/progress_repository.h"
#include "platform/json.h"
#include "state/list_filter.h"
#include "state/providers.h"
#include "task/qml/task_edit_model.h"
#include "task/task_edit_state.h"
#include "ui/controls/entity_edit_model.h"

#include <QColor>
#include <QJsonDocument>
#include <QQmlEngine>

namespace zmk::testing {

namespace {

// A fixed day keeps the items independent of the date on which the tests run. addSearchTasks
// counts backwards from it.
const CivilDate lastDay{2026, 12, 31};

// The fixed uuid replaces the one the task was created with; editedTaskId() returns the same id.
// Every task editor made here therefore edits a task of the same id.
Task taskOfTheDay(const QString &content)
{
    Task task = Task::create(DateTime::fromCivil(Zone::local(), lastDay), {.content = content});
    task.uuid = fixtureId(1, 'e');
    return task;
}

// Only builds the plan; nothing is written to the database. Its uuid is the one the "planTask"
// editor's task points at and editedPlanId() returns.
Plan storedPlan(const QString &desc)
{
    Plan plan = Plan::create(PlanModel::create({.desc = toJson(desc)}));
    plan.uuid = fixtureId(2, 'e');
    return plan;
}

// Leaves deletion to the QML engine's garbage collector, as the object has no parent that would
// delete it. C++ code must not keep the pointer.
QObject *owned(QObject *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}

// Goes through JSON text, the form both JSON libraries understand. A value that is not an object
// gives an empty map.
QVariantMap mapOf(const Json &json)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(json.dump())).toVariant().toMap();
}

} // namespace

ItemFixture::ItemFixture(ProviderContainer &scope, QObject *parent) : QObject(parent), m_scope(scope) {}

// Each kind differs in the links its item carries: a parent, a plan or neither. An unknown kind
// logs a warning and returns null.
QObject *ItemFixture::editor(const QString &kind)
{
    if (kind == QStringLiteral("task"))
        return owned(new TaskEditModel(taskOfTheDay(QStringLiteral("Water the plants"))));
    if (kind == QStringLiteral("subTask")) {
        Task task = taskOfTheDay(QStringLiteral("Buy soil"));
        task.link.parentId = fixtureId(3, 'e');
        return owned(new TaskEditModel(task));
    }
    if (kind == QStringLiteral("planTask")) {
        Task task = taskOfTheDay(QStringLiteral("Stretch"));
        // Only the link is set; no plan of this id is created here. The virtual task below is
        // given its plan along with it.
        task.planPk = fixtureId(2, 'e');
        return owned(new TaskEditModel(task));
    }
    if (kind == QStringLiteral("virtualTask")) {
        const Plan plan = storedPlan(QStringLiteral("Stretch"));
        PTask pTask;
        pTask.planPk = plan.uuid;
        pTask.whichDay = DateTime::fromCivil(Zone::local(), lastDay);
        pTask.content = QStringLiteral("Stretch");
        return owned(new EntityEditModel(std::make_unique<PTaskEditState>(pTask, plan)));
    }
    if (kind == QStringLiteral("plan") || kind == QStringLiteral("subPlan")) {
        Plan plan = storedPlan(QStringLiteral("Workout"));
        if (kind == QStringLiteral("subPlan"))
            plan.link.parentId = fixtureId(4, 'e');
        return owned(new EntityEditModel(
            std::make_unique<PlanModelDraftNotifier>(PlanModelDraftNotifier::fromPlan(plan))));
    }
    qWarning("ItemFixture: no editor of kind %s", qPrintable(kind));
    return nullptr;
}

// Builds the plan without storing it. Every card plan has the same uuid, its parent link uses
// number 11 and its sub-plans count up from 20, so the ids within one card stay distinct.
QVariant ItemFixture::cardPlan(const QVariantMap &options) const
{
    PlanModel model = PlanModel::create({.desc = toJson(options.value(QStringLiteral("desc")).toString())});
    // Without the option the plan is due every day. An empty list given explicitly leaves it
    // without triggers.
    const QStringList triggers = options.contains(QStringLiteral("triggers"))
                                     ? options.value(QStringLiteral("triggers")).toStringList()
                                     : QStringList{QStringLiteral(R"({"pattern":"DateRP","every":["day"]})")};
    for (const QString &text : triggers)
        model.trigger << TriggerModel::fromJson(parseJson(text));
    // Replaces the single description set from "desc" with a JSON array holding one string per
    // line.
    if (options.contains(QStringLiteral("descLines"))) {
        Json lines = Json::array();
        for (const QString &line : options.value(QStringLiteral("descLines")).toStringList())
            lines.push_back(toJson(line));
        model.desc = lines;
    }
    model.off = options.value(QStringLiteral("off")).toBool();
    model.tag = options.value(QStringLiteral("tags")).toStringList();
    if (options.contains(QStringLiteral("at")))
        model.at = options.value(QStringLiteral("at")).toString();
    model.comment = options.value(QStringLiteral("comment")).toString();
    StyleModel style;
    // Stored as one packed number with alpha on top: "#ff0000" becomes 0xffff0000.
    if (options.contains(QStringLiteral("color")))
        style.color = QColor(options.value(QStringLiteral("color")).toString()).rgba();
    // The key's presence counts here, so 0 minutes are stored. "reminder" and "hidden" are stored
    // only when true; false leaves them unset.
    if (options.contains(QStringLiteral("minutes")))
        style.timeTaken = std::chrono::minutes(options.value(QStringLiteral("minutes")).toInt());
    if (options.value(QStringLiteral("reminder")).toBool())
        style.reminder = true;
    if (options.value(QStringLiteral("hidden")).toBool())
        style.hide = true;
    // A plan with none of the style options keeps no style at all, rather than an empty one.
    if (!(style == StyleModel()))
        model.style = style;

    Plan plan = Plan::create(model);
    plan.uuid = fixtureId(10, 'c');
    plan.deleted = options.value(QStringLiteral("deleted")).toBool();
    plan.packPlanPath = options.value(QStringLiteral("pack")).toString();
    if (options.value(QStringLiteral("parent")).toBool())
        plan.link.parentId = fixtureId(11, 'c');
    if (options.value(QStringLiteral("conflict")).toBool())
        plan.sync.syncStatus = SyncStatus::conflict;
    const QStringList subs = options.value(QStringLiteral("subs")).toStringList();
    if (!subs.isEmpty()) {
        QList<Plan> subPlans;
        int n = 0;
        for (const QString &desc : subs) {
            Plan sub = Plan::create(PlanModel::create({.desc = toJson(desc)}));
            sub.uuid = fixtureId(20 + n++, 'c');
            sub.link.parentId = plan.uuid;
            subPlans << sub;
        }
        // withSubs returns the plan with its sub-plans, so the result has to be assigned back.
        plan = plan.withSubs(subPlans);
    }
    return PlanValue::wrap(plan);
}

void ItemFixture::addAccount(const QString &name)
{
    ProgressDebtModel account;
    account.name = name;
    ProgressRepository(db::AppDatabase::instance()).addAccount(account);
}

void ItemFixture::clearAccounts()
{
    db::AppDatabase::instance().deleteWhere<db::TaskProgressSituation>({});
}

QVariant ItemFixture::storePlan(const QVariantMap &options)
{
    // The sub-plans are dropped, so "subs" has no effect on what is stored.
    Plan plan = *PlanValue::from(cardPlan(options));
    plan.subs.reset();
    db::PlanRepository &plans = db::PlanRepository::of(db::AppDatabase::instance());
    const Uuid stored = plans.addPlan(plan);
    // Deletion goes through the repository after the plan is added. The read-back below therefore
    // relies on findPlan also finding deleted plans.
    if (plan.deleted)
        plans.deletePlans({stored});
    return PlanValue::wrap(*plans.findPlan(stored));
}

void ItemFixture::fillPlans(int count)
{
    for (int i = 0; i < count; ++i)
        db::PlanRepository::of(db::AppDatabase::instance()).addPlan(Plan::create(PlanModel::create()));
}

int ItemFixture::livePlanCount() const
{
    return int(db::PlanRepository::of(db::AppDatabase::instance()).countLivePlans());
}

QStringList ItemFixture::storedPlans() const
{
    QStringList out;
    // Deleted plans are listed too and marked with "!", so a deleted "Workout" reads "Workout!".
    for (const Plan &plan : db::PlanRepository::of(db::AppDatabase::instance()).plansOfCategory(std::nullopt, true))
        out << plan.model.descText() + (plan.deleted ? QStringLiteral("!") : QString());
    return out;
}

QString ItemFixture::planIdOf(const QVariant &plan) const
{
    const std::optional<Plan> p = PlanValue::from(plan);
    return p ? p->uuid.toUrlText() : QString();
}

QVariantMap ItemFixture::storedTask(const QString &content) const
{
    // The first row with exactly this content wins, deleted or not, so a test needs distinct
    // contents. "reminder" tells whether the row has a notification id, not what its style says.
    for (const db::IndependentTask &row : db::AppDatabase::instance().selectRows<db::IndependentTask>({}))
        if (row.content == content)
            return {{QStringLiteral("date"), row.localDate.value_or(QString())},
                    {QStringLiteral("time"), row.localTime.value_or(QString())},
                    {QStringLiteral("parent"), row.parentId ? row.parentId->toUrlText() : QString()},
                    {QStringLiteral("reminder"), row.notificationId.has_value()}};
    return {};
}

QString ItemFixture::editedTaskId() const
{
    return fixtureId(1, 'e').toUrlText();
}

// This is Base64 text, while editedTaskId() and planIdOf() return URL text.
QString ItemFixture::editedPlanId() const
{
    return fixtureId(2, 'e').toBase64();
}

void ItemFixture::addSearchTasks(int count, const QString &content, int minutes)
{
    QList<Task> tasks;
    for (int i = 0; i < count; ++i) {
        // The days run backwards while the numbers run up: "X 1" lies on 31 December 2026, "X 2"
        // on the 30th.
        const DateTime day = DateTime::fromCivil(Zone::local(), lastDay.addDays(-i));
        Task task = Task::create(day, {.content = QStringLiteral("%1 %2").arg(content).arg(i + 1)});
        // Nine hours after the start of the day, 32'400'000'000 microseconds; the LL keeps the
        // product from overflowing an int.
        task.startTime = day.addMicros(9LL * 3600 * 1000 * 1000);
        if (minutes > 0)
            task.style = StyleModel().copyWith([&](StyleModel &s) { s.timeTaken = std::chrono::minutes(minutes); });
        tasks << task;
    }
    db::TaskRepository::of(db::AppDatabase::instance()).insertTasks(tasks);
}

void ItemFixture::addTaggedTask(const QString &content, const QStringList &tags)
{
    const DateTime day = DateTime::fromCivil(Zone::local(), lastDay);
    Task task = Task::create(day, {.content = content});
    task.startTime = day.addMicros(9LL * 3600 * 1000 * 1000);
    task.tag = tags;
    db::TaskRepository::of(db::AppDatabase::instance()).insertTasks({task});
}

// Renames the task table away, so statements that name it fail until it is renamed back. Other
// methods that use stored tasks, such as addSearchTasks and storedTask, need it back first.
void ItemFixture::setSearchBroken(bool broken)
{
    // Repeating a state does nothing; a second rename in the same direction would fail, as the
    // table no longer has the old name.
    if (broken == m_broken)
        return;
    m_broken = broken;
    db::AppDatabase::instance().runStatement(broken ? QStringLiteral("ALTER TABLE independent_tasks RENAME TO independent_tasks_away")
                              : QStringLiteral("ALTER TABLE independent_tasks_away RENAME TO independent_tasks"));
}

QVariantMap ItemFixture::searchQuery() const
{
    return mapOf(m_scope.read(searchProvider).toJson());
}

QVariantMap ItemFixture::listFilter() const
{
    return mapOf(m_scope.read(filterProvider).toJson());
}

// The reverse of searchQuery(): the map becomes JSON text, then a model, which is set as the
// query.
void ItemFixture::setSearchQuery(const QVariantMap &query)
{
    const QByteArray text = QJsonDocument::fromVariant(query).toJson(QJsonDocument::Compact);
    m_scope.notifier(searchProvider)->plain().setQuery(SearchModel::fromJson(parseJson(text)));
}

void ItemFixture::resetFilters()
{
    m_scope.notifier(searchProvider)->plain().clearState();
    m_scope.notifier(filterProvider)->plain().reset();
}

} // namespace zmk::testing
