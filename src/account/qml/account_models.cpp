/*
 * Connects the account models to the scope of their QML engine and runs the account page's
 * sign-out and deletion. UserStateModel copies each new user state into m_state, which its
 * properties read, and lets one action run at a time through m_busy.
 */
#include "account/qml/account_models.h"

#include "account/account_actions.h"
#include "account/sign_in_rules.h"
#include "state/engine_scope.h"

#include <QQmlEngine>
#include <QtQml/qqml.h>

namespace zmk {

void EmailLoginModel::componentComplete()
{
    // Without a scope for the engine the model stays unattached.
    if (ProviderContainer *scope = engineScope(qmlEngine(this)))
        attach(*scope);
}

void QmlDevicesModel::componentComplete()
{
    if (ProviderContainer *scope = engineScope(qmlEngine(this)))
        attach(*scope);
}

void QmlSyncActionsModel::componentComplete()
{
    if (ProviderContainer *scope = engineScope(qmlEngine(this)))
        attach(*scope);
}

UserStateModel::UserStateModel(QObject *parent) : QObject(parent) {}

void UserStateModel::componentComplete()
{
    // A scope attached earlier is kept; the engine's is looked up only when there is none.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void UserStateModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    m_subscription = scope.listen(
        userStateProvider,
        [this](const ProfileState &next) {
            m_state = next;
            Q_EMIT stateChanged();
        },
        true);
    m_configSubscription =
        scope.listen(serverConfigProvider, [this](const AsyncValue<ServerConfig> &) { Q_EMIT stateChanged(); });
}

void UserStateModel::setPort(QObject *port)
{
    // An object that isn't a ScreenPort casts to null and so clears the port.
    auto *screen = qobject_cast<ScreenPort *>(port);
    if (screen == m_port)
        return;
    m_port = screen;
    Q_EMIT portChanged();
}

void UserStateModel::signOut()
{
    if (m_scope && !m_busy)
        run(false);
}

void UserStateModel::deleteAccount()
{
    if (m_scope && !m_busy)
        run(true);
}

QCoro::Task<void> UserStateModel::run(bool deleting)
{
    // The model may be destroyed while the action waits; `self` is then null and no member may be
    // touched.
    const QPointer<UserStateModel> self(this);
    ProviderContainer &scope = *m_scope;
    ScreenPort *port = m_port;
    setBusy(true);
    if (deleting)
        co_await confirmDeleteAccount(scope, port);
    else
        co_await signOutOfAccount(scope);
    if (!self)
        co_return;
    // Busy ends before actionFinished, so a handler of that signal can start the next action. The
    // signal also follows a cancelled or failed deletion, as confirmDeleteAccount returns normally
    // in both cases.
    setBusy(false);
    Q_EMIT actionFinished();
}

void UserStateModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QString AccountForms::usernameError(const QString &username) const
{
    return signin::usernameError(username);
}

QString AccountForms::passwordError(const QString &password) const
{
    return signin::passwordError(password, false);
}

} // namespace zmk
