/*
 * Turns the plans of one category into list rows. Plans arrive through the category's subscription
 * or through setPlans(), and both ways end in show(), which keeps the full list, filters it into
 * the rows and resets the model. Each new filter runs show() again over the kept list, so nothing
 * has to be loaded again. The footer counts the kept list, while data() and move() work on the
 * filtered rows.
 */
#include "plan_edit/qml/category_plan_list_model.h"

#include "database/app_database.h"
#include "plan_edit/category_plans.h"
#include "plan_edit/qml/plan_value.h"
#include "platform/errors.h"
#include "state/list_filter.h"
#include "state/providers.h"
#include "task/store/order_numbers.h"
#include "task/task_providers.h"

namespace zmk {

CategoryPlanListModel::CategoryPlanListModel(QObject *parent) : ProviderListModel(parent)
{
    // Without a category the host gives the plans: nothing loads.
    setState(false);
    connect(this, &CategoryPlanListModel::plansChanged, this, &CategoryPlanListModel::stateChanged);
    // The notifications form a chain: shapeChanged raises plansChanged, which raises stateChanged.
    // A flipped plain or a new language therefore refreshes the footer text as well.
    connect(this, &CategoryPlanListModel::shapeChanged, this, &CategoryPlanListModel::plansChanged);
    connect(this, &CategoryPlanListModel::languageChanged, this, &CategoryPlanListModel::plansChanged);
}

CategoryPlanListModel::~CategoryPlanListModel() = default;

void CategoryPlanListModel::subscribe(ProviderContainer &scope)
{
    m_filterSub = scope.listen(
        filterProvider,
        [this](const SearchModel &filter) {
            m_filter = filter;
            show(m_plans);
            Q_EMIT shapeChanged();
        },
        true);
    listen();
}

void CategoryPlanListModel::setCategoryId(const QString &id)
{
    // Before the model has its scope the id is only stored; subscribe() calls listen() for it
    // later.
    if (id == m_categoryId)
        return;
    m_categoryId = id;
    Q_EMIT categoryIdChanged();
    if (scope())
        listen();
}

void CategoryPlanListModel::listen()
{
    // The old subscription is dropped first, even when the new id is empty, so that a late result
    // of the previous category cannot replace plans given through setPlans().
    m_plansSub = {};
    if (!scope() || m_categoryId.isEmpty())
        return;
    std::optional<Uuid> category;
    if (m_categoryId != QLatin1String("uncategorized"))
        category = Uuid::fromUrlText(m_categoryId);
    setState(true);
    Q_EMIT plansChanged();
    m_plansSub = scope()->listen(
        plansOfCatgProvider(std::make_pair(category, false)),
        [this](const AsyncValue<QList<Plan>> &value) {
            const QList<Plan> *plans = showState(value);
            // An error empties the rows even if showState() handed back a list. With neither an
            // error nor a list the old rows stay and only the notification goes out.
            if (value.hasError()) {
                show({});
                return;
            }
            if (plans)
                show(*plans);
            else
                Q_EMIT plansChanged();
        },
        true);
}

void CategoryPlanListModel::setPlans(const QList<Plan> &plans)
{
    setState(false);
    show(plans);
}

void CategoryPlanListModel::show(const QList<Plan> &plans)
{
    // The argument may be m_plans itself, after a new filter or a failed move; the self-assignment
    // leaves it unchanged.
    m_plans = plans;
    // The rows are cards of their own; a new list is shown anew.
    beginResetModel();
    m_rows = visibleCategoryPlans(m_plans, m_filter);
    endResetModel();
    Q_EMIT plansChanged();
}

QVariant CategoryPlanListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Plan &plan = m_rows[index.row()];
    switch (role) {
    case PlanRole:
        return PlanValue::wrap(plan);
    case UuidRole:
        return plan.uuid.toUrlText();
    case TitleRole:
        return plan.model.descText();
    case HiddenRole:
        return plan.model.style && plan.model.style->hide.value_or(false);
    }
    return {};
}

QHash<int, QByteArray> CategoryPlanListModel::roleNames() const
{
    return {{PlanRole, "plan"}, {UuidRole, "uuid"}, {TitleRole, "title"}, {HiddenRole, "hidden"}};
}

bool CategoryPlanListModel::reorderable() const
{
    return categoryPlansReorderable(m_plain, m_filter);
}

QString CategoryPlanListModel::footerText() const
{
    if (m_plain)
        return {};
    const CategoryPlanCounts counts = countCategoryPlans(m_plans);
    if (counts.subPlans == 0)
        return QString::number(counts.plans) + QLatin1Char(' ') + tr("Plan");
    return QString::number(counts.topLevel) + QLatin1Char(' ') + tr("Plan") + QStringLiteral(" · ") +
           QString::number(counts.subPlans) + QLatin1Char(' ') + tr("Sub Plans");
}

bool CategoryPlanListModel::move(int from, int to)
{
    // The target index counts after the row is taken out, so it ends at size - 1: with 3 rows, 0
    // to 2 is accepted and 0 to 3 is refused.
    if (!scope() || !reorderable() || from < 0 || to < 0 || from >= m_rows.size() || to >= m_rows.size() ||
        from == to)
        return false;
    try {
        reorderItem(*scope()->read(appDatabaseProvider), m_rows, from, to);
    } catch (const std::exception &) {
        // The stored order stays; the plans' stream shows it again.
        show(m_plans);
        return false;
    }
    return true;
}

} // namespace zmk
