#pragma once

// The generation of a day's real tasks from the plans: whether the day is generated at all, the plans and
// their states of the day, the tasks built from them, everything stored in one transaction, and the
// reminders of the new tasks scheduled after it.

#include "model/date_time.h"
#include "model/task.h"
#include "model/uuid.h"
#include "settings/settings_model.h"
#include "task/generation/day_states.h"
#include "task/generation/day_tasks.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <functional>
#include <optional>

namespace zmk {

class Logger;
class NativeBridge;
class PlanInferClient;
class PreferencesStore;

namespace db {
class AppDatabase;
}

// What a caller's scope lends a generation: its logger, and whether the sync connection is closed (none:
// sync counts as open). Without a logger nothing is logged.
struct GenerationScope
{
    Logger *logger = nullptr;
    std::function<bool()> syncConnectionClosed;
};

struct GenerateOptions
{
    // The settings in force; loaded from `preferences` (else from the process's preferences file) when
    // not given.
    std::optional<SettingsModel> settings;
    PreferencesStore *preferences = nullptr;
    // A forced run skips the day start, the automatic-generation setting and the new-day check; a day
    // already generated is never generated again.
    bool force = false;
    GenerationScope scope;
    // The native library's bridge (the process-wide one when none is given).
    NativeBridge *bridge = nullptr;
};

// The settings record as the preferences store holds it now (read again on every call).
SettingsModel loadSettings(PreferencesStore &preferences);

// Whether a generation is running in this context; while one runs, every further call returns 0 at once.
bool isDayGenerationRunning();

// Generates the tasks of `date` and returns the number of tasks built (also those removed at once because
// the user had abandoned their plan's proposal), or 0 when the run was skipped. Unless forced, the run
// waits for the day start, for automatic generation to be on and, while sync is in use, for this device's
// first pull of the day after the day start. The day's plan states, tasks, progress changes, proposals
// and day record are written in one transaction, which also puts the day's own timed tasks in place;
// that transaction stores nothing when the day was generated meanwhile (by another context). The
// reminders follow after the commit: a failure there (no notification service: StateError) leaves the
// stored day as it is. Failures reach the caller.
QCoro::Task<int> generateTasksForDay(db::AppDatabase &db, DateTime date, PlanInferClient *client,
                                     GenerateOptions options = {});

// What the storing transaction of a day leaves for its reminders: whether it stored the day (not when the
// day had been generated meanwhile), the tasks as stored (proposals the user changed applied) with their
// new ids at the same positions, and the plans whose proposal the user had abandoned.
struct StoredDay
{
    bool stored = false;
    QList<Task> tasks;
    QList<Uuid> insertedIds;
    QSet<Uuid> abandonedPlans;
};

// The storing transaction of a built day: the plan states, the stored proposals applied and replaced,
// the tasks inserted with their sub-tasks nested and their progress recorded, the abandoned ones removed,
// the once-per-day plan update, and the day's own timed tasks put in place. Nothing is written when the
// day record says the day was generated.
StoredDay storeGeneratedDay(db::AppDatabase &db, const DateTime &date, const std::optional<QString> &zone,
                            const PlansOfDay &day, const DayTasks &built, Logger *logger = nullptr);

// The reminders of the stored day's new tasks that need one (not those of abandoned proposals), each id
// written into its task's row (none when the time has passed). StateError when tasks were inserted and no
// notification service is configured.
void scheduleDayReminders(db::AppDatabase &db, const StoredDay &day);

// The once-per-day update of the plans by their stored states of `date`, inside the caller's transaction:
// unless the day record says it ran, each plan whose state asks something of it gets the state's diff and
// deletion, its list description rotated, and for a description taken from a clipping category either the
// category's first clipping used once more (no index) or its index moved on within the category's
// clippings. The day record is marked when at least one plan was updated. A failure is logged (with a
// logger) and raised.
void applyDayPlanUpdates(const DateTime &date, db::AppDatabase &db, Logger *logger = nullptr);

} // namespace zmk
