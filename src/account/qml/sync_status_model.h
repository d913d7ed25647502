#pragma once

// The state behind the sync status button: what it shows for the scope's sync repository and the connection
// state, and its tap (one sync cycle, its outcome in a message on the page's port).
//
//   no repository, or one without a client   the crossed-out sync icon, disabled
//   connection closed                        nothing shown
//   a run going on                           a spinner, disabled
//   otherwise, in this order                 completed: check, failed: error_outline, the stored encryption key
//                                            unreadable (no upload runs): error_outline, disconnected: cloud off,
//                                            paused: pause, else sync; enabled only while idle and connected
//   the last completed run skipped changes   warning in place of check or sync, and the button says why
//   it could not read                        ("Synced, N changes could not be read") until a run completes
//                                            without any

#include "platform/reactive/async_value.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"
#include "service/sync/sync_actions.h"
#include "service/sync/sync_repository.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

class SyncStatusModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's screen port (a ScreenPort), where the tap's message goes.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // False while the connection is closed: the button takes no room.
    Q_PROPERTY(bool shown READ isShown NOTIFY stateChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY stateChanged)
    // "sync_disabled", "check", "error_outline", "cloud_off", "pause_circle" or "sync".
    Q_PROPERTY(QString iconName READ iconName NOTIFY stateChanged)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY stateChanged)
    // What the button says of the last run when it is worth a word: the downloaded changes it could not read; empty
    // otherwise.
    Q_PROPERTY(QString problemText READ problemText NOTIFY stateChanged)

public:
    explicit SyncStatusModel(QObject *parent = nullptr);
    ~SyncStatusModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    bool isShown() const { return m_shown; }
    bool isRunning() const { return m_running; }
    QString iconName() const { return m_iconName; }
    bool isEnabled() const { return m_enabled; }
    QString problemText() const { return m_problemText; }

    // The tap: one sync cycle when enabled, then its message.
    Q_INVOKABLE void syncNow();

signals:
    void portChanged();
    void stateChanged();

private:
    void update();

    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    std::unique_ptr<SyncActions> m_actions;
    ProviderSubscription<AsyncValue<std::shared_ptr<sync::SyncRepository>>> m_repository;
    QMetaObject::Connection m_stateConnection;
    bool m_shown = true;
    bool m_running = false;
    QString m_iconName = QStringLiteral("sync_disabled");
    bool m_enabled = false;
    QString m_problemText;
};

} // namespace zmk
