#pragma once

// The "Sub Plans" section of the plan editor (SubPlanList.qml): the live direct sub-plans of a stored plan
// (subPlansProvider), by seq, as plan cards. Nothing is shown while the list loads, after it failed, or when it is
// empty. A dragged sub-plan is stored in its new place with reorderItem, the parent's number as the lower bound;
// every plan is renumbered when no gap is left.

#include "platform/reactive/async_value.h"
#include "plan/plan.h"
#include "ui/controls/provider_list_model.h"

#include <QtQml/qqmlregistration.h>

namespace zmk {

class SubPlanListModel : public ScopedListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The parent plan (a PlanValue): its uuid and seq are used.
    Q_PROPERTY(QVariant plan READ plan WRITE setPlan NOTIFY planChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // 72 per card, at most 360.
    Q_PROPERTY(int listHeight READ listHeight NOTIFY countChanged)

public:
    enum Role { PlanRole = Qt::UserRole + 1, UuidRole };

    explicit SubPlanListModel(QObject *parent = nullptr);
    ~SubPlanListModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariant plan() const;
    void setPlan(const QVariant &plan);
    int count() const { return int(m_plans.size()); }
    int listHeight() const;

    // Stores the sub-plan at `from` in the place `to` of the list as shown.
    Q_INVOKABLE void moveRow(int from, int to);

Q_SIGNALS:
    void planChanged();
    void countChanged();

protected:
    void subscribe(ProviderContainer &scope) override { watch(); }
    int rows() const override { return int(m_plans.size()); }

private:
    void watch();
    void show(const AsyncValue<QList<Plan>> &list);

    std::optional<Plan> m_parent;
    QList<Plan> m_plans;
    ProviderSubscription<AsyncValue<QList<Plan>>> m_list;
};

} // namespace zmk
