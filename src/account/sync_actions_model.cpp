#include "account/sync_actions_model.h"

#include "account/sync_screen_actions.h"
#include "service/sync/sync_providers.h"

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
    if (m_scope && !busy())
        run(Flag::uploading);
}

void SyncActionsModel::fullDownload()
{
    if (m_scope && !busy())
        run(Flag::downloading);
}

void SyncActionsModel::togglePause()
{
    if (m_scope && !busy())
        run(Flag::pausing);
}

void SyncActionsModel::decrypt()
{
    if (m_scope && !busy())
        run(Flag::decrypting);
}

QCoro::Task<void> SyncActionsModel::run(Flag flag)
{
    const std::weak_ptr<Alive> alive = m_alive;
    ProviderContainer &scope = *m_scope;
    ScreenPort *port = m_port;
    std::function<void(bool)> setBusy = [this, alive, flag](bool on) {
        if (!alive.expired())
            setFlag(flag, on);
    };
    switch (flag) {
    case Flag::uploading:
        co_await startFullUpload(scope, port, std::move(setBusy));
        break;
    case Flag::downloading:
        co_await confirmFullDownload(scope, port, std::move(setBusy));
        break;
    case Flag::pausing:
        setFlag(flag, true);
        co_await toggleSyncPause(scope);
        break;
    case Flag::decrypting: {
        setFlag(flag, true);
        QString language = m_language;
        co_await decryptAllRecordsOnPort(scope, port, std::move(language));
        break;
    }
    }
    if (alive.expired())
        co_return;
    setFlag(flag, false);
    follow();
    Q_EMIT actionFinished();
}

void SyncActionsModel::setFlag(Flag flag, bool on)
{
    bool &target = flag == Flag::uploading     ? m_uploading
                   : flag == Flag::downloading ? m_downloading
                   : flag == Flag::decrypting  ? m_decrypting
                                               : m_pausing;
    if (target == on)
        return;
    target = on;
    Q_EMIT busyChanged();
}

} // namespace zmk
