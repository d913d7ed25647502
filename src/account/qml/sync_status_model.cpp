/*
 * Reduces the sync repository's client, run state and connection status to an icon name, three
 * flags and a problem text for one button. attach subscribes to the repository's provider and to
 * the connection state; both lead to update, which works everything out afresh and emits a single
 * stateChanged if anything differs. syncNow relies on the flag that update left behind, so a tap
 * before attach does nothing.
 */
#include "account/qml/sync_status_model.h"

#include "service/sync/sync_providers.h"
#include "state/engine_scope.h"

#include <QQmlEngine>

namespace zmk {

SyncStatusModel::SyncStatusModel(QObject *parent) : QObject(parent) {}

SyncStatusModel::~SyncStatusModel()
{
    // QObject's own cleanup would cut the connection only after the members are destroyed; done
    // here, no late signal can run update on them.
    QObject::disconnect(m_stateConnection);
}

void SyncStatusModel::componentComplete()
{
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void SyncStatusModel::attach(ProviderContainer &scope)
{
    // A second attach would otherwise leave the former connection in place beside the new one.
    QObject::disconnect(m_stateConnection);
    m_scope = &scope;
    m_actions = std::make_unique<SyncActions>(scope);
    m_repository = scope.listen(
        syncRepositoryProvider, [this](const AsyncValue<std::shared_ptr<sync::SyncRepository>> &) { update(); });
    if (sync::SyncConnectionState *state = scope.read(syncConnectionStateProvider))
        m_stateConnection = connect(state, &sync::SyncConnectionState::changed, this, &SyncStatusModel::update);
    update();
}

void SyncStatusModel::setPort(QObject *port)
{
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    emit portChanged();
}

void SyncStatusModel::update()
{
    bool shown = true;
    bool running = false;
    bool enabled = false;
    QString icon = QStringLiteral("sync_disabled");
    QString problem;
    const AsyncValue<std::shared_ptr<sync::SyncRepository>> value =
        m_scope ? m_scope->read(syncRepositoryProvider) : AsyncValue<std::shared_ptr<sync::SyncRepository>>();
    // A provider without data, for instance while it loads, is treated like a missing repository:
    // the defaults above stand.
    const std::shared_ptr<sync::SyncRepository> repository = value.hasData() ? value.requireValue() : nullptr;
    if (repository && repository->apiClient()) {
        const sync::SyncConnectionState &state = repository->connectionState();
        const sync::SyncRunState run = state.runState();
        const sync::SyncConnectionStatus status = state.status();
        shown = status != sync::SyncConnectionStatus::closed;
        running = run == sync::SyncRunState::running;
        if (run == sync::SyncRunState::completed)
            icon = QStringLiteral("check");
        else if (run == sync::SyncRunState::failed || repository->keyUnreadable())
            icon = QStringLiteral("error_outline");
        else if (status == sync::SyncConnectionStatus::disconnected)
            icon = QStringLiteral("cloud_off");
        else if (status == sync::SyncConnectionStatus::paused)
            icon = QStringLiteral("pause_circle");
        else
            icon = QStringLiteral("sync");
        // Judged apart from the icon: with an unreadable key, an idle run and a live connection
        // the button shows error_outline yet stays enabled, while a completed run shows its check
        // disabled.
        enabled = run == sync::SyncRunState::idle && status == sync::SyncConnectionStatus::connected;
        // Only the two icons that report no trouble give way. With 3 unreadable changes on a
        // paused connection, pause_circle stays and the problem text is empty.
        if (state.unreadableChanges() > 0 && (icon == QLatin1String("check") || icon == QLatin1String("sync"))) {
            icon = QStringLiteral("warning");
            problem = unreadableChangesText(state.unreadableChanges());
        }
    }
    // The problem text is compared as well, since a count going from 2 to 3 changes the words but
    // not the warning icon.
    if (shown == m_shown && running == m_running && icon == m_iconName && enabled == m_enabled &&
        problem == m_problemText)
        return;
    m_problemText = problem;
    m_shown = shown;
    m_running = running;
    m_iconName = icon;
    m_enabled = enabled;
    emit stateChanged();
}

void SyncStatusModel::syncNow()
{
    if (!m_enabled || !m_actions)
        return;
    // Not awaited: its message comes when the cycle ends.
    m_actions->syncNowFromDashboard(m_port);
}

} // namespace zmk
