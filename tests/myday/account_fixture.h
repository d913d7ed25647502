#pragma once

// What the Qt Quick tests of the account screens arrange and read through QML ("AccountFixture"): the fake account
// server on a loopback port (started once) as the scope's account server, or none; its users and the failures of
// its next requests; the scope's user state and token repository as they stand.

#include "platform/reactive/provider.h"

#include <QObject>
#include <QVariantMap>
#include <memory>

namespace zmk::test {
class FakeAccountServer;
class FakeSyncServer;
} // namespace zmk::test

namespace zmk::testing {

class AccountFixture : public QObject
{
    Q_OBJECT
public:
    explicit AccountFixture(ProviderContainer &scope, QObject *parent = nullptr);
    ~AccountFixture() override;

    // No account server, nobody signed in or stored, the user state back at its start, the server's users and
    // failures forgotten.
    Q_INVOKABLE void reset();
    // The fake account server is the scope's account server (or, with false, there is none).
    Q_INVOKABLE void useAccountServer(bool on = true);
    Q_INVOKABLE void addUser(const QString &name, const QString &email, const QString &password);
    Q_INVOKABLE bool hasUser(const QString &name) const;
    // The next request of `path` ("/api/auth/login/") gets `status` with `body`.
    Q_INVOKABLE void failNext(const QString &path, int status, const QString &body);
    // The next request of `path` waits until release().
    Q_INVOKABLE void hold(const QString &path);
    Q_INVOKABLE void release();
    Q_INVOKABLE int requestCount(const QString &path) const;
    // Whether the token repository has its value (loaded, or none without an account server).
    Q_INVOKABLE bool tokensReady() const;
    // Signs `name` in through the token repository and marks the user state, as a sign-in does.
    Q_INVOKABLE void signIn(const QString &name, const QString &password);
    // The user state: username, email, isLoggedIn, isEmailVerified.
    Q_INVOKABLE QVariantMap profile() const;
    // The token repository's stored user name and e-mail ("" for none), and whether it holds a sign-in.
    Q_INVOKABLE QVariantMap stored() const;
    // The start-up's check of the signed-in user (its record read again from the account server), waited for.
    Q_INVOKABLE void recheckUser();
    // A text that names the scope's sync repository: another one after it was replaced.
    Q_INVOKABLE QString syncRepositoryId() const;

    // Sync on the fake sync server (started for the test, ended by reset): "ann" signed in to the account and to
    // sync, this device registered as "This laptop" and a second device "Phone" on the server; the scope's sync
    // repository connected and its device list read. Answers this device's client id.
    Q_INVOKABLE QString useSyncServer();
    // The devices the sync server keeps for "ann", as "id name".
    Q_INVOKABLE QStringList serverDevices() const;
    // The app ids of the local device rows ("me" first when there is one, then "client:<id>").
    Q_INVOKABLE QStringList deviceRows() const;
    // The next request of `method` `route` on the sync server gets `status` with `body`.
    Q_INVOKABLE void failNextSync(const QString &method, const QString &route, int status, const QString &body);
    // The next request of `method` `route` waits until releaseSync().
    Q_INVOKABLE void holdSync(const QString &method, const QString &route);
    Q_INVOKABLE void releaseSync();
    Q_INVOKABLE int syncRequestCount(const QString &method, const QString &route) const;
    // The connection's status ("connected", "paused", "closed", "disconnected").
    Q_INVOKABLE QString syncStatus() const;
    Q_INVOKABLE void pauseSync();
    // The connection's status moved by hand: "disconnected" (from connected) or "closed".
    Q_INVOKABLE void moveSyncStatus(const QString &status);
    // What the sync server answers on "/v1/me" for "ann" from now on: role, tags (a list; absent: left out),
    // maxDevices, storageQuota, usedStorageKb (absent ones take the server's defaults).
    Q_INVOKABLE void setSyncAccount(const QVariantMap &account);
    // Whether the token repository holds a master key and sync tokens.
    Q_INVOKABLE bool hasMasterKey() const;
    Q_INVOKABLE bool hasSyncTokens() const;
    // A master key, or none.
    Q_INVOKABLE void setMasterKey(bool on);
    // `text` stored as the master key (an earlier run's, or one damaged since), then the token repository made anew
    // from the stored state and waited for, as at the next start.
    Q_INVOKABLE void storeMasterKeyText(const QString &text);
    // The token repository's key in its text form ("" without a key or while it loads).
    Q_INVOKABLE QString masterKeyText() const;
    // Asks the account password on `port` (a ScreenPort) for "ann"; passwordAnswer() is then the typed text, or
    // undefined when dismissed (and until the dialog answered).
    Q_INVOKABLE void askPassword(QObject *port);
    Q_INVOKABLE QVariant passwordAnswer() const { return m_password; }
    Q_INVOKABLE bool passwordAnswered() const { return m_passwordAnswered; }

private:
    test::FakeAccountServer &server() const;

    ProviderContainer &m_scope;
    mutable std::unique_ptr<test::FakeAccountServer> m_server;
    std::unique_ptr<test::FakeSyncServer> m_sync;
    QVariant m_password;
    bool m_passwordAnswered = false;
};

} // namespace zmk::testing
