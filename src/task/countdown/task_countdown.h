#pragma once

#include "model/date_time.h"
#include "model/record.h"
#include "model/uuid.h"
#include "platform/json.h"
#include "task/countdown/listener_list.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zmk {

// Where a task's timer stands. Active means neither unused nor ended.
ZMK_ENUM(CountdownState, unused, preparation, inProgress, paused, positiveTiming, ended)

// The length of the lead-in before a timer starts counting.
inline constexpr Duration countdownLeadIn = std::chrono::seconds(3);

// The stored fields of a task's timer, as a value: what its JSON form holds.
struct CountdownValues
{
    // The task the timer belongs to; the record's key in the service.
    Uuid taskUuid;
    // Countdown: the length counted down to zero. Count-up: the value counting starts from.
    Duration targetDuration{0};
    // Title and body of the end notification.
    QString name;
    QString detail;
    CountdownState state = CountdownState::unused;
    // Milliseconds since the epoch at the start of the current running stretch; none while nothing runs.
    std::optional<qint64> startTime;
    // Time counted before the current running stretch.
    Duration hasPassed{0};
    // At the target: go on counting up (true) or stop paused at the target (false).
    bool shouldAutoContinue = true;
    // The timer counts up instead of down.
    bool isInitPositive = false;
    ZMK_RECORD(CountdownValues, taskUuid, targetDuration, name, detail, state, startTime, hasPassed, shouldAutoContinue,
               isInitPositive)

    // Keys in the stored order: taskUuid, targetDuration, state, startTime, hasPassed, shouldAutoContinue,
    // isInitPositive, name, detail.
    Json toJson() const;
    // FormatError when "targetDuration", "hasPassed" or "state" is missing or unreadable, or when a running
    // state (inProgress, positiveTiming) has no "startTime". An unknown state name reads as unused.
    static CountdownValues fromJson(const Json &map);
};

// "0:25:00.000000": whole hours unpadded, minutes and seconds in two digits, microseconds in six; "-" first
// for a negative duration.
QString countdownDurationText(Duration d);
// The duration fields of a stored timer. Their own text form is read exactly, however long (a count-up can
// run for days); any other value is read as every duration field of a JSON form is (durationFromJson).
std::optional<Duration> countdownDurationFromJson(const Json &value);

// The id of a countdown's end notification: b0·2^24 + b1·2^16 + b2·2^8 + b15 of the task's uuid. The
// notification service takes ids as signed 32-bit numbers: use the same bits (notificationIdOf).
quint32 countdownNotificationId(const Uuid &taskUuid);
inline qint32 notificationIdOf(quint32 countdownId)
{
    return static_cast<qint32>(countdownId);
}

// The timer of one task: its stored values, the part of the lead-in used before the lead-in was paused,
// and the transitions of its state machine. Listeners are told after every change, then the persist
// callback runs. Records are shared (the service's map, the panel, a row's badge) and live on the
// event loop of their context.
class TaskCountdown
{
public:
    using Listener = ListenerList::Listener;

    // The general form: any values (the stored form, a task with a planned time).
    static std::shared_ptr<TaskCountdown> create(CountdownValues values);
    // A count-up from zero for a task without a planned time.
    static std::shared_ptr<TaskCountdown> countUp(const Uuid &taskUuid, const QString &name);
    static std::shared_ptr<TaskCountdown> fromJson(const Json &map);

    explicit TaskCountdown(CountdownValues values) : m_values(std::move(values)) {}
    TaskCountdown(const TaskCountdown &) = delete;
    TaskCountdown &operator=(const TaskCountdown &) = delete;

    const CountdownValues &values() const { return m_values; }
    const Uuid &taskUuid() const { return m_values.taskUuid; }
    Duration targetDuration() const { return m_values.targetDuration; }
    const QString &name() const { return m_values.name; }
    const QString &detail() const { return m_values.detail; }
    CountdownState state() const { return m_values.state; }
    const std::optional<qint64> &startTime() const { return m_values.startTime; }
    Duration hasPassed() const { return m_values.hasPassed; }
    bool shouldAutoContinue() const { return m_values.shouldAutoContinue; }
    bool isInitPositive() const { return m_values.isInitPositive; }
    Duration preparationUsed() const { return m_preparationUsed; }
    bool isActive() const;
    Json toJson() const { return m_values.toJson(); }

    // --- derived values (none changes the record) ---
    // inProgress: the time still to go (never below 0); paused: the distance between target and time
    // counted; none otherwise.
    std::optional<Duration> remaining() const;
    // What a timer display shows in this state; none while unused or ended.
    std::optional<Duration> displayDuration() const;
    bool isPausedPastTarget() const;
    // The value the lead-in announces: hasPassed for a count-up, what is left of the target for a countdown.
    Duration startValue() const;
    // The local time the countdown reaches zero; only while inProgress.
    std::optional<DateTime> ringTime() const;

    // --- transitions; a wrong state raises the StateError "Expected state … but was …" ---
    void start();
    void pausePreparation();
    void restartPreparation();
    void adjustPassed(Duration d);
    void toggleInitPositive();
    void beginCountdown();
    void beginCountUp();
    void beginAfterPreparation();
    void pause();
    void finishAtTarget();
    void continueCountingUp();
    void resume();
    void resumeCountingUp();
    // Any state to ended, with nothing counted.
    void end();
    // Pauses a running timer, ends it and returns the time it counted.
    Duration finish();
    void setAutoContinue(bool value);

    int addListener(Listener listener) { return m_listeners.add(std::move(listener)); }
    void removeListener(int id) { m_listeners.remove(id); }
    // Runs after every change, once the listeners were told (the service's persist).
    void setPersistCallback(std::function<void()> callback) { m_persist = std::move(callback); }
    bool hasPersistCallback() const { return bool(m_persist); }

private:
    void expectState(CountdownState expected) const;
    // Moves from `from` to the running state `to`, starting a running stretch now.
    void runFrom(CountdownState from, CountdownState to);
    // Milliseconds since startTime, as microseconds; the running states need a startTime.
    Duration elapsed() const;
    void notifyChanged();

    CountdownValues m_values;
    Duration m_preparationUsed{0};
    std::function<void()> m_persist;
    ListenerList m_listeners;
};

using CountdownPtr = std::shared_ptr<TaskCountdown>;

} // namespace zmk
