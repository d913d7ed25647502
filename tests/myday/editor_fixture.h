#pragma once

// What the Qt Quick tests of the task edit page, the virtual task's page, the sub-item lists and the "More" section
// arrange through QML ("EditorFixture"): stored tasks and virtual tasks with their plans, what the pages stored, the
// countdowns of the tasks, the task shortcuts (also as sync writes them), and plans with sub-plans.

#include "platform/reactive/provider.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace zmk::testing {

class EditorFixture : public QObject
{
    Q_OBJECT
public:
    explicit EditorFixture(ProviderContainer &scope, QObject *parent = nullptr);

    // A stored task; returns its id (URL text). Options: "content", "date" ("YYYY-MM-DD"; none when absent or
    // empty), "time" ("HH:MM"), "zone", "minutes", "reminder" (stored as given, false too), "done", "completed" (a local "YYYY-MM-DDTHH:MM"),
    // "deleted", "parent" (a task's id), "planMinutes" (it came from a new plan taking that many minutes; -1 for a
    // plan without time taken), "seq".
    Q_INVOKABLE QString addTask(const QVariantMap &options);
    // The stored task: "content", "done", "completed" (formatDateTime text, "" for none), "date", "time" ("HH:MM:SS"
    // or ""), "deleted", "minutes" (-1 for none), "parent", "reminder" (null when the style stores none); empty when
    // it is not stored.
    Q_INVOKABLE QVariantMap task(const QString &id) const;
    // The contents of the live sub-tasks of a task (of a virtual task with `virtualParent`), by their order numbers.
    Q_INVOKABLE QStringList subTasks(const QString &parent, bool virtualParent = false) const;

    // A virtual task with a new plan; returns its id. Options: "content", "day" ("YYYY-MM-DD"), "zone", "deleted",
    // "abandoned", "parent" (a virtual task's id), "planMinutes", "seq", "subs" (contents of virtual sub-tasks).
    Q_INVOKABLE QString addPTask(const QVariantMap &options);
    // Its row: "content", "localTime" ("" for null), "startAtUtc", "timeType", "changed", "deleted"; empty when gone.
    Q_INVOKABLE QVariantMap pTask(const QString &id) const;

    // The time taken of the plan of a stored task in minutes; -1 for none, -2 when the plan is gone.
    Q_INVOKABLE int planMinutes(const QString &taskId) const;
    // Removes the plan of a stored task from the database.
    Q_INVOKABLE void removePlanOf(const QString &taskId);
    // A stored plan with `count` sub-plans "<desc> 1" … (and one deleted one, never listed); returns the parent as a
    // card receives it.
    Q_INVOKABLE QVariant addPlanWithSubs(const QString &desc, int count);
    // The descriptions of a plan's live sub-plans by their order numbers.
    Q_INVOKABLE QStringList subPlans(const QVariant &plan) const;

    // The plan editor's fields: a stored plan's definition made unreadable (its JSON text broken), its stored JSON
    // text, and its stored fields ("comment", "match", "tags", "except", "category" as the category's URL text,
    // "minutes" of time taken or -1 for none).
    Q_INVOKABLE void breakPlanDefinition(const QVariant &plan);
    Q_INVOKABLE QString storedPlanJson(const QVariant &plan) const;
    Q_INVOKABLE QVariantMap storedPlanFields(const QVariant &plan) const;

    // The countdown of a task: "name", "detail", "state", "hasPassedMs", "targetMs"; empty for none.
    Q_INVOKABLE QVariantMap countdown(const QString &taskId) const;
    // Forgets every countdown.
    Q_INVOKABLE void clearCountdowns();
    // A running countdown of the task (started now, taking `minutes`).
    Q_INVOKABLE void runCountdown(const QString &taskId, int minutes);

    // The stored shortcuts' task ids.
    Q_INVOKABLE QStringList shortcuts() const;
    // Writes the shortcut list as a pull from the sync server does, and announces the applied change.
    Q_INVOKABLE void applySyncedShortcuts(const QStringList &ids);
    // No shortcuts, and the list built again.
    Q_INVOKABLE void clearShortcuts();

private:
    ProviderContainer &m_scope;
    int m_next = 0;
};

} // namespace zmk::testing
