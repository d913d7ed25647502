#include "account/sync_account_model.h"

#include "account/master_key_actions.h"
#include "database/app_database.h"
#include "service/sync/bulk_decryption.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"

namespace zmk {

QString formatStorageSize(qint64 kb)
{
    constexpr qint64 mb = 1024;
    constexpr qint64 gb = 1024 * 1024;
    if (kb >= gb)
        return QString::number(double(kb) / double(gb), 'f', 1) + QStringLiteral(" GB");
    if (kb >= mb)
        return QString::number(double(kb) / double(mb), 'f', 1) + QStringLiteral(" MB");
    return QString::number(kb) + QStringLiteral(" KB");
}

double storageShare(qint64 usedKb, qint64 quotaKb)
{
    return quotaKb > 0 ? double(usedKb) / double(quotaKb) : 0.0;
}

QString storagePercentText(double share)
{
    return QString::number(share * 100.0, 'f', 1) + QStringLiteral("%");
}

SyncAccountModel::SyncAccountModel(QObject *parent) : QObject(parent) {}

SyncAccountModel::~SyncAccountModel()
{
    disconnect(m_stateConnection);
}

void SyncAccountModel::attach(ProviderContainer *scope)
{
    m_scope = scope;
    if (!m_scope)
        return;
    m_actions = std::make_unique<SyncActions>(*m_scope);
    connect(m_actions.get(), &SyncActions::busyChanged, this, &SyncAccountModel::enablingChanged);
    const auto changed = [this](const auto &) { rebuild(); };
    const auto failed = [this](const std::exception_ptr &) { rebuild(); };
    m_base = m_scope->listen(syncRepositoryBaseProvider, changed, false, failed);
    m_tokens = m_scope->listen(tokenRepositoryProvider, changed, false, failed);
    m_helper = m_scope->listen(secHelperProvider, changed, false, failed);
    m_connected = m_scope->listen(syncRepositoryProvider, changed, false, failed);
    rebuild();
    const AsyncValue<std::shared_ptr<sync::SyncRepository>> connected = m_scope->read(syncRepositoryProvider);
    if (connected.hasData() && connected.requireValue())
        refreshAccount(connected.requireValue());
}

QCoro::Task<void> SyncAccountModel::refreshAccount(std::shared_ptr<sync::SyncRepository> repository)
{
    const std::weak_ptr<Alive> alive = m_alive;
    try {
        co_await repository->refreshAccountInfo();
    } catch (...) {
        // The card keeps the last known values.
    }
    if (!alive.expired())
        rebuild();
}

std::shared_ptr<TokenRepository> SyncAccountModel::tokens() const
{
    if (!m_scope)
        return nullptr;
    const AsyncValue<std::shared_ptr<TokenRepository>> value = m_scope->read(tokenRepositoryProvider);
    return value.hasData() ? value.requireValue() : nullptr;
}

void SyncAccountModel::rebuild()
{
    disconnect(m_stateConnection);
    const std::shared_ptr<sync::SyncRepository> repository =
        m_scope ? m_scope->read(syncRepositoryBaseProvider) : nullptr;
    if (repository) {
        m_stateConnection =
            connect(&repository->connectionState(), &sync::SyncConnectionState::changed, this, [this] { rebuild(); });
        m_used = repository->usedStorageKb();
        m_quota = repository->storageQuota();
        m_clientCount = repository->clientCount();
        m_maxDevices = repository->maxDevices();
        m_role = repository->role();
        m_tags = repository->tags();
        m_status = enumName(repository->connectionState().status());
        m_hasApiClient = repository->apiClient() != nullptr;
    } else {
        m_used = m_quota = m_clientCount = m_maxDevices = 0;
        m_role.clear();
        m_tags.clear();
        m_status = QStringLiteral("closed");
        m_hasApiClient = false;
    }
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

void SyncAccountModel::setPort(QObject *port)
{
    auto *screen = qobject_cast<ScreenPort *>(port);
    if (screen == m_port)
        return;
    m_port = screen;
    Q_EMIT portChanged();
}

void SyncAccountModel::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    Q_EMIT languageChanged();
}

void SyncAccountModel::enableSync()
{
    if (m_actions && m_port && !m_actions->isBusy())
        m_actions->enableThisDevice(m_port);
}

void SyncAccountModel::decrypt()
{
    // A second press while one decryption runs does nothing.
    if (!m_scope || !m_port || m_decrypting)
        return;
    runDecrypt();
}

QCoro::Task<void> SyncAccountModel::runDecrypt()
{
    const std::weak_ptr<Alive> alive = m_alive;
    // Followed across the run: leaving the page destroys its port while the worker decrypts.
    const QPointer<ScreenPort> port = m_port;
    db::AppDatabase &database = *m_scope->read(appDatabaseProvider);
    std::shared_ptr<const sync::EncryptionHelper> helper = m_scope->read(secHelperProvider);
    QString language = m_language;
    setDecrypting(true);
    co_await sync::decryptAllRecords(port.data(), database, std::move(helper), std::move(language));
    if (!alive.expired())
        setDecrypting(false);
}

void SyncAccountModel::setDecrypting(bool on)
{
    if (on == m_decrypting)
        return;
    m_decrypting = on;
    Q_EMIT decryptingChanged();
}

void SyncAccountModel::addKey()
{
    if (m_scope && m_port)
        enterOrGenerateMasterKey(m_port, *m_scope, tokens());
}

void SyncAccountModel::deleteKey()
{
    if (m_scope && m_port)
        confirmDeleteMasterKey(m_port, *m_scope, tokens());
}

void SyncAccountModel::copyKey()
{
    const std::shared_ptr<TokenRepository> held = tokens();
    if (m_port && held)
        copyMasterKey(*m_port, *held);
}

} // namespace zmk
