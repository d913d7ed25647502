#pragma once

// The account screens' view models as QML sees them: each finds the scope of its QML engine once its component is
// complete. Their logic is the core's (src/account).

#include "account/devices_model.h"
#include "account/sign_in_model.h"
#include "account/sync_actions_model.h"
#include "account/user_state.h"
#include "platform/reactive/provider.h"
#include "state/providers.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The sign-in page's form (account/sign_in_model.h).
class EmailLoginModel : public SignInModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
public:
    using SignInModel::SignInModel;
    void classBegin() override {}
    void componentComplete() override;
};

// The devices section of the sync account card (account/devices_model.h).
class QmlDevicesModel : public DevicesModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DevicesModel)
    Q_INTERFACES(QQmlParserStatus)
public:
    using DevicesModel::DevicesModel;
    void classBegin() override {}
    void componentComplete() override;
};

// The sync actions block of the sync account card (account/sync_actions_model.h).
class QmlSyncActionsModel : public SyncActionsModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SyncActionsModel)
    Q_INTERFACES(QQmlParserStatus)
public:
    using SyncActionsModel::SyncActionsModel;
    void classBegin() override {}
    void componentComplete() override;
};

// Who is signed in (`userStateProvider`), followed as it changes, and the account page's two actions on its port.
// A change of the server configuration counts as a change too: what the account screens offer depends on it.
class UserStateModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QString username READ username NOTIFY stateChanged)
    Q_PROPERTY(QString email READ email NOTIFY stateChanged)
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY stateChanged)
    Q_PROPERTY(bool isEmailVerified READ isEmailVerified NOTIFY stateChanged)
    // The name the avatars show: the user's while signed in, else empty.
    Q_PROPERTY(QString avatarName READ avatarName NOTIFY stateChanged)
    // A sign-out or deletion runs.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit UserStateModel(QObject *parent = nullptr);
    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    QString username() const { return m_state.username; }
    QString email() const { return m_state.email; }
    bool isLoggedIn() const { return m_state.isLoggedIn; }
    bool isEmailVerified() const { return m_state.isEmailVerified; }
    QString avatarName() const { return m_state.isLoggedIn ? m_state.username : QString(); }
    bool busy() const { return m_busy; }

    // "Logout" and "Delete Account"; nothing while one runs.
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void deleteAccount();

Q_SIGNALS:
    void portChanged();
    void stateChanged();
    void busyChanged();
    void actionFinished();

private:
    QCoro::Task<void> run(bool deleting);
    void setBusy(bool busy);

    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    ProfileState m_state;
    ProviderSubscription<ProfileState> m_subscription;
    ProviderSubscription<AsyncValue<ServerConfig>> m_configSubscription;
    bool m_busy = false;
};

// The field rules of the account forms for QML (account/sign_in_rules.h): each answers the message under its field,
// "" when it passes.
class AccountForms : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString usernameError(const QString &username) const;
    Q_INVOKABLE QString passwordError(const QString &password) const;
};

} // namespace zmk
