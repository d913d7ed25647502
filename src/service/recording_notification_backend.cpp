/*
 * Keeps what it is given for a test to read back, and replays taps through the handler stored at
 * set-up.
 */
#include "service/recording_notification_backend.h"

#include "platform/errors.h"

namespace zmk {

bool RecordingNotificationBackend::setUp(const NotificationSetup &setup, ResponseHandler onResponse)
{
    ++m_setUpCount;
    m_setup = setup;
    // A refused set-up is still counted and its setup kept, but the handler stays as it was.
    if (m_setUpResult)
        m_onResponse = std::move(onResponse);
    return m_setUpResult;
}

LaunchDetails RecordingNotificationBackend::launchDetails()
{
    if (m_launchFails)
        throw StateError(QStringLiteral("Launch details are not available"));
    return m_launch;
}

bool RecordingNotificationBackend::tap(qint32 id, const QString &actionId)
{
    // Searched newest first, so an id shown twice answers with its latest payload; close() removes
    // nothing from this list.
    for (auto it = m_shown.crbegin(); it != m_shown.crend(); ++it)
        if (it->id == id)
            return respond(NotificationResponse{id, it->payload, actionId});
    return false;
}

bool RecordingNotificationBackend::respond(const NotificationResponse &response)
{
    if (!m_onResponse)
        return false;
    m_onResponse(response);
    return true;
}

void RecordingNotificationBackend::clearRecords()
{
    m_shown.clear();
    m_closed.clear();
}

} // namespace zmk
