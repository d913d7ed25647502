#include "clipping/qml/clippings_home_model.h"

#include "clipping/clipping_actions.h"
#include "clipping/clipping_providers.h"
#include "platform/errors.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QQmlEngine>

namespace zmk {

ClippingsHomeModel::ClippingsHomeModel(QObject *parent) : QAbstractListModel(parent) {}

ClippingsHomeModel::~ClippingsHomeModel() = default;

void ClippingsHomeModel::componentComplete()
{
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void ClippingsHomeModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    m_subscription = scope.listen(
        clippingCatgsProvider,
        [this](const AsyncValue<QList<ClippingCatg>> &value) {
            m_loading = value.isLoading() && !value.valueOrNull();
            m_errorText.clear();
            if (value.hasError())
                m_errorText = tr("Error") + QStringLiteral(": ") + describeError(value.error());
            // The list is short and its rows are plain: it is shown anew.
            beginResetModel();
            m_categories.clear();
            if (!value.hasError())
                if (const QList<ClippingCatg> *list = value.valueOrNull())
                    m_categories = *list;
            endResetModel();
            Q_EMIT stateChanged();
        },
        true);
}

int ClippingsHomeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_categories.size());
}

QVariant ClippingsHomeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_categories.size())
        return {};
    const ClippingCatg &category = m_categories[index.row()];
    switch (role) {
    case CategoryIdRole:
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

void ClippingsHomeModel::setPort(QObject *port)
{
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    Q_EMIT portChanged();
}

QString ClippingsHomeModel::locationOf(int row) const
{
    if (row < 0 || row >= m_categories.size())
        return {};
    const std::optional<Uuid> &id = m_categories[row].uuid;
    return QStringLiteral("/clippings/category/") + (id ? id->toUrlText() : QStringLiteral("uncategorized"));
}

void ClippingsHomeModel::openCategory(int row)
{
    const QString location = locationOf(row);
    if (location.isEmpty() || !m_port || !m_port->isShown())
        return;
    // The category page answers nothing: its push runs on by itself.
    m_port->pushForResult(location);
}

QString ClippingsHomeModel::createCategory(const QString &name, bool dedup, bool fetchTitle, bool sync)
{
    if (!m_scope || name.trimmed().isEmpty())
        return tr("Error");
    try {
        createClippingCatg(*m_scope->read(appDatabaseProvider), name.trimmed(), dedup, fetchTitle, sync);
    } catch (...) {
        return tr("Error") + QStringLiteral(": ") + describeError(std::current_exception());
    }
    return {};
}

} // namespace zmk
