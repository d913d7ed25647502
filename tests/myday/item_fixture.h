#pragma once

// What the Qt Quick tests of the relationship section, the search page, the filter panel and the plan cards arrange
// through QML ("ItemFixture"): editors of each kind of item, plans as a card receives them, many stored tasks for the
// search, a search that fails, and the two filters of the scope.

#include "platform/reactive/provider.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>

namespace zmk::testing {

class ItemFixture : public QObject
{
    Q_OBJECT
public:
    explicit ItemFixture(ProviderContainer &scope, QObject *parent = nullptr);

    // An editor (owned by the caller) of one kind of item: "task" (a stored task of 2026-12-31), "subTask" (a stored
    // task with a parent), "virtualTask" (a plan's task of the day, not stored), "plan" (a stored plan), "subPlan"
    // (a plan with a parent), "planTask" (a stored task that came from a plan).
    Q_INVOKABLE QObject *editor(const QString &kind);

    // A plan as a card receives it, not stored. Options: "desc", "color" ("#rrggbb"), "off", "deleted", "pack" (its
    // pack plan path), "triggers" (a list of trigger JSON texts; every day when absent), "subs" (the description
    // texts of its sub-plans), "parent" (it has one), "tags", "at", "minutes", "reminder", "conflict", "hidden".
    Q_INVOKABLE QVariant cardPlan(const QVariantMap &options) const;

    // A live progress account of that name; `clearAccounts` removes every account.
    Q_INVOKABLE void addAccount(const QString &name);
    Q_INVOKABLE void clearAccounts();

    // The stored task of that content: "date", "time" (empty for none), "parent" (the parent's id in URL text, empty
    // for none) and "reminder" (it holds a notification id); empty when there is none.
    Q_INVOKABLE QVariantMap storedTask(const QString &content) const;
    // The id of the editors' stored task in URL text, and of their plan in standard base64 (the filters' form).
    Q_INVOKABLE QString editedTaskId() const;
    Q_INVOKABLE QString editedPlanId() const;

    // cardPlan's plan stored (under its own new id) and read back as a card receives it; `fillPlans` stores `count`
    // plain live plans; `livePlanCount` counts the live ones.
    Q_INVOKABLE QVariant storePlan(const QVariantMap &options);
    Q_INVOKABLE void fillPlans(int count);
    Q_INVOKABLE int livePlanCount() const;
    // The stored plans' descriptions, "!" after a deleted one, by order number.
    Q_INVOKABLE QStringList storedPlans() const;
    // The id (URL text) of a plan storePlan answered, as the plan editor's route takes it.
    Q_INVOKABLE QString planIdOf(const QVariant &plan) const;

    // `count` stored tasks "<content> <n>" over the days before 2026-12-31 (one a day at 09:00, the newest first),
    // each taking `minutes` when positive.
    Q_INVOKABLE void addSearchTasks(int count, const QString &content, int minutes = 0);
    // A stored task of 2026-12-31 at 09:00 with these tags.
    Q_INVOKABLE void addTaggedTask(const QString &content, const QStringList &tags);
    // While broken, every query of the stored tasks fails (their table is renamed away).
    Q_INVOKABLE void setSearchBroken(bool broken);

    // The two filters of the scope as their JSON maps, and both back to the default.
    Q_INVOKABLE QVariantMap searchQuery() const;
    Q_INVOKABLE QVariantMap listFilter() const;
    Q_INVOKABLE void setSearchQuery(const QVariantMap &query);
    Q_INVOKABLE void resetFilters();

private:
    ProviderContainer &m_scope;
    bool m_broken = false;
};

} // namespace zmk::testing
