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
}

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
    // A text that names the scope's sync repository: another one after it was replaced.
    Q_INVOKABLE QString syncRepositoryId() const;

private:
    test::FakeAccountServer &server() const;

    ProviderContainer &m_scope;
    mutable std::unique_ptr<test::FakeAccountServer> m_server;
};

} // namespace zmk::testing
