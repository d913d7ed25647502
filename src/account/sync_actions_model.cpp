#include "account/sync_actions_model.h"

#include "database/app_database.h"
#include "service/sync/bulk_decryption.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"

namespace zmk {

SyncActionsModel::SyncActionsModel(QObject *parent) : QObject(parent) {}

SyncActionsModel::~SyncActionsModel()
{
    disconnect(m_stateConnection);
}

void SyncActionsModel::attach(ProviderContainer *scope)
{
    m_scope = scope;
    if (!m_scope)
        return;
    m_actions = std::make_unique<SyncActions>(*m_scope);
    connect(m_actions.get(), &SyncActions::busyChanged, this, [this] {
        Q_EMIT busyChanged();
        follow();
    });
    connect(m_actions.get(), &SyncActions::transferProgressChanged, this, &SyncActionsModel::transferProgressChanged);
    m_repository = m_scope->listen(
        syncRepositoryBaseProvider, [this](const std::shared_ptr<sync::SyncRepository> &) { follow(); }, true);
}

void SyncActionsModel::follow()
{
    disconnect(m_stateConnection);
    const std::shared_ptr<sync::SyncRepository> repository =
        m_scope ? m_scope->read(syncRepositoryBaseProvider) : nullptr;
    const auto update = [this, weak = std::weak_ptr<sync::SyncRepository>(repository)] {
        const std::shared_ptr<sync::SyncRepository> current = weak.lock();
        const bool suspended = current && current->connectionState().isPausedOrClosed();
        if (suspended != m_suspended) {
            m_suspended = suspended;
            Q_EMIT suspendedChanged();
        }
    };
    if (repository)
        m_stateConnection = connect(&repository->connectionState(), &sync::SyncConnectionState::changed, this, update);
    update();
}

void SyncActionsModel::setPort(QObject *port)
{
    auto *screen = qobject_cast<ScreenPort *>(port);
    if (screen == m_port)
        return;
    m_port = screen;
    Q_EMIT portChanged();
}

void SyncActionsModel::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    Q_EMIT languageChanged();
}

void SyncActionsModel::fullUpload()
{
    if (m_actions && !busy())
        m_actions->fullUpload(m_port);
}

void SyncActionsModel::fullDownload()
{
    if (m_actions && !busy())
        m_actions->fullDownload(m_port);
}

void SyncActionsModel::cancelTransfer()
{
    if (m_actions)
        m_actions->cancelTransfer();
}

void SyncActionsModel::togglePause()
{
    if (m_actions && !busy())
        m_actions->togglePause(m_port);
}

void SyncActionsModel::decrypt()
{
    if (m_scope && m_port && !busy())
        runDecrypt();
}

QCoro::Task<void> SyncActionsModel::runDecrypt()
{
    const std::weak_ptr<Alive> alive = m_alive;
    // Followed across the run: leaving the page destroys its port while the worker decrypts.
    const QPointer<ScreenPort> port = m_port;
    db::AppDatabase &database = *m_scope->read(appDatabaseProvider);
    std::shared_ptr<const sync::EncryptionHelper> helper = m_scope->read(secHelperProvider);
    QString language = m_language;
    std::function<void(bool)> setBusy = [this, alive](bool on) {
        if (!alive.expired())
            setDecrypting(on);
    };
    co_await sync::decryptAllRecordsWithBusyFlag(port.data(), database, std::move(helper), std::move(language),
                                                 std::move(setBusy));
    if (!alive.expired())
        setDecrypting(false);
}

void SyncActionsModel::setDecrypting(bool on)
{
    if (on == m_decrypting)
        return;
    m_decrypting = on;
    Q_EMIT busyChanged();
}

} // namespace zmk
