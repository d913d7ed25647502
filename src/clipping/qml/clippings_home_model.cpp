/*
 * Feeds the clippings home from the category provider and turns its actions into a page push or a
 * database write. The subscription fills m_categories, and the row count, the roles and the routes
 * are read from that one list, so a row number refers to the list as last delivered. Creating a
 * category writes to the database and leaves m_categories alone.
 */
#include "clipping/qml/clippings_home_model.h"

#include "clipping/clipping_actions.h"
#include "clipping/clipping_providers.h"
#include "platform/errors.h"
#include "state/providers.h"

namespace zmk {

ClippingsHomeModel::ClippingsHomeModel(QObject *parent) : ProviderListModel(parent) {}

ClippingsHomeModel::~ClippingsHomeModel() = default;

void ClippingsHomeModel::subscribe(ProviderContainer &scope)
{
    // The list is short and its rows are plain: it is shown anew.
    m_subscription = scope.listen(
        clippingCatgsProvider,
        [this](const AsyncValue<QList<ClippingCatg>> &value) { showList(value, m_categories); }, true);
}

QVariant ClippingsHomeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_categories.size())
        return {};
    const ClippingCatg &category = m_categories[index.row()];
    switch (role) {
    case CategoryIdRole:
        // An entry without a uuid is the uncategorised one, so its id is empty and its name is the
        // translated label, not the stored one.
        return category.uuid ? category.uuid->toUrlText() : QString();
    case NameRole:
        return category.uuid ? category.name : tr("Uncategorized");
    case ItemCountRole:
        return category.itemCount;
    case UncategorizedRole:
        return !category.uuid.has_value();
    }
    return {};
}

QHash<int, QByteArray> ClippingsHomeModel::roleNames() const
{
    return {{CategoryIdRole, "categoryId"},
            {NameRole, "name"},
            {ItemCountRole, "itemCount"},
            {UncategorizedRole, "uncategorized"}};
}

QString ClippingsHomeModel::locationOf(int row) const
{
    // The row arrives as a plain int, so both bounds are checked; openCategory takes the empty
    // result as nothing to push.
    if (row < 0 || row >= m_categories.size())
        return {};
    const std::optional<Uuid> &id = m_categories[row].uuid;
    return QStringLiteral("/clippings/category/") + (id ? id->toUrlText() : QStringLiteral("uncategorized"));
}

void ClippingsHomeModel::openCategory(int row)
{
    const QString location = locationOf(row);
    ScreenPort *port = screenPort();
    if (location.isEmpty() || !port || !port->isShown())
        return;
    // The category page answers nothing: its push runs on by itself.
    port->pushForResult(location);
}

QString ClippingsHomeModel::createCategory(const QString &name, bool dedup, bool fetchTitle, bool sync)
{
    // The name is stored trimmed, so "  Books " becomes "Books", and one of spaces alone is
    // refused before the database is read.
    if (!scope() || name.trimmed().isEmpty())
        return tr("Error");
    try {
        createClippingCatg(*scope()->read(appDatabaseProvider), name.trimmed(), dedup, fetchTitle, sync);
    } catch (...) {
        return tr("Error") + QStringLiteral(": ") + describeError(std::current_exception());
    }
    return {};
}

} // namespace zmk
