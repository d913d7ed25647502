/*
 * Feeds the plan category screens from providers and the database, and turns their submits and
 * taps into writes and navigation. The pack choices are rebuilt on every update of the pack
 * provider through one filter, and both the row reads and the category creation rely on what it
 * let through. The loader publishes its result in a single signal, either a category with its pack
 * or a failure. Texts are translated at the moment they are read, so a language change only has to
 * send a notification.
 */
#include "plan_edit/qml/plan_catg_models.h"

#include "database/plan_repository.h"
#include "pack/pack_categories.h"
#include "pack/pack_providers.h"
#include "pack/pack_store.h"
#include "pack/pack_templates.h"
#include "platform/errors.h"
#include "state/engine_scope.h"
#include "state/providers.h"
#include "task/task_providers.h"

#include <QQmlEngine>
#include <QTimer>

namespace zmk {

namespace {

// A category is made only from a saved pack out of the trash whose plans hold no fixed dates.
bool offeredForCategory(const PlanPack &pack)
{
    // The uuid test also protects later code: data() and createCategory() dereference pack.uuid of
    // the kept packs without checking it.
    return idOrNone(pack.uuid) && !pack.deleted && packPlansHaveNoFixedDates(pack.model);
}

} // namespace

// ---- PackChoicesModel ----------------------------------------------------------------------------------------------

PackChoicesModel::PackChoicesModel(QObject *parent) : ProviderListModel(parent)
{
    // Only row 0 holds a translated text; the other rows show the packs' own names, so they need
    // no refresh.
    connect(this, &PackChoicesModel::languageChanged, this, [this] { Q_EMIT dataChanged(index(0), index(0), {NameRole}); });
}

PackChoicesModel::~PackChoicesModel() = default;

void PackChoicesModel::subscribe(ProviderContainer &scope)
{
    m_subscription = scope.listen(
        planPacksProvider,
        [this](const AsyncValue<QList<PlanPack>> &value) {
            showState(value);
            beginResetModel();
            // Cleared for every state, so a loading or failed value leaves just the "None" row.
            m_packs.clear();
            // Only a list just read is offered: none while a newer one loads.
            if (value.hasData())
                for (const PlanPack &pack : value.requireValue())
                    if (offeredForCategory(pack))
                        m_packs << pack;
            endResetModel();
            Q_EMIT stateChanged();
        },
        true);
}

QVariant PackChoicesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() > m_packs.size())
        return {};
    if (index.row() == 0) {
        if (role == NameRole)
            return tr("None");
        return role == PackIdRole ? QVariant(QString()) : QVariant();
    }
    // Row 0 is "None", so pack rows are shifted by one: row 1 reads m_packs[0], and with three
    // packs the last row is 3.
    const PlanPack &pack = m_packs[index.row() - 1];
    switch (role) {
    case NameRole:
        return pack.model.name;
    case PackIdRole:
        return pack.uuid->toUrlText();
    }
    return {};
}

QHash<int, QByteArray> PackChoicesModel::roleNames() const
{
    return {{NameRole, "name"}, {PackIdRole, "packId"}};
}

QString PackChoicesModel::packIdAt(int row) const
{
    // A row outside the list gives an invalid index, for which data() returns an empty QVariant,
    // and that reads as "".
    return data(index(row), PackIdRole).toString();
}

bool PackChoicesModel::createCategory(const QString &name, const QString &packId, bool enableSync)
{
    const QString trimmed = name.trimmed();
    if (!scope() || trimmed.isEmpty())
        return false;
    // The port may be missing or not on screen; the text is then dropped, and the caller still
    // learns of the refusal from the false result.
    const auto show = [this](const QString &text) {
        if (screenPort() && screenPort()->isShown())
            screenPort()->showMessage(text);
    };
    try {
        std::optional<PlanPack> pack;
        if (!packId.isEmpty())
            for (const PlanPack &offered : std::as_const(m_packs))
                if (offered.uuid->toUrlText() == packId)
                    pack = offered;
        // The offered list can change between the choice and the submit. An id that is no longer
        // in it is refused here, since going on would store a category without the pack the user
        // chose. The throw lands in the catch-all below.
        if (!packId.isEmpty() && !pack)
            throw StateError(QStringLiteral("Plan pack not found"));
        zmk::createCategory(*scope()->read(appDatabaseProvider), trimmed, pack, enableSync);
    } catch (const db::PlanLimitExceededException &e) {
        // Must stand before the catch-all, which would otherwise take this exception and put
        // "Error: " in front of its message.
        show(e.message());
        return false;
    } catch (...) {
        show(tr("Error") + QStringLiteral(": ") + describeError(std::current_exception()));
        return false;
    }
    return true;
}

// ---- PlanCategoryLoader --------------------------------------------------------------------------------------------

PlanCategoryLoader::PlanCategoryLoader(QObject *parent) : QObject(parent)
{
    // The title depends on the language as well as on the id, so its notify signal is sent again
    // to make bindings call title() anew.
    connect(this, &PlanCategoryLoader::languageChanged, this, &PlanCategoryLoader::categoryIdChanged);
}

void PlanCategoryLoader::componentComplete()
{
    // With this as the context object, the timer's call is dropped if the loader is destroyed
    // before the event loop turns.
    QTimer::singleShot(0, this, [this] {
        if (ProviderContainer *scope = engineScope(qmlEngine(this)))
            load(*scope);
    });
}

void PlanCategoryLoader::load(ProviderContainer &scope)
{
    // Results of an earlier load are dropped first, so a failing reload cannot show the old
    // category.
    m_category.reset();
    m_pack.reset();
    m_failed = false;
    try {
        db::AppDatabase &db = *scope.read(appDatabaseProvider);
        const std::optional<Uuid> uuid =
            m_categoryId.isEmpty() ? std::nullopt : std::optional<Uuid>(Uuid::fromUrlText(m_categoryId));
        const PlanCatg category = planCategoryOrDefault(db, uuid);
        if (category.planPack)
            m_pack = findPlanPack(db, *category.planPack);
        // Assigned last: if the pack lookup throws, m_category stays empty and a failed load
        // exposes no category.
        m_category = category;
    } catch (const std::exception &) {
        // The page says "Error"; an editor on a made-up category would save into no row.
        m_failed = true;
    }
    m_loading = false;
    Q_EMIT stateChanged();
}

QString PlanCategoryLoader::title() const
{
    return isNew() ? tr("Add Category") : tr("Edit Category");
}

QVariant PlanCategoryLoader::category() const
{
    return m_category ? QVariant::fromValue(*m_category) : QVariant();
}

QVariant PlanCategoryLoader::pack() const
{
    return m_pack ? QVariant::fromValue(*m_pack) : QVariant();
}

// ---- PlanCatgTileModel ---------------------------------------------------------------------------------------------

PlanCatgTileModel::PlanCatgTileModel(QObject *parent) : QObject(parent) {}

void PlanCatgTileModel::componentComplete()
{
    // A scope given earlier through attach() is kept; the engine is asked only when there is none.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

QVariant PlanCatgTileModel::category() const
{
    return m_category ? QVariant::fromValue(*m_category) : QVariant();
}

void PlanCatgTileModel::setCategory(const QVariant &category)
{
    // A value that is not a PlanCatg, such as undefined, clears the tile instead of being ignored.
    std::optional<PlanCatg> value;
    if (category.canConvert<PlanCatg>())
        value = category.value<PlanCatg>();
    if (value == m_category)
        return;
    m_category = value;
    Q_EMIT categoryChanged();
}

void PlanCatgTileModel::setPort(QObject *port)
{
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    Q_EMIT portChanged();
}

QString PlanCatgTileModel::location() const
{
    return m_category ? QStringLiteral("/category/") + m_category->uuid.toUrlText() : QString();
}

void PlanCatgTileModel::open()
{
    if (!m_category || !m_scope || !m_port || !m_port->isShown())
        return;
    // The selection is set before the push, so it is already in place when the category's page
    // opens.
    m_scope->notifier(selectedCatgProvider)->plain().setState(m_category);
    // The category's page answers nothing: its push runs on by itself.
    m_port->pushForResult(location());
}

// ---- PackOriginModel -----------------------------------------------------------------------------------------------

QString PackOriginModel::subtitle() const
{
    // For example, "1.0.0#3" gives version 1.0.0 and plan 3, shown as "Version 1.0.0 · From plan
    // 3".
    const std::optional<PackPlanPath> path = parsePackPlanPath(m_path);
    if (!path)
        return m_path;
    //: The number of the pack's plan a plan was installed from.
    return tr("Version") + QLatin1Char(' ') + path->version + QStringLiteral(" · ") +
           tr("From plan %1").arg(path->id);
}

} // namespace zmk
