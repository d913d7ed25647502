#pragma once

// The sync status button's arrangement: a scope of its own under the test application's, whose sync repository is
// connected to a fake sync server on 127.0.0.1 (a registered device of a signed-in user, on a database file of its
// own) and whose connection state the test moves by hand. Its waits run on manual schedulers, so a run's outcome
// stays until the test lets it go.

#include "platform/reactive/provider.h"
#include "platform/reactive/scheduler.h"
#include "service/sync/sync_connection_state.h"
#include "service/sync/sync_repository.h"

#include <QObject>
#include <QTemporaryDir>
#include <memory>

namespace zmk::test {
class FakeSyncServer;
}

namespace zmk::testing {

class SyncFixture : public QObject
{
    Q_OBJECT

public:
    explicit SyncFixture(ProviderContainer &parentScope, QObject *parent = nullptr);
    ~SyncFixture() override;

    // Attaches a SyncStatusModel to this scope (the repository made and connected first).
    Q_INVOKABLE bool attach(QObject *statusModel);
    // Moves the connection state: "connected", "disconnected", "paused", "closed"; the run state: "running",
    // "completed" ("completed:N": N downloaded changes could not be read), "failed", "idle" (the pending return to
    // idle run at once).
    Q_INVOKABLE void setStatus(const QString &status);
    Q_INVOKABLE void setRun(const QString &run);
    // How many delta uploads the server received.
    Q_INVOKABLE int uploads() const;
    // Lets go of the scope made below the page scope, before the page scope itself ends.
    void release();

private:
    ProviderContainer &m_parentScope;
    QTemporaryDir m_dir;
    std::unique_ptr<test::FakeSyncServer> m_server;
    std::unique_ptr<db::AppDatabase> m_database;
    ManualScheduler m_scheduler;
    ManualScheduler m_stateScheduler;
    std::unique_ptr<sync::SyncConnectionState> m_state;
    std::unique_ptr<ProviderContainer> m_scope;
};

} // namespace zmk::testing
