/*
 * Shows the stored plan packs as list rows and turns the page's actions into a route push or a
 * store call. subscribe() listens to planPacksProvider and hands each value with m_packs to
 * showList(); data(), rows() and openPack() then read that list. createPack() does not touch
 * m_packs itself.
 */
#include "pack/qml/plan_packs_model.h"

#include "pack/pack_providers.h"
#include "pack/pack_store.h"
#include "platform/errors.h"
#include "state/providers.h"

namespace zmk {

PlanPacksModel::PlanPacksModel(QObject *parent) : ProviderListModel(parent)
{
    // The title of an unnamed pack is the only translated role, so TitleRole alone is announced.
    // For an empty list the last index would be row -1, hence the check.
    connect(this, &PlanPacksModel::languageChanged, this, [this] {
        if (!m_packs.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_packs.size()) - 1), {TitleRole});
    });
}

PlanPacksModel::~PlanPacksModel() = default;

void PlanPacksModel::subscribe(ProviderContainer &scope)
{
    // The list is short and its rows are plain: it is shown anew.
    m_subscription = scope.listen(
        planPacksProvider, [this](const AsyncValue<QList<PlanPack>> &value) { showList(value, m_packs); }, true);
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

void PlanPacksModel::openPack(int row)
{
    if (row < 0 || row >= m_packs.size() || !screenPort() || !screenPort()->isShown())
        return;
    // Asking data() keeps the pushed route equal to what LocationRole gives; a pack without uuid
    // yields an empty text and ends here.
    const QString location = data(index(row), LocationRole).toString();
    if (location.isEmpty())
        return;
    // The editor answers nothing: its push runs on by itself.
    screenPort()->pushForResult(location);
}

bool PlanPacksModel::createPack(const QString &name, bool enableSync)
{
    const QString trimmed = name.trimmed();
    if (!scope() || trimmed.isEmpty())
        return false;
    try {
        // Whatever the store throws is caught below and becomes false; its message appears only
        // while the port is shown.
        saveNewPlanPack(*scope()->read(appDatabaseProvider), trimmed, enableSync);
    } catch (...) {
        if (screenPort() && screenPort()->isShown())
            screenPort()->showMessage(tr("Error") + QStringLiteral(": ") + describeError(std::current_exception()));
        return false;
    }
    return true;
}

} // namespace zmk
