#pragma once

// The "Data" card of the sync dashboard: the "Free up sync space" button's request (`requestCloudSpaceCleanup`,
// service/sync/cloud_space_cleanup.h) and its `cleaning` flag, which holds while the request runs (the button then
// shows a spinner and takes no tap). The outcome is shown on the page's port, only while the page is shown.

#include "service/sync/cloud_space_cleanup.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

class CloudCleanupModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The dashboard's screen port (a ScreenPort): the outcome's message shows there.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // A request runs.
    Q_PROPERTY(bool cleaning READ cleaning NOTIFY cleaningChanged)

public:
    explicit CloudCleanupModel(QObject *parent = nullptr);
    ~CloudCleanupModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    bool cleaning() const { return m_cleanup && m_cleanup->isBusy(); }

    // The button's tap; nothing while a request runs.
    Q_INVOKABLE void requestCloudSpaceCleanup();

Q_SIGNALS:
    void portChanged();
    void cleaningChanged();

private:
    QCoro::Task<void> run();

    QPointer<ScreenPort> m_port;
    std::unique_ptr<CloudSpaceCleanup> m_cleanup;
};

} // namespace zmk
