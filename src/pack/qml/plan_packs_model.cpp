#include "pack/qml/plan_packs_model.h"

#include "pack/pack_providers.h"
#include "pack/pack_store.h"
#include "platform/errors.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QQmlEngine>

namespace zmk {

PlanPacksModel::PlanPacksModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(this, &PlanPacksModel::languageChanged, this, [this] {
        if (!m_packs.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_packs.size()) - 1), {TitleRole});
    });
}

PlanPacksModel::~PlanPacksModel() = default;

void PlanPacksModel::componentComplete()
{
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void PlanPacksModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    m_subscription = scope.listen(
        planPacksProvider,
        [this](const AsyncValue<QList<PlanPack>> &value) {
            m_loading = value.isLoading() && !value.valueOrNull();
            m_errorText.clear();
            if (value.hasError())
                m_errorText = tr("Error") + QStringLiteral(": ") + describeError(value.error());
            // The list is short and its rows are plain: it is shown anew.
            beginResetModel();
            m_packs.clear();
            if (!value.hasError())
                if (const QList<PlanPack> *list = value.valueOrNull())
                    m_packs = *list;
            endResetModel();
            Q_EMIT stateChanged();
        },
        true);
}

int PlanPacksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_packs.size());
}

QVariant PlanPacksModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_packs.size())
        return {};
    const PlanPack &pack = m_packs[index.row()];
    switch (role) {
    case NameRole:
        return pack.model.name;
    case TitleRole:
        return pack.model.name.isEmpty() ? tr("New Plan Pack") : pack.model.name;
    case DescriptionRole:
        return pack.model.description.trimmed();
    case IdempotentRole:
        return pack.model.idempotent;
    case DeletedRole:
        return pack.deleted;
    case LocationRole:
        return pack.uuid ? QStringLiteral("/plan-packs/") + pack.uuid->toUrlText() : QString();
    }
    return {};
}

QHash<int, QByteArray> PlanPacksModel::roleNames() const
{
    return {{NameRole, "name"},           {TitleRole, "title"},     {DescriptionRole, "description"},
            {IdempotentRole, "idempotent"}, {DeletedRole, "deleted"}, {LocationRole, "location"}};
}

void PlanPacksModel::setPort(QObject *port)
{
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    Q_EMIT portChanged();
}

void PlanPacksModel::openPack(int row)
{
    if (row < 0 || row >= m_packs.size() || !m_port || !m_port->isShown())
        return;
    const QString location = data(index(row), LocationRole).toString();
    if (location.isEmpty())
        return;
    // The editor answers nothing: its push runs on by itself.
    m_port->pushForResult(location);
}

bool PlanPacksModel::createPack(const QString &name, bool enableSync)
{
    const QString trimmed = name.trimmed();
    if (!m_scope || trimmed.isEmpty())
        return false;
    try {
        saveNewPlanPack(*m_scope->read(appDatabaseProvider), trimmed, enableSync);
    } catch (...) {
        if (m_port && m_port->isShown())
            m_port->showMessage(tr("Error") + QStringLiteral(": ") + describeError(std::current_exception()));
        return false;
    }
    return true;
}

} // namespace zmk
