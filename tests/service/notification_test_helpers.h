#pragma once

// Shared parts of the notification tests: a fake router, tasks with reminders and a fixture that
// installs a fake clock, a recording backend and a fresh facility.

#include "model/task.h"
#include "platform/clock.h"
#include "service/local_notifications.h"
#include "service/notification_service.h"
#include "service/recording_notification_backend.h"
#include "service/task_route_opener.h"

#include <QList>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zmk::test {

// Records pushed locations; actions "after the frame" wait until the test draws a frame.
class FakeRouteOpener final : public TaskRouteOpener
{
public:
    void pushLocation(const QString &location) override { pushed << location; }
    void runAfterFrame(std::function<void()> action) override { afterFrame << std::move(action); }
    // Runs what waited for this frame (actions queued while running wait for the next one).
    void drawFrame()
    {
        const auto actions = std::exchange(afterFrame, {});
        for (const auto &action : actions)
            action();
    }

    QList<QString> pushed;
    QList<std::function<void()>> afterFrame;
};

inline Uuid uuidWithTail(quint32 tail)
{
    QByteArray bytes(16, '\x11');
    bytes[12] = char(tail >> 24);
    bytes[13] = char(tail >> 16);
    bytes[14] = char(tail >> 8);
    bytes[15] = char(tail);
    return Uuid::fromBytes(bytes);
}

// A top-level task with a reminder on `day` at hour:minute, seen in `zone`; `timezone` is the task's own
// zone name (none: a floating task).
inline Task reminderTask(const Uuid &id, const Zone &zone, CivilDate day, int hour, int minute,
                         std::optional<QString> timezone = std::nullopt,
                         const QString &content = QStringLiteral("Call"))
{
    Task t;
    t.uuid = id;
    t.content = content;
    t.timezone = std::move(timezone);
    t.date = DateTime::fromCivil(zone, day);
    t.startTime = DateTime::fromCivil(zone, day.year, day.month, day.day, hour, minute);
    StyleModel style;
    style.reminder = true;
    t.style = style;
    return t;
}

class NotificationFixture : public ::testing::Test
{
protected:
    NotificationFixture() : m_scopedClock(clock), m_scopedFacility(facility) { NotificationService::reset(); }
    ~NotificationFixture() override { NotificationService::reset(); }

    void setNow(const Zone &zone, int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        clock.setMicros(DateTime::fromCivil(zone, y, mo, d, h, mi, s).epochMicros());
    }

    FakeClock clock;
    RecordingNotificationBackend backend;
    LocalNotifications facility{backend};

private:
    ScopedClock m_scopedClock;
    ScopedLocalNotifications m_scopedFacility;
};

} // namespace zmk::test
