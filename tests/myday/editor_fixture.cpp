/*
 * Arranges stored tasks, virtual tasks, plans, countdowns and shortcuts for QML tests and reads
 * back what was stored. The adding methods turn an option map into a model or a row, write it to
 * the one AppDatabase instance and return its id as URL text or the plan as a wrapped value. The
 * reading methods take that id or value, look the record up again and flatten it into plain values
 * QML can compare. The shortcut methods go through the scope instead, and the countdown methods
 * through the countdown service. One counter serves both task writers: it gives default order
 * numbers and, for virtual tasks, the ids too.
 */
#include "editor_fixture.h"

#include "day_fixture.h"

#include "database/app_database.h"
#include "database/dao.h"
#include "database/day_repositories.h"
#include "database/plan_repository.h"
#include "database/row_filters.h"
#include "database/row_records.h"
#include "platform/json.h"
#include "platform/preferences.h"
#include "plan_edit/qml/plan_value.h"
#include "settings/synced_prefs.h"
#include "state/providers.h"
#include "task/countdown/countdown_service.h"
#include "task/countdown/synced_key_marker.h"
#include "task/day_tasks.h"
#include "task/shortcuts/shortcut_providers.h"
#include "ui/controls/details_rows.h"

#include <QDateTime>

namespace zmk::testing {

namespace {

db::AppDatabase &database()
{
    return db::AppDatabase::instance();
}

// A missing key and an empty text both mean "no day", because a missing key reads as an empty
// string.
std::optional<CivilDate> dayOf(const QVariantMap &options, const char *key)
{
    const QString text = options.value(QString::fromLatin1(key)).toString();
    return text.isEmpty() ? std::nullopt : CivilDate::fromText(text);
}

// The result is in microseconds, the unit fromCivil takes for the time of day: "09:30" gives (9 *
// 60 + 30) * 60'000'000 = 34'200'000'000. A missing part counts as 0, so "9" means 09:00, and
// anything after a second colon is ignored.
qint64 minutesOfDay(const QString &time)
{
    const QStringList parts = time.split(QLatin1Char(':'));
    return (parts.value(0).toInt() * 60LL + parts.value(1).toInt()) * 60'000'000LL;
}

// Stores a new plan on each call and returns its id. Negative minutes leave the plan without a
// style, which planMinutes() reports as -1; 0 is stored as a real time taken of zero.
Uuid planTaking(int minutes, const QString &desc)
{
    PlanModel model = PlanModel::create({.desc = toJson(desc)});
    if (minutes >= 0) {
        StyleModel style;
        style.timeTaken = std::chrono::minutes(minutes);
        model.style = style;
    }
    return db::PlanRepository::of(database()).addPlan(Plan::create(model));
}

} // namespace

EditorFixture::EditorFixture(ProviderContainer &scope, QObject *parent) : QObject(parent), m_scope(scope) {}

QString EditorFixture::addTask(const QVariantMap &options)
{
    // The zone is settled first because the day and the time are both turned into instants in it.
    // Without the option the local zone is used and the task stores no zone name.
    const QString zoneName = options.value(QStringLiteral("zone")).toString();
    const Zone zone = zoneName.isEmpty() ? Zone::local() : Zone::named(zoneName);
    const std::optional<CivilDate> day = dayOf(options, "date");
    const std::optional<DateTime> date = day ? std::optional<DateTime>(DateTime::fromCivil(zone, *day)) : std::nullopt;
    TaskCreateOptions create;
    create.content = options.value(QStringLiteral("content")).toString();
    // The default is worked out even when "seq" is given, so every call moves the counter on: in a
    // new fixture the first task gets 1024, the second 2048.
    create.seq = options.value(QStringLiteral("seq"), 1024 * ++m_next).toLongLong();
    if (!zoneName.isEmpty())
        create.timezone = zoneName;
    const QString time = options.value(QStringLiteral("time")).toString();
    // A start time is an instant and needs some day, so an undated task's time is put on 1 January
    // of year 0. task() reads back only its hour, minute and second.
    if (!time.isEmpty())
        create.startTime = DateTime::fromCivil(zone, day.value_or(CivilDate{0, 1, 1}), minutesOfDay(time));
    StyleModel style;
    // Here 0 means "no time taken", unlike "planMinutes", where 0 is stored.
    if (options.value(QStringLiteral("minutes")).toInt() > 0)
        style.timeTaken = std::chrono::minutes(options.value(QStringLiteral("minutes")).toInt());
    // Given as false, the flag is stored as false (a style that says "no reminder"), not left out.
    if (options.contains(QStringLiteral("reminder")))
        style.reminder = options.value(QStringLiteral("reminder")).toBool();
    // The style is attached only when an option changed it. A reminder of false still counts as a
    // change, since the field is optional and starts out unset.
    if (!(style == StyleModel()))
        create.style = style;
    const QString parent = options.value(QStringLiteral("parent")).toString();
    if (!parent.isEmpty())
        create.parentId = Uuid::fromUrlText(parent);
    // The presence of the key decides, not its value: -1 still makes a plan, one without time
    // taken. The plan is described by the task's content, so the content has to be set before
    // this.
    if (options.contains(QStringLiteral("planMinutes")))
        create.planPk = planTaking(options.value(QStringLiteral("planMinutes")).toInt(), create.content);
    Task task = Task::create(date, create);
    task.done = options.value(QStringLiteral("done")).toBool();
    task.deleted = options.value(QStringLiteral("deleted")).toBool();
    const QString completed = options.value(QStringLiteral("completed")).toString();
    // "2026-03-01T09:30" is split at the T into the date and the time. Both are read in the local
    // zone, even if the task has a "zone" of its own, and the part before the T must be a valid
    // date.
    if (!completed.isEmpty()) {
        const QStringList parts = completed.split(QLatin1Char('T'));
        task.completedAt = DateTime::fromCivil(Zone::local(), *CivilDate::fromText(parts.value(0)),
                                               minutesOfDay(parts.value(1)));
    }
    return db::TaskRepository::of(database()).insertTask(task).toUrlText();
}

QVariantMap EditorFixture::task(const QString &id) const
{
    const std::optional<Task> task = db::TaskRepository::of(database()).findByUuid(Uuid::fromUrlText(id));
    if (!task)
        return {};
    const std::optional<Duration> taken = task->style ? task->style->timeTaken : std::nullopt;
    // The completion is converted to local time, while the date and the start time are shown as
    // the task holds them. Minutes are cut to whole ones, so 90 seconds read as 1.
    return {
        {QStringLiteral("content"), task->content},
        {QStringLiteral("done"), task->done},
        {QStringLiteral("completed"), task->completedAt ? formatDateTime(task->completedAt->toLocal()) : QString()},
        {QStringLiteral("date"), task->date ? task->date->date().toText() : QString()},
        {QStringLiteral("time"), task->startTime ? QStringLiteral("%1:%2:%3")
                                                       .arg(task->startTime->hour(), 2, 10, QLatin1Char('0'))
                                                       .arg(task->startTime->minute(), 2, 10, QLatin1Char('0'))
                                                       .arg(task->startTime->second(), 2, 10, QLatin1Char('0'))
                                                 : QString()},
        {QStringLiteral("deleted"), task->deleted},
        {QStringLiteral("minutes"), taken ? int(std::chrono::duration_cast<std::chrono::minutes>(*taken).count()) : -1},
        {QStringLiteral("parent"), task->link.hasParent() ? task->link.parentId->toUrlText() : QString()},
        // The stored reminder flag: true, false, or null when the task stores none.
        {QStringLiteral("reminder"), task->style && task->style->reminder ? QVariant(*task->style->reminder)
                                                                           : QVariant::fromValue(nullptr)},
    };
}

QStringList EditorFixture::subTasks(const QString &parent, bool virtualParent) const
{
    QList<TaskWrapper> items;
    const Uuid id = Uuid::fromUrlText(parent);
    // Uses the live query the pages watch as a single read. It counts on subscribe() handing over
    // the current list before it returns; otherwise the result would be empty.
    Subscription sub = (virtualParent ? watchSubPTasks(database(), id) : watchSubTasks(database(), id))
                           .subscribe([&](const QList<TaskWrapper> &l) { items = l; });
    // The callback writes to a local list by reference, so the subscription has to end before this
    // method does.
    sub.cancel();
    QStringList contents;
    // The watched list can hold virtual and stored tasks side by side, and each kind keeps its
    // content in a different place.
    for (const TaskWrapper &item : items)
        contents << (item.isPTask() ? item.asPTask()->pTask.content : item.asTask()->task.content);
    return contents;
}

// Writes the virtual task first and its sub-tasks after it, all with the one plan made here. A
// plan is made even without "planMinutes", then with no time taken.
QString EditorFixture::addPTask(const QVariantMap &options)
{
    const QString content = options.value(QStringLiteral("content")).toString();
    const Uuid plan = planTaking(options.value(QStringLiteral("planMinutes"), -1).toInt(), content);
    const QString zone = options.value(QStringLiteral("zone")).toString();
    const QString day = options.value(QStringLiteral("day")).toString();
    // Writes the row itself and its entry in the global order, both with the same uuid and order
    // number. The plan, the zone and the day come from the enclosing call, so sub-tasks share them
    // with their parent.
    const auto insert = [&](const QString &text, const std::optional<Uuid> &parent, qint64 seq, bool deleted,
                            bool abandoned) {
        const Uuid uuid = fixtureId(++m_next, 'v');
        db::PotentialTasksCompanion c;
        // Without a zone the task is "floating" and its zone stays null; with one it is
        // "absolute".
        c.timezone = zone.isEmpty() ? std::nullopt : std::optional<QString>(zone);
        c.timeType = zone.isEmpty() ? QStringLiteral("floating") : QStringLiteral("absolute");
        const Zone dayZone = zone.isEmpty() ? Zone::local() : Zone::named(zone);
        // The start of the day in the task's zone, or in the local zone for a floating task. With
        // a zone one hour ahead of UTC, "2026-12-31" is stored as 23:00 UTC on the 30th. "day"
        // must therefore always be given as a valid date.
        c.startAtUtc = DateTime::fromCivil(dayZone, *CivilDate::fromText(day)).epochMillis();
        c.localDate = std::optional<QString>(day);
        c.localTime = std::optional<QString>();
        c.uuid = uuid;
        c.planPk = plan;
        c.seq = seq;
        c.content = text;
        c.deleted = deleted;
        c.abandoned = abandoned;
        c.changed = false;
        c.parentId = parent;
        database().insert(c);
        database().globalOrderDao().addOrder(db::OrderEntityType::pTask, uuid, seq);
        return uuid;
    };
    const QString parentText = options.value(QStringLiteral("parent")).toString();
    const std::optional<Uuid> parent =
        parentText.isEmpty() ? std::nullopt : std::optional<Uuid>(Uuid::fromUrlText(parentText));
    // The counter is raised only inside insert, hence the + 1: with m_next at 2 the task gets the
    // order number 3072 and the id number 3.
    const qint64 seq = options.value(QStringLiteral("seq"), 1024 * (m_next + 1)).toLongLong();
    const Uuid uuid = insert(content, parent, seq, options.value(QStringLiteral("deleted")).toBool(),
                             options.value(QStringLiteral("abandoned")).toBool());
    int n = 0;
    // Sub-tasks follow their parent in steps of 8: under 3072 they get 3080, 3088 and so on. They
    // are live even when the parent is added as deleted or abandoned.
    for (const QString &sub : options.value(QStringLiteral("subs")).toStringList())
        insert(sub, uuid, seq + 8 * ++n, false, false);
    return uuid.toUrlText();
}

QVariantMap EditorFixture::pTask(const QString &id) const
{
    const QList<db::PotentialTask> rows = database().selectRows<db::PotentialTask>(db::uuidIs(Uuid::fromUrlText(id)));
    if (rows.isEmpty())
        return {};
    const db::PotentialTask &row = rows.first();
    // The start is handed over as a double, the number type of JavaScript; epoch milliseconds of
    // present-day dates fit in it exactly.
    return {
        {QStringLiteral("content"), row.content},
        {QStringLiteral("localTime"), row.localTime.value_or(QString())},
        {QStringLiteral("startAtUtc"), double(row.startAtUtc)},
        {QStringLiteral("timeType"), row.timeType},
        {QStringLiteral("changed"), row.changed},
        {QStringLiteral("deleted"), row.deleted},
    };
}

// -2 covers three cases: the task is not stored, it has no plan, or its plan row is gone. -1 means
// that the plan exists but has no time taken.
int EditorFixture::planMinutes(const QString &taskId) const
{
    const std::optional<Task> task = db::TaskRepository::of(database()).findByUuid(Uuid::fromUrlText(taskId));
    if (!task || !task->planPk)
        return -2;
    const std::optional<Plan> plan = db::PlanRepository::of(database()).findPlan(*task->planPk);
    if (!plan)
        return -2;
    const std::optional<StyleModel> &style = plan->model.style;
    if (!style || !style->timeTaken)
        return -1;
    return int(std::chrono::duration_cast<std::chrono::minutes>(*style->timeTaken).count());
}

// Only the plan row goes. The task keeps its planPk, so it then points at nothing and
// planMinutes() answers -2.
void EditorFixture::removePlanOf(const QString &taskId)
{
    const std::optional<Task> task = db::TaskRepository::of(database()).findByUuid(Uuid::fromUrlText(taskId));
    if (task && task->planPk)
        database().deleteWhere<db::PlanInfo>(db::uuidIs(*task->planPk));
}

QVariant EditorFixture::addPlanWithSubs(const QString &desc, int count)
{
    db::PlanRepository &plans = db::PlanRepository::of(database());
    const Uuid parent = plans.addPlan(Plan::create(PlanModel::create({.desc = toJson(desc)}), {.seq = 4096}));
    // Runs one past `count` for the deleted sub-plan. With a count of 2 the live ones get the
    // order numbers 5120 and 6144, and the deleted third one 7168.
    for (int i = 1; i <= count + 1; ++i) {
        Plan sub = Plan::create(PlanModel::create({.desc = toJson(QStringLiteral("%1 %2").arg(desc).arg(i))}),
                                {.seq = 4096 + 1024LL * i, .parentId = parent});
        // The last one is in the trash: never listed.
        sub.deleted = i > count;
        plans.addPlan(sub);
    }
    // Read back from the repository, so the caller holds the plan as it was stored, not the object
    // it was made from.
    return PlanValue::wrap(*plans.findPlan(parent));
}

// Only the uuid of the passed plan is used. Sub-plans held inside the value itself do not count.
QStringList EditorFixture::subPlans(const QVariant &plan) const
{
    QStringList descs;
    for (const Plan &sub : database().planDao().listPlans(PlanValue::from(plan)->uuid, false))
        descs << sub.model.descText();
    return descs;
}

// Plain SQL, because a model could only write well-formed JSON. storedPlanJson() still works on
// such a row, as it reads the column as text without parsing it.
void EditorFixture::breakPlanDefinition(const QVariant &plan)
{
    database().runStatement(QStringLiteral("UPDATE plan_infos SET json = '{broken' WHERE uuid = ?"),
                            {PlanValue::from(plan)->uuid.toBytes()});
}

QString EditorFixture::storedPlanJson(const QVariant &plan) const
{
    const QList<sql::SqlRow> rows = database().select(QStringLiteral("SELECT json FROM plan_infos WHERE uuid = ?"),
                                                      {PlanValue::from(plan)->uuid.toBytes()});
    return rows.isEmpty() ? QString() : rows.first().read<QString>("json");
}

QVariantMap EditorFixture::storedPlanFields(const QVariant &plan) const
{
    const std::optional<Plan> stored = db::PlanRepository::of(database()).findPlan(PlanValue::from(plan)->uuid);
    if (!stored)
        return {};
    // The duration counts microseconds, so it is divided by 60000000 below to get whole minutes; a
    // time taken of 90 seconds gives 1.
    const std::optional<Duration> taken = stored->model.style ? stored->model.style->timeTaken : std::nullopt;
    return {{QStringLiteral("comment"), stored->model.comment},
            {QStringLiteral("match"), stored->model.match.value_or(QString())},
            {QStringLiteral("tags"), stored->model.tag},
            {QStringLiteral("except"), stored->model.exceptList()},
            {QStringLiteral("category"), stored->category ? stored->category->toUrlText() : QString()},
            {QStringLiteral("minutes"), taken ? int(taken->count() / 60000000) : -1}};
}

QVariantMap EditorFixture::countdown(const QString &taskId) const
{
    const CountdownPtr record = CountdownService::instance().getCountdown(Uuid::fromUrlText(taskId));
    if (!record)
        return {};
    // The durations count microseconds; dividing by 1000.0 gives milliseconds and keeps the
    // fraction, so 1500 becomes 1.5.
    return {
        {QStringLiteral("name"), record->name()},
        {QStringLiteral("detail"), record->detail()},
        {QStringLiteral("state"), enumName(record->state())},
        {QStringLiteral("hasPassedMs"), double(record->hasPassed().count()) / 1000.0},
        {QStringLiteral("targetMs"), double(record->targetDuration().count()) / 1000.0},
        {QStringLiteral("autoContinue"), record->shouldAutoContinue()},
        {QStringLiteral("countsUp"), record->isInitPositive()},
    };
}

void EditorFixture::clearCountdowns()
{
    CountdownService &service = CountdownService::instance();
    for (const CountdownPtr &record : service.countdowns())
        service.removeCountdown(record->taskUuid());
}

void EditorFixture::runCountdown(const QString &taskId, int minutes)
{
    CountdownValues values;
    values.taskUuid = Uuid::fromUrlText(taskId);
    values.name = QStringLiteral("Running");
    values.targetDuration = std::chrono::minutes(minutes);
    CountdownPtr record = TaskCountdown::create(values);
    // The record is started before it is saved, so the service receives a countdown that is
    // already running.
    record->start();
    record->beginCountdown();
    CountdownService::instance().saveCountdown(record);
}

QStringList EditorFixture::shortcuts() const
{
    QStringList ids;
    for (const Uuid &id : m_scope.read(taskShortcutRepositoryProvider)->loadShortcuts())
        ids << id.toUrlText();
    return ids;
}

// Writes the preference directly, past the shortcut repository. The list is stored before the
// change is announced, so whoever reads it on the announcement finds the new ids.
void EditorFixture::applySyncedShortcuts(const QStringList &ids)
{
    m_scope.read(sharedPreferencesProvider)->setStringList(taskShortcutsKey, ids);
    emitUserPrefChange(UserPrefChange::applied);
}

void EditorFixture::clearShortcuts()
{
    // Saved before the reload, which would otherwise build the list from the old shortcuts.
    m_scope.read(taskShortcutRepositoryProvider)->saveShortcuts({});
    reloadTaskShortcuts(m_scope);
}

} // namespace zmk::testing
