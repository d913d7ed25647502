/*
 * Turns a day's plans into stored tasks, once per day. generateTasksForDay runs the skip checks,
 * awaits the plan states, builds the tasks, and hands them to storeGeneratedDay, whose single
 * transaction writes the day and advances the plans through applyDayPlanUpdates. Reminders are
 * scheduled only after that transaction, from the StoredDay it returns, whose tasks and
 * insertedIds match by position. Other code can run during the await, so a process-wide flag turns
 * away overlapping calls and the transaction checks the day record again.
 */
#include "task/generation/day_generation.h"

#include "clipping/clipping_store.h"
#include "database/app_database.h"
#include "database/copied_tasks.h"
#include "database/dao.h"
#include "database/day_records.h"
#include "database/day_repositories.h"
#include "database/plan_repository.h"
#include "inference/plan_infer_service.h"
#include "model/date_helpers.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "service/notification_service.h"
#include "settings/settings_repository.h"
#include "task/generation/day_tasks.h"
#include "task/store/task_store.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace zmk {

namespace {

// Stays set while a run is suspended in its await, which is when a second call can get in.
bool g_generationRunning = false;

// Clears the running flag on every way out of a run that set it.
struct RunningGuard
{
    RunningGuard() { g_generationRunning = true; }
    ~RunningGuard() { g_generationRunning = false; }
    RunningGuard(const RunningGuard &) = delete;
    RunningGuard &operator=(const RunningGuard &) = delete;
};

bool outputs(PlanStatus status)
{
    return status == PlanStatus::shouldOutput || status == PlanStatus::delayOutput;
}

bool isAbandoned(const Task &task, const QSet<Uuid> &abandoned)
{
    // A task without a plan never counts as abandoned.
    return task.planPk && abandoned.contains(*task.planPk);
}

} // namespace

StoredDay storeGeneratedDay(db::AppDatabase &db, const DateTime &date, const std::optional<QString> &zone,
                            const PlansOfDay &day, const DayTasks &built, Logger *logger)
{
    StoredDay out;
    db.transaction([&] {
        // The write lock is held from here on: a day another context generated meanwhile is left alone.
        if (db::isPlanUpdatedOn(db, date))
            return;
        out.stored = true;
        // The states go in first because applyDayPlanUpdates, further down in this transaction,
        // works from the stored ones.
        db.planStateDao().saveStatesForDay(date, day.plans, built.planStates);

        out.tasks = built.tasks;
        const QList<PTask> proposals = db.potentialTaskDao().listForDay(date, zone);
        if (!proposals.isEmpty()) {
            QHash<Uuid, PTask> byPlan;
            // If a plan has several proposals, the last one listed wins in byPlan, but a single
            // abandoned one is enough to mark the plan.
            for (const PTask &p : proposals) {
                byPlan.insert(p.planPk, p);
                if (p.abandoned)
                    out.abandonedPlans.insert(p.planPk);
            }
            // Overlaid before the insert, so both the stored rows and the later reminders carry
            // the user's changes; the proposals are then used up and deleted.
            for (Task &task : out.tasks)
                task = db::overlayChangedPTask(task, byPlan);
            db.potentialTaskDao().deleteForDay(date, zone);
        }

        if (!out.tasks.isEmpty()) {
            out.insertedIds = db::TaskRepository::of(db).insertTasks(out.tasks);
            // The insert hands out the new ids, so sub-tasks can be tied to their copied parents
            // only afterwards.
            db::relinkCopiedParents(db::planTaskLinks(out.tasks), out.insertedIds,
                                    [&](const Uuid &copy, const std::optional<Uuid> &parent) {
                                        db::relinkCopiedTask(db, copy, parent);
                                    });
            TaskStore store(db);
            for (const Task &task : out.tasks)
                store.recordTaskProgress(task, 1,
                                         task.link.pgReason == PgReason::planned ? ProgressLogReason::planned
                                                                                 : ProgressLogReason::proposed);
            // Abandoned tasks are inserted and their progress recorded before they are deleted
            // here. They stay in out.tasks, which keeps the positions aligned with insertedIds,
            // and scheduleDayReminders has to skip them itself.
            for (qsizetype j = 0; j < out.tasks.size(); ++j) {
                if (isAbandoned(out.tasks[j], out.abandonedPlans))
                    store.deleteTask(DayItemKind::task, out.insertedIds[j]);
            }
        }

        applyDayPlanUpdates(date, db, logger);
        db::TaskRepository::of(db).placeDayTimedTasks(date, zone);
    });
    return out;
}

void scheduleDayReminders(db::AppDatabase &db, const StoredDay &day)
{
    // Returns before the service is asked for, so a day without new tasks needs no configured
    // notification service.
    if (day.insertedIds.isEmpty())
        return;
    NotificationService &service = NotificationService::instance();
    for (qsizetype j = 0; j < day.tasks.size(); ++j) {
        Task task = day.tasks[j];
        if (isAbandoned(task, day.abandonedPlans) || !task.needsReminder())
            continue;
        // The built task does not carry the id of its row, so the copy gets it before scheduling
        // and the notification id is written to the right row.
        task.uuid = day.insertedIds[j];
        const std::optional<qint32> id = service.scheduleTaskReminder(task);
        db::TaskRepository::of(db).setNotificationId(*task.uuid, id ? std::optional<qint64>(*id) : std::nullopt);
    }
}

SettingsModel loadSettings(PreferencesStore &preferences)
{
    preferences.reload();
    return SettingsRepository(preferences).load();
}

bool isDayGenerationRunning()
{
    return g_generationRunning;
}

void applyDayPlanUpdates(const DateTime &date, db::AppDatabase &db, Logger *logger)
{
    try {
        db.transaction([&] {
            db::EventsInDayRepository &days = db::EventsInDayRepository::of(db);
            const db::EventsInDayData record = days.getOrCreateDay(date);
            // Checked here as well as in storeGeneratedDay, so a direct call cannot apply the same
            // day's diffs twice.
            if (record.planIsUpdated)
                return;
            db::PlanRepository &plans = db::PlanRepository::of(db);
            const db::PlansWithStates stored = plans.plansChangedOnDay(date);
            const bool updated = !stored.plans.isEmpty();
            for (qsizetype i = 0; i < stored.plans.size(); ++i) {
                const PlanState &state = stored.states[i];
                Plan plan = stored.plans[i].applyDayState(state);
                // Rotation works on the plan with the day's diff already applied, and the clipping
                // source below is read from the rotated result.
                if (std::optional<Plan> rotated = plan.advanceRotation(state))
                    plan = *rotated;
                plans.updatePlan(plan);

                const std::optional<SourceRef> source = plan.model.descSource();
                // Only a day that outputs the plan uses up a clipping; other states leave counters
                // and index alone.
                if (!outputs(state.status) || !source)
                    continue;
                ClippingRepository &clippings = ClippingRepository::of(db);
                // Without an index the category's clipping at position 0 is counted as used; an
                // empty category changes nothing.
                if (!plan.model.index) {
                    if (std::optional<Clipping> first = clippings.clippingAt(source->id, 0)) {
                        first->used += 1;
                        clippings.updateClipping(*first);
                    }
                } else if (const qint64 n = clippings.countOfCategory(source->id); n > 0) {
                    // Moves the index on by one and wraps it into 1 to n, even if it was out of
                    // range. With n = 3, 2 becomes 3, 3 becomes 1 and -1 becomes 3. The plan was
                    // already written above, so it is written again with the new index.
                    plan.model.index = ((*plan.model.index % n) + n) % n + 1;
                    plans.updatePlan(plan);
                }
            }
            if (updated)
                days.markPlanUpdated(record.uuid);
        });
    } catch (const std::exception &e) {
        if (logger)
            logger->error(QStringLiteral("applyDayPlanUpdates failed: ") + QString::fromUtf8(e.what()));
        // Raised again so that the enclosing transaction in storeGeneratedDay fails too, instead
        // of committing tasks whose plans did not advance.
        throw;
    }
}

QCoro::Task<int> generateTasksForDay(db::AppDatabase &db, DateTime date, PlanInferClient *client,
                                     GenerateOptions options)
{
    if (g_generationRunning)
        co_return 0;
    // Created only after the check above: a refused call must not clear the flag of the run in
    // progress. It lives in the coroutine's frame, so the flag holds across the await.
    RunningGuard running;

    SettingsModel settings;
    if (options.settings) {
        settings = *options.settings;
    } else if (options.preferences) {
        settings = loadSettings(*options.preferences);
    } else {
        const std::unique_ptr<IniPreferences> store = IniPreferences::openDefault();
        settings = loadSettings(*store);
    }
    const std::optional<QString> &zone = settings.timezone;
    const DateTime now = nowInZone(zone.value_or(QString()));

    if (!options.force && !settings.isAfterDayStart(now))
        co_return 0;
    // Applies to forced runs too. It spares the inference request for a finished day; the check
    // that decides is the one inside the storing transaction.
    if (db::isPlanUpdatedOn(db, date))
        co_return 0;
    if (!options.force && !settings.autoGenerateTasks)
        co_return 0;

    Logger *logger = options.scope.logger;
    const bool syncOpen = !(options.scope.syncConnectionClosed && options.scope.syncConnectionClosed());
    if (!options.force && syncOpen) {
        const std::optional<db::Device> me = db::findMe(db);
        if (me && me->lastDownloadAt) {
            // Keeps a stored value that is out of range within what DateTime is given elsewhere as
            // its limits.
            const qint64 pulledMillis = std::clamp(*me->lastDownloadAt, -kMaxEpochMillis, kMaxEpochMillis);
            const DateTime pulled = DateTime::fromEpochMillis(pulledMillis, now.zone());
            if (logger)
                logger->info(QStringLiteral("last download at ") + pulled.toIsoString());
            // The download must be from today and after the day start. With a day start of 04:00,
            // one made at 02:00 today still stops the run. A device with no recorded download is
            // not held back.
            if (pulled.date() != now.date() || !settings.isAfterDayStart(pulled)) {
                if (logger)
                    logger->info(QStringLiteral("is not NewDay"));
                co_return 0;
            }
        }
    }

    const DayPlanner planner{settings, client, options.bridge};
    const std::optional<PlansOfDay> day = co_await fetchTaskOfDate(planner, date, db, logger);
    if (!day)
        co_return 0;
    const DayTasks built = buildTasksOfDay(zone, day->plans, db, day->state, date);
    const StoredDay stored = storeGeneratedDay(db, date, zone, *day, built, logger);
    // Another context stored the day during the await, so its reminders are not this run's to
    // schedule.
    if (!stored.stored)
        co_return 0;
    scheduleDayReminders(db, stored);
    co_return int(built.tasks.size());
}

} // namespace zmk
