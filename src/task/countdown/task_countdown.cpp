/*
 * Runs a task's timer as a state machine over a few stored values, and converts those values to
 * and from JSON. Nothing ticks: a running stretch records only its start, and the time counted is
 * hasPassed plus the time since startTime, worked out from the clock when asked. This lets a
 * running timer carry on after being stored and read back. Pausing folds the stretch into
 * hasPassed and clears startTime. Changes end in notifyChanged(), which tells the listeners and
 * then runs the persist callback.
 */
#include "task/countdown/task_countdown.h"

#include "model/duration.h"
#include "model/json_fields.h"
#include "platform/clock.h"
#include "platform/errors.h"

#include <QRegularExpression>
#include <algorithm>

namespace zmk {

namespace {

constexpr const char *kRecord = "TaskCountdown";
// One second in the microseconds that Duration counts.
constexpr qint64 kSecond = 1000000;

QString stateText(CountdownState state)
{
    return rec::text(state);
}

// A required duration field of the stored form.
Duration requiredDuration(const JsonFields &fields, const char *key)
{
    const auto it = fields.map().find(key);
    // This relies on missing() and typeError() not returning, because the code after them
    // dereferences the iterator and the optional.
    if (it == fields.map().end())
        fields.missing(key);
    const std::optional<Duration> d = countdownDurationFromJson(*it);
    if (!d)
        fields.typeError(key, "a duration", *it);
    return *d;
}

// "taskUuid": a list of byte values, or base64 text; anything else is the zero id.
Uuid readTaskUuid(const Json &map)
{
    const auto it = map.find("taskUuid");
    if (it == map.end())
        return Uuid();
    return Uuid::fromJsonValue(*it);
}

} // namespace

// --- the stored form ---------------------------------------------------------

QString countdownDurationText(Duration d)
{
    const qint64 us = d.count();
    const bool negative = us < 0;
    // Unsigned arithmetic, so that the smallest value cannot overflow when made positive.
    const quint64 a = negative ? quint64(0) - quint64(us) : quint64(us);
    // For example, 90061500000 microseconds are 90061 whole seconds: 25 hours, 1 minute, 1 second
    // and a rest of 500000, written "25:01:01.500000".
    const quint64 totalSeconds = a / quint64(kSecond);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(totalSeconds / 3600) + QLatin1Char(':') +
           QStringLiteral("%1:%2.%3")
               .arg(int((totalSeconds / 60) % 60), 2, 10, QLatin1Char('0'))
               .arg(int(totalSeconds % 60), 2, 10, QLatin1Char('0'))
               .arg(qint64(a % quint64(kSecond)), 6, 10, QLatin1Char('0'));
}

std::optional<Duration> countdownDurationFromJson(const Json &value)
{
    // The general duration reader caps texts at 24 hours, which would shorten a long timer at every restart;
    // the form this record writes is read exactly.
    static const QRegularExpression ownForm(QStringLiteral("\\A(\\d{1,9}):(\\d{1,2}):(\\d{1,2})\\.(\\d{1,9})\\z"));
    if (value.is_string()) {
        const auto m = ownForm.match(jsonToQString(value));
        if (m.hasMatch()) {
            // The pattern's limit of nine digits for the hours keeps the result within 64 bits:
            // 999999999 hours are about 3.6e18 microseconds. It has no sign, so a negative text
            // goes to durationFromJson() below.
            const qint64 hours = m.captured(1).toLongLong();
            const qint64 minutes = m.captured(2).toLongLong();
            const qint64 seconds = m.captured(3).toLongLong();
            // The digits are a decimal fraction, so they are filled up on the right: "5" becomes
            // 500000 microseconds, and "1234567" is cut to 123456.
            const qint64 micros = m.captured(4).left(6).leftJustified(6, QLatin1Char('0')).toLongLong();
            return Duration(((hours * 60 + minutes) * 60 + seconds) * kSecond + micros);
        }
    }
    return durationFromJson(value);
}

Json CountdownValues::toJson() const
{
    // The used part of the lead-in is not among these fields, so a record read back during
    // preparation has its m_preparationUsed at zero.
    Json j = Json::object();
    j["taskUuid"] = taskUuid.toJson();
    j["targetDuration"] = zmk::toJson(countdownDurationText(targetDuration));
    j["state"] = zmk::toJson(enumName(state));
    j["startTime"] = startTime ? Json(*startTime) : Json(nullptr);
    j["hasPassed"] = zmk::toJson(countdownDurationText(hasPassed));
    j["shouldAutoContinue"] = shouldAutoContinue;
    j["isInitPositive"] = isInitPositive;
    j["name"] = zmk::toJson(name);
    j["detail"] = zmk::toJson(detail);
    return j;
}

CountdownValues CountdownValues::fromJson(const Json &map)
{
    const JsonFields f(map, kRecord);
    CountdownValues v;
    v.taskUuid = readTaskUuid(map);
    v.targetDuration = requiredDuration(f, "targetDuration");
    v.state = tryEnumFromName<CountdownState>(f.requiredText("state")).value_or(CountdownState::unused);
    v.startTime = f.optionalInteger("startTime");
    v.hasPassed = requiredDuration(f, "hasPassed");
    // From here on a missing key takes the default that CountdownValues itself declares.
    v.shouldAutoContinue = f.boolOr("shouldAutoContinue", true);
    v.isInitPositive = f.boolOr("isInitPositive", false);
    v.name = f.optionalText("name").value_or(QString());
    v.detail = f.optionalText("detail").value_or(QString());
    // A running timer without its start could never show or count its time: refuse it here, where the
    // loader can skip it, rather than at the first display.
    if (!v.startTime && (v.state == CountdownState::inProgress || v.state == CountdownState::positiveTiming))
        f.missing("startTime");
    return v;
}

quint32 countdownNotificationId(const Uuid &taskUuid)
{
    const auto &b = taskUuid.bytes();
    // Bytes 12, 34, 56 and a last byte 78 (hex) give 0x12345678. Each byte is widened before its
    // shift, as shifting a promoted int by 24 could reach the sign bit.
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[15]);
}

// --- the record --------------------------------------------------------------

std::shared_ptr<TaskCountdown> TaskCountdown::create(CountdownValues values)
{
    return std::make_shared<TaskCountdown>(std::move(values));
}

std::shared_ptr<TaskCountdown> TaskCountdown::countUp(const Uuid &taskUuid, const QString &name)
{
    CountdownValues v;
    v.taskUuid = taskUuid;
    v.name = name;
    // targetDuration stays zero, so start() leaves hasPassed at zero and toggleInitPositive() has
    // no effect on this record.
    v.shouldAutoContinue = false;
    v.isInitPositive = true;
    return create(std::move(v));
}

std::shared_ptr<TaskCountdown> TaskCountdown::fromJson(const Json &map)
{
    return create(CountdownValues::fromJson(map));
}

bool TaskCountdown::isActive() const
{
    return m_values.state != CountdownState::unused && m_values.state != CountdownState::ended;
}

Duration TaskCountdown::elapsed() const
{
    if (!m_values.startTime)
        throw StateError(QStringLiteral("The countdown of task %1 is %2 but has no start time")
                             .arg(m_values.taskUuid.toCanonicalText(), stateText(m_values.state)));
    // The clock gives milliseconds and Duration takes microseconds: 1500 ms become 1500000.
    return Duration((appClock().nowMillis() - *m_values.startTime) * 1000);
}

std::optional<Duration> TaskCountdown::remaining() const
{
    switch (m_values.state) {
    case CountdownState::inProgress:
        // With a target of 25 minutes, 10 counted earlier and 4 in this stretch, 11 remain. An
        // overrun reads as zero, which is what handleExpiredCountdowns() looks for.
        return std::max(Duration(0), m_values.targetDuration - m_values.hasPassed - elapsed());
    case CountdownState::paused: {
        // The sign is dropped: 27 minutes counted against a target of 25 gives 2, the same as 23
        // would. isPausedPastTarget() tells the two apart.
        const Duration diff = m_values.targetDuration - m_values.hasPassed;
        return diff < Duration(0) ? -diff : diff;
    }
    default:
        return std::nullopt;
    }
}

std::optional<Duration> TaskCountdown::displayDuration() const
{
    switch (m_values.state) {
    case CountdownState::preparation: {
        // With 1 second used before a pause and half a second since the restart, 1.5 of the 3
        // seconds are left. While the lead-in is paused there is no startTime, so the value stands
        // still.
        Duration left = countdownLeadIn - m_preparationUsed;
        if (m_values.startTime)
            left -= elapsed();
        return std::max(Duration(0), left);
    }
    case CountdownState::inProgress:
        return remaining();
    case CountdownState::paused:
        // remaining() has a value whenever the state is paused, so the dereference holds.
        return m_values.isInitPositive ? m_values.hasPassed : *remaining();
    case CountdownState::positiveTiming:
        // A count-up shows everything counted, including its starting value. A countdown past its
        // target shows only the overrun: 25 minutes passed, 3 more in this stretch and a target of
        // 25 show 3.
        return m_values.isInitPositive ? elapsed() + m_values.hasPassed
                                       : elapsed() + m_values.hasPassed - m_values.targetDuration;
    default:
        return std::nullopt;
    }
}

bool TaskCountdown::isPausedPastTarget() const
{
    // The comparison is strict, so a countdown stopped by finishAtTarget() is at its target, not
    // past it.
    return m_values.state == CountdownState::paused &&
           (m_values.isInitPositive || m_values.hasPassed > m_values.targetDuration);
}

Duration TaskCountdown::startValue() const
{
    return m_values.isInitPositive ? m_values.hasPassed : m_values.targetDuration - m_values.hasPassed;
}

std::optional<DateTime> TaskCountdown::ringTime() const
{
    if (m_values.state != CountdownState::inProgress || !m_values.startTime)
        return std::nullopt;
    // Measured from the start of the stretch, not from now, so the answer stays the same while the
    // stretch runs: 15 minutes left at the start ring 900000 ms after startTime.
    const qint64 leftMillis = (m_values.targetDuration - m_values.hasPassed).count() / 1000;
    return DateTime::fromEpochMillis(*m_values.startTime + leftMillis, Zone::local());
}

void TaskCountdown::expectState(CountdownState expected) const
{
    // Callers check before changing a field, so a refused transition leaves the record as it was
    // and tells nobody.
    if (m_values.state != expected)
        throw StateError(QStringLiteral("Expected state ") + stateText(expected) + QStringLiteral(" but was ") +
                         stateText(m_values.state));
}

void TaskCountdown::runFrom(CountdownState from, CountdownState to)
{
    expectState(from);
    m_values.state = to;
    // Overwriting startTime keeps the lead-in out of the counted time. hasPassed is left alone, so
    // a resumed timer goes on from where it was paused.
    m_values.startTime = appClock().nowMillis();
    notifyChanged();
}

void TaskCountdown::start()
{
    expectState(CountdownState::unused);
    m_values.state = CountdownState::preparation;
    m_preparationUsed = Duration(0);
    // A count-up with a target begins at that value: a target of 10 minutes starts the display at
    // 10, not at zero.
    if (m_values.isInitPositive && m_values.targetDuration > Duration(0))
        m_values.hasPassed = m_values.targetDuration;
    m_values.startTime = appClock().nowMillis();
    notifyChanged();
}

void TaskCountdown::pausePreparation()
{
    expectState(CountdownState::preparation);
    // A lead-in that is already paused has no startTime, and calling elapsed() would then raise. A
    // repeated pause therefore adds nothing.
    if (m_values.startTime) {
        m_preparationUsed += elapsed();
        m_values.startTime.reset();
    }
    notifyChanged();
}

void TaskCountdown::restartPreparation()
{
    expectState(CountdownState::preparation);
    // The used part is kept, so a paused lead-in goes on with its rest instead of beginning again.
    m_values.startTime = appClock().nowMillis();
    notifyChanged();
}

void TaskCountdown::adjustPassed(Duration d)
{
    expectState(CountdownState::preparation);
    // Here d is the value the timer should start from, so a countdown stores the difference: with
    // a target of 25 minutes, 20 sets hasPassed to 5 and startValue() gives 20 again. Values
    // refused below change nothing and tell nobody.
    if (m_values.isInitPositive) {
        if (d <= Duration(0))
            return;
        m_values.hasPassed = d;
    } else {
        if (d >= m_values.targetDuration)
            return;
        m_values.hasPassed = m_values.targetDuration - d;
    }
    notifyChanged();
}

void TaskCountdown::toggleInitPositive()
{
    expectState(CountdownState::preparation);
    // Without a target there is nothing to count down from, so such a timer keeps its direction.
    if (m_values.targetDuration <= Duration(0))
        return;
    m_values.isInitPositive = !m_values.isInitPositive;
    // Switching direction discards an earlier adjustPassed() and, with the two lines below, gives
    // the new direction a full lead-in.
    m_values.hasPassed = m_values.isInitPositive ? m_values.targetDuration : Duration(0);
    m_preparationUsed = Duration(0);
    m_values.startTime = appClock().nowMillis();
    notifyChanged();
}

void TaskCountdown::beginCountdown()
{
    runFrom(CountdownState::preparation, CountdownState::inProgress);
}

void TaskCountdown::beginCountUp()
{
    runFrom(CountdownState::preparation, CountdownState::positiveTiming);
}

void TaskCountdown::beginAfterPreparation()
{
    if (m_values.isInitPositive)
        beginCountUp();
    else
        beginCountdown();
}

void TaskCountdown::pause()
{
    if (m_values.state != CountdownState::inProgress && m_values.state != CountdownState::positiveTiming)
        throw StateError(QStringLiteral("Expected state inProgress or positiveTiming or paused but was ") +
                         stateText(m_values.state));
    // Must come before startTime is cleared, because elapsed() needs it. The sum is not cut at the
    // target, so a late pause keeps the overrun.
    m_values.hasPassed += elapsed();
    m_values.state = CountdownState::paused;
    m_values.startTime.reset();
    notifyChanged();
}

void TaskCountdown::finishAtTarget()
{
    expectState(CountdownState::inProgress);
    m_values.state = CountdownState::paused;
    // Time run beyond the target before this call is dropped, so the paused record has exactly
    // zero remaining.
    m_values.hasPassed = m_values.targetDuration;
    m_values.startTime.reset();
    notifyChanged();
}

void TaskCountdown::continueCountingUp()
{
    expectState(CountdownState::inProgress);
    // elapsed() must be read before startTime moves to now. The overrun is kept: noticed after 27
    // minutes of a 25 minute target, the display goes on from 2 minutes.
    m_values.hasPassed += elapsed();
    m_values.state = CountdownState::positiveTiming;
    m_values.startTime = appClock().nowMillis();
    notifyChanged();
}

void TaskCountdown::resume()
{
    runFrom(CountdownState::paused, CountdownState::inProgress);
}

void TaskCountdown::resumeCountingUp()
{
    runFrom(CountdownState::paused, CountdownState::positiveTiming);
}

void TaskCountdown::end()
{
    // No state is expected here, so any record can be ended, even one that never started.
    m_values.state = CountdownState::ended;
    m_values.startTime.reset();
    m_values.hasPassed = Duration(0);
    notifyChanged();
}

Duration TaskCountdown::finish()
{
    // pause() raises on a paused record, hence the check. It also raises before the timer runs or
    // after it ended. For a running timer, listeners are told twice, first paused and then ended.
    if (m_values.state != CountdownState::paused)
        pause();
    // Taken before end(), which sets hasPassed to zero.
    const Duration counted = m_values.hasPassed;
    end();
    return counted;
}

void TaskCountdown::setAutoContinue(bool value)
{
    m_values.shouldAutoContinue = value;
    notifyChanged();
}

void TaskCountdown::notifyChanged()
{
    // Listeners come first, so a change they make to the record is already in the text that is
    // written. A record no service has taken in has no callback and is stored nowhere.
    m_listeners.notify();
    if (m_persist)
        m_persist();
}

} // namespace zmk
