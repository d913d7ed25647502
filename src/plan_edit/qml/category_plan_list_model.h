#pragma once

// The view model of `CategoryPlanList`: the plans of one category (or of the plans without one) under the list
// filter, as rows that leave out hidden plans unless the filter shows them; the count footer over every given plan;
// whether the active-filter banner stands above the rows and whether the rows can be dragged; and the drop of a row,
// stored through reorderItem over the visible rows.
//
// The plans come either from the category it is given (`plansOfCatgProvider` of that category with the user's
// filter, live) or, with no category, from its host (`setPlans`, a group of the all-categories page).

#include "model/search_model.h"
#include "plan/plan.h"
#include "ui/controls/provider_list_model.h"

#include <QtQml/qqmlregistration.h>

namespace zmk {

// Its loading, error text and count change with `plansChanged` too; it opens nothing, so it needs no port.
class CategoryPlanListModel : public ProviderListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The category whose plans are listed: its id (Uuid::toUrlText), "uncategorized" for the plans without one, or
    // "" when the host gives the plans.
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY categoryIdChanged)
    // A plain list: no reordering and no count footer.
    Q_PROPERTY(bool plain MEMBER m_plain NOTIFY shapeChanged)
    // Inside another scrolling list: no banner, no scrolling of its own.
    Q_PROPERTY(bool embedded MEMBER m_embedded NOTIFY shapeChanged)
    // The rows can be dragged into a new order.
    Q_PROPERTY(bool reorderable READ reorderable NOTIFY shapeChanged)
    // The active-filter banner stands above the rows.
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY shapeChanged)
    // "3 Plan", or "2 Plan · 3 Sub Plans" when the plans have sub-plans; "" for the plain list.
    Q_PROPERTY(QString footerText READ footerText NOTIFY plansChanged)

public:
    enum Role
    {
        // The plan as a PlanValue, for the plan row.
        PlanRole = Qt::UserRole + 1,
        // Its id (Uuid::toUrlText).
        UuidRole,
        // Its description text.
        TitleRole,
        HiddenRole,
    };

    explicit CategoryPlanListModel(QObject *parent = nullptr);
    ~CategoryPlanListModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString categoryId() const { return m_categoryId; }
    void setCategoryId(const QString &id);
    // The host's plans (with no category set), in their stored order, each with its loaded sub-plans.
    void setPlans(const QList<Plan> &plans);

    bool reorderable() const;
    bool bannerShown() const { return !m_embedded && m_filter.isActive(); }
    QString footerText() const;

    // A row dropped: from its old index to the index it takes once taken out of the list, among the rows. Stores the
    // new order (the plans' stream then shows it); nothing while the rows cannot be dragged. Returns whether it was
    // stored.
    Q_INVOKABLE bool move(int from, int to);

Q_SIGNALS:
    void categoryIdChanged();
    void shapeChanged();
    void plansChanged();

protected:
    void subscribe(ProviderContainer &scope) override;
    int rows() const override { return int(m_rows.size()); }

private:
    void listen();
    void show(const QList<Plan> &plans);

    QString m_categoryId;
    bool m_plain = false;
    bool m_embedded = false;
    SearchModel m_filter;
    ProviderSubscription<SearchModel> m_filterSub;
    ProviderSubscription<AsyncValue<QList<Plan>>> m_plansSub;
    QList<Plan> m_plans;
    QList<Plan> m_rows;
};

} // namespace zmk
