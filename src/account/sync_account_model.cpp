/*
 * Turns the state of the sync and token repositories into the plain values the card shows. Each
 * provider change, failure or connection change leads to rebuild(), which reads everything afresh
 * and emits one accountChanged for all values. The getters therefore never reach into a repository
 * themselves. The actions go the other way: they look up the scope, port and token repository at
 * the press and hand them on.
 */
#include "account/sync_account_model.h"

#include "account/master_key_actions.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"

namespace zmk {

QString formatStorageSize(qint64 kb)
{
    constexpr qint64 mb = 1024;
    constexpr qint64 gb = 1024 * 1024;
    // The unit is chosen before rounding: 1536 gives "1.5 MB", while 1048575, one below the GB
    // limit, gives "1024.0 MB".
    if (kb >= gb)
        return QString::number(double(kb) / double(gb), 'f', 1) + QStringLiteral(" GB");
    if (kb >= mb)
        return QString::number(double(kb) / double(mb), 'f', 1) + QStringLiteral(" MB");
    return QString::number(kb) + QStringLiteral(" KB");
}

double storageShare(qint64 usedKb, qint64 quotaKb)
{
    // Both sides become real numbers first, since whole-number division would give 0 for any use
    // below the quota. 1152 of 1024 gives 1.125, shown as "112.5%".
    return quotaKb > 0 ? double(usedKb) / double(quotaKb) : 0.0;
}

QString storagePercentText(double share)
{
    return QString::number(share * 100.0, 'f', 1) + QStringLiteral("%");
}

SyncAccountModel::SyncAccountModel(QObject *parent) : DecryptSectionModel(parent) {}

SyncAccountModel::~SyncAccountModel() = default;

void SyncAccountModel::subscribe(ProviderContainer &scope, SyncActions &actions)
{
    connect(&actions, &SyncActions::busyChanged, this, &SyncAccountModel::enablingChanged);
    // Both callbacks ignore what they are given, because rebuild() reads the providers again. A
    // failure needs a rebuild too, as a value shown until then may no longer be there.
    const auto changed = [this](const auto &) { rebuild(); };
    const auto failed = [this](const std::exception_ptr &) { rebuild(); };
    m_base = scope.listen(syncRepositoryBaseProvider, changed, false, failed);
    m_tokens = scope.listen(tokenRepositoryProvider, changed, false, failed);
    m_helper = scope.listen(secHelperProvider, changed, false, failed);
    m_connected = scope.listen(syncRepositoryProvider, changed, false, failed);
    rebuild();
    const AsyncValue<std::shared_ptr<sync::SyncRepository>> connected = scope.read(syncRepositoryProvider);
    // Not awaited: the card already shows the last known values from the rebuild() above, and
    // refreshAccount() rebuilds it when the answer is in.
    if (connected.hasData() && connected.requireValue())
        refreshAccount(connected.requireValue());
}

QCoro::Task<void> SyncAccountModel::refreshAccount(std::shared_ptr<sync::SyncRepository> repository)
{
    // The card can be destroyed during the wait, and the guarded pointer then becomes null. The
    // repository is a by-value parameter, so the coroutine keeps it alive until the call has
    // ended.
    const QPointer<SyncAccountModel> self(this);
    try {
        co_await repository->refreshAccountInfo();
    } catch (...) {
        // The card keeps the last known values.
    }
    if (self)
        rebuild();
}

std::shared_ptr<TokenRepository> SyncAccountModel::tokens() const
{
    if (!scope())
        return nullptr;
    const AsyncValue<std::shared_ptr<TokenRepository>> value = scope()->read(tokenRepositoryProvider);
    return value.hasData() ? value.requireValue() : nullptr;
}

void SyncAccountModel::rebuild()
{
    const std::shared_ptr<sync::SyncRepository> repository =
        scope() ? scope()->read(syncRepositoryBaseProvider) : nullptr;
    // Done on each rebuild, also with a null repository, so that the connection followed is that
    // of the repository read just now.
    followConnection(repository, [this] { rebuild(); });
    if (repository) {
        m_used = repository->usedStorageKb();
        m_quota = repository->storageQuota();
        m_clientCount = repository->clientCount();
        m_maxDevices = repository->maxDevices();
        m_role = repository->role();
        m_tags = repository->tags();
        m_status = enumName(repository->connectionState().status());
        m_hasApiClient = repository->apiClient() != nullptr;
    } else {
        // Without a repository the card reads "0 KB / 0 KB", "0/0" and "0.0%", as storageShare()
        // gives 0 for a quota of 0.
        m_used = m_quota = m_clientCount = m_maxDevices = 0;
        m_role.clear();
        m_tags.clear();
        m_status = QStringLiteral("closed");
        m_hasApiClient = false;
    }
    // The key's state comes from the token repository and is read apart from the branch above: a
    // key can be shown while there is no sync repository.
    const std::shared_ptr<TokenRepository> held = tokens();
    m_hasTokens = held != nullptr;
    m_hasKey = held && held->masterKey().has_value();
    m_keyUnreadable = held && held->masterKeyUnreadable();
    Q_EMIT accountChanged();
}

QString SyncAccountModel::sizeText() const
{
    return formatStorageSize(m_used) + QStringLiteral(" / ") + formatStorageSize(m_quota);
}

QString SyncAccountModel::devicesText() const
{
    return QString::number(m_clientCount) + QStringLiteral("/") + QString::number(m_maxDevices);
}

void SyncAccountModel::enableSync()
{
    if (actions() && screenPort() && !actions()->isBusy())
        actions()->enableThisDevice(screenPort());
}

void SyncAccountModel::addKey()
{
    if (scope() && screenPort())
        enterOrGenerateMasterKey(screenPort(), *scope(), tokens());
}

void SyncAccountModel::deleteKey()
{
    if (scope() && screenPort())
        confirmDeleteMasterKey(screenPort(), *scope(), tokens());
}

void SyncAccountModel::copyKey()
{
    const std::shared_ptr<TokenRepository> held = tokens();
    // copyMasterKey() takes references, so both pointers are checked before they are dereferenced.
    if (screenPort() && held)
        copyMasterKey(*screenPort(), *held);
}

} // namespace zmk
