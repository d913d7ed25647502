#pragma once

#include "service/notification_backend.h"

#include <QList>

namespace zmk {

// A backend for tests: records what is shown and withdrawn, and plays the platform's part in taps and
// launches.
class RecordingNotificationBackend final : public NotificationBackend
{
public:
    bool setUp(const NotificationSetup &setup, ResponseHandler onResponse) override;
    void show(const Notification &notification) override { m_shown << notification; }
    void close(qint32 id) override { m_closed << id; }
    // The launch details set by the test; a failure when the test asked for one.
    LaunchDetails launchDetails() override;

    // Taps the last shown notification with that id, as the platform would report it; false when none
    // was shown or no handler was set up.
    bool tap(qint32 id, const QString &actionId = QStringLiteral("default"));
    // Reports any response, as if the platform sent it.
    bool respond(const NotificationResponse &response);

    void setSetUpResult(bool ok) { m_setUpResult = ok; }
    void setLaunchDetails(const LaunchDetails &details) { m_launch = details; }
    void setLaunchDetailsFail(bool fail) { m_launchFails = fail; }

    int setUpCount() const { return m_setUpCount; }
    const std::optional<NotificationSetup> &lastSetup() const { return m_setup; }
    const QList<Notification> &shown() const { return m_shown; }
    const QList<qint32> &closed() const { return m_closed; }
    void clearRecords();

private:
    ResponseHandler m_onResponse;
    bool m_setUpResult = true;
    int m_setUpCount = 0;
    std::optional<NotificationSetup> m_setup;
    LaunchDetails m_launch;
    bool m_launchFails = false;
    QList<Notification> m_shown;
    QList<qint32> m_closed;
};

} // namespace zmk
