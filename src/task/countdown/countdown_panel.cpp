/*
 * Turns a countdown record into what the clock and the panel draw, and turns ticks and button
 * presses back into changes of the record. The functions before the ticker only read the record,
 * so their results hold until its next change. The mode, initial value and limit of the clock
 * inputs are what the ticker is reset with; a tick that returns true stands for the inputs' limit
 * action, which leads to startNow in the lead-in and to reachZero in a running countdown.
 */
#include "task/countdown/countdown_panel.h"

#include "model/date_helpers.h"
#include "task/countdown/countdown_service.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace zmk {

using namespace std::chrono_literals;

namespace {

QString twoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatCountdown(Duration d)
{
    // The sign is set aside so that the divisions work on a positive number. For 3909 s: 3909 /
    // 3600 = 1 hour, 65 % 60 = 5 minutes and 3909 % 60 = 9 seconds, giving "1:05:09".
    const bool negative = d < Duration(0);
    const qint64 total = std::chrono::duration_cast<std::chrono::seconds>(negative ? -d : d).count();
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 % 60;
    const qint64 seconds = total % 60;
    QString text;
    if (hours > 0)
        text = QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
    else if (minutes > 0)
        text = QString::number(minutes) + QLatin1Char(':') + twoDigits(seconds);
    else
        text = QString::number(seconds);
    return negative ? QLatin1Char('-') + text : text;
}

Duration roundCompletedDuration(Duration d)
{
    // Sub-seconds are dropped for the test only; the default case returns them untouched. 1499 s
    // is 24 minutes and 59 seconds and becomes 25 minutes, 1501 s also becomes 25 minutes, and
    // 1498 s stays as it is.
    const qint64 wholeSeconds = std::chrono::duration_cast<std::chrono::seconds>(d).count();
    const qint64 wholeMinutes = wholeSeconds / 60;
    switch (wholeSeconds % 60) {
    case 59:
        return std::chrono::minutes(wholeMinutes + 1);
    case 1:
        return std::chrono::minutes(wholeMinutes);
    default:
        return d;
    }
}

std::optional<CountdownClockInputs> panelClockInputs(const TaskCountdown &record, bool adjusting, bool compact)
{
    CountdownClockInputs in;
    in.total = record.targetDuration();
    in.height = compact ? 60 : 268;
    const Duration shown = record.displayDuration().value_or(Duration(0));
    switch (record.state()) {
    case CountdownState::preparation:
        // While the dialog is open the clock stands still and has no limit, so the lead-in cannot
        // run out under the user's hands.
        if (adjusting) {
            in.mode = ClockMode::paused;
            in.initial = record.displayDuration().value_or(countdownLeadIn);
        } else {
            in.mode = ClockMode::countDown;
            in.initial = shown;
            in.limit = Duration(0);
            in.onLimit = ClockLimitAction::leadInEnd;
            in.subtitle = ClockSubtitle::leadIn;
            if (compact)
                in.height = 86;
        }
        break;
    case CountdownState::inProgress:
        in.mode = ClockMode::countDown;
        in.initial = record.remaining().value_or(Duration(0));
        in.limit = Duration(0);
        in.onLimit = ClockLimitAction::reachZero;
        if (record.ringTime())
            in.subtitle = ClockSubtitle::ringsAt;
        in.ring = true;
        break;
    case CountdownState::positiveTiming:
        in.mode = ClockMode::countUp;
        in.initial = shown;
        // Replaces the target set above: a count-up has no end to measure against, so its total is
        // the time already shown.
        in.total = shown;
        if (!record.isInitPositive())
            in.subtitle = ClockSubtitle::plusTarget;
        break;
    case CountdownState::paused:
        in.mode = ClockMode::paused;
        in.initial = shown;
        // The limit is what makes clockRingFraction keep a partial ring during a pause; past the
        // target there is none, and the ring is switched off below as well.
        if (!record.isPausedPastTarget())
            in.limit = Duration(0);
        if (record.isPausedPastTarget() && !record.isInitPositive())
            in.subtitle = ClockSubtitle::plusTarget;
        in.ring = !record.isPausedPastTarget();
        break;
    case CountdownState::unused:
    case CountdownState::ended:
        return std::nullopt;
    }
    // Must stay after the switch, because it overrides the subtitle and ring chosen there.
    if (compact) {
        in.textSize = record.state() == CountdownState::preparation ? 48 : 32;
        in.subtitle = ClockSubtitle::none;
        in.ring = false;
    }
    return in;
}

// No limit action is set here, so a badge that reaches zero asks for nothing; the panel's clock is
// the one that moves the record on.
std::optional<CountdownClockInputs> badgeClockInputs(const TaskCountdown &record, int size)
{
    CountdownClockInputs in;
    in.initial = record.displayDuration().value_or(Duration(0));
    in.total = record.targetDuration();
    in.height = size;
    switch (record.state()) {
    case CountdownState::preparation:
    case CountdownState::inProgress:
        in.mode = ClockMode::countDown;
        in.limit = Duration(0);
        break;
    case CountdownState::paused:
        in.mode = ClockMode::paused;
        break;
    case CountdownState::positiveTiming:
        in.mode = ClockMode::countUp;
        break;
    case CountdownState::unused:
    case CountdownState::ended:
        return std::nullopt;
    }
    return in;
}

CountdownPanelControls panelControls(const TaskCountdown &record)
{
    const CountdownState state = record.state();
    CountdownPanelControls c;
    c.preparationRow = state == CountdownState::preparation;
    c.controlRow = state == CountdownState::inProgress || state == CountdownState::paused ||
                   state == CountdownState::positiveTiming;
    // In every other state the face stays at its default, pause. With a target of 25 minutes, 10
    // minutes passed gives resume, while exactly 25 already gives continueCounting.
    if (state == CountdownState::paused)
        c.pauseButton =
            record.hasPassed() < record.targetDuration() ? PauseButton::resume : PauseButton::continueCounting;
    c.autoContinueSwitch =
        state == CountdownState::inProgress || (state == CountdownState::paused && !record.isPausedPastTarget());
    c.autoContinue = record.shouldAutoContinue();
    return c;
}

LeadInSubtitle leadInSubtitle(const TaskCountdown &record)
{
    LeadInSubtitle s;
    const Duration start = record.startValue();
    s.startValue = formatDurationCompact(start);
    if (!record.isInitPositive())
        s.text = LeadInText::countDownFrom;
    else
        s.text = start == Duration(0) ? LeadInText::countUp : LeadInText::countUpFrom;
    if (record.targetDuration() > Duration(0))
        s.switchButton = record.isInitPositive() ? InitSwitch::toCountDown : InitSwitch::toCountUp;
    return s;
}

QString ringsAtText(const TaskCountdown &record)
{
    const std::optional<DateTime> at = record.ringTime();
    return at ? formatHourMinute(*at) : QString();
}

std::optional<double> clockRingFraction(ClockMode mode, Duration total, Duration current,
                                        const std::optional<Duration> &limit)
{
    if (mode == ClockMode::countUp || (mode == ClockMode::paused && !limit))
        return 1.0;
    const Duration to = limit.value_or(Duration(0));
    // Also covers a total below the limit, where no share could be computed.
    if (total - to < 1us)
        return std::nullopt;
    // A span under one millisecond truncates to 0 here and yields a full ring instead of a
    // division by zero. With a total of 25 minutes, a limit of 0 and 20 minutes left, the result
    // is 300000 / 1500000 = 0.2.
    const double span = double(std::chrono::duration_cast<std::chrono::milliseconds>(total - to).count());
    const double gone = double(std::chrono::duration_cast<std::chrono::milliseconds>(total - current).count());
    return span > 0 ? std::clamp(gone / span, 0.0, 1.0) : 1.0;
}

// --- the ticker ---

void CountdownClockTicker::reset(ClockMode mode, Duration initial, const std::optional<Duration> &limit,
                                 qint64 nowMicros)
{
    m_mode = mode;
    m_initial = initial;
    m_limit = limit;
    m_reference = nowMicros;
    m_current = initial;
    m_running = mode != ClockMode::paused;
}

// Small timer jitter must not make the display skip or repeat a second, so the ticked value wins
// within one second. Ticked 58 s against 57.4 s by the clock stays 58 s; against 20 s, after ticks
// were held up, it jumps to 20 s.
Duration CountdownClockTicker::choose(Duration ticked, Duration byClock) const
{
    return std::chrono::abs(ticked - byClock) <= 1s ? ticked : byClock;
}

bool CountdownClockTicker::tick(qint64 nowMicros)
{
    if (!m_running)
        return false;
    // The elapsed time is taken from the last reset, not from the last tick, so late ticks add up
    // no error. Both calls need times in microseconds from the same clock.
    const Duration passed(nowMicros - m_reference);
    if (m_mode == ClockMode::countDown) {
        // The last second goes straight to the limit. From 3 s with a limit of 0, punctual ticks
        // give 2 s, then 1 s, and the third sets 0 and returns true.
        if (!m_limit || m_current > *m_limit + 1s) {
            m_current = choose(m_current - 1s, std::max(Duration(0), m_initial - passed));
            return false;
        }
        // Further ticks now return false until the next reset, so the limit action is reported
        // once.
        m_running = false;
        m_current = *m_limit;
        return true;
    }
    if (!m_limit || m_current < *m_limit) {
        m_current = choose(m_current + 1s, m_initial + passed);
        return false;
    }
    // Counting up stays running at its limit, so each later tick returns true again.
    m_current = *m_limit;
    return true;
}

// --- the buttons ---

CountdownPanelActions::CountdownPanelActions(CountdownPtr record, Hooks hooks)
    : m_record(std::move(record)), m_hooks(std::move(hooks))
{}

void CountdownPanelActions::scheduleEnd()
{
    scheduleCountdownEndNotification(*m_record);
}

void CountdownPanelActions::cancelEnd()
{
    // A record that counts up from the start has no end notification to withdraw.
    if (!m_record->isInitPositive())
        cancelCountdownEndNotification(m_record->taskUuid());
}

void CountdownPanelActions::startNow()
{
    m_record->beginAfterPreparation();
    scheduleEnd();
}

void CountdownPanelActions::beginAdjust()
{
    m_record->pausePreparation();
}

void CountdownPanelActions::endAdjust(const std::optional<Duration> &picked)
{
    // The picked time goes in before the lead-in restarts. The restart also runs when nothing was
    // picked, or the lead-in would stay frozen by beginAdjust.
    if (picked)
        m_record->adjustPassed(*picked);
    m_record->restartPreparation();
}

void CountdownPanelActions::stop()
{
    CountdownService &service = CountdownService::instance();
    m_record->end();
    service.removeCountdown(m_record->taskUuid());
    cancelEnd();
    // Runs last, since the page drops the panel in answer to it.
    if (m_hooks.finished)
        m_hooks.finished();
}

void CountdownPanelActions::complete()
{
    CountdownService &service = CountdownService::instance();
    // Finishing the record yields the counted time, so it comes before the rounding, the storing
    // and the removal from the service.
    const Duration counted = roundCompletedDuration(m_record->finish());
    if (m_hooks.setTimeTaken)
        m_hooks.setTimeTaken(counted);
    service.removeCountdown(m_record->taskUuid());
    cancelEnd();
    if (m_hooks.finished)
        m_hooks.finished();
}

void CountdownPanelActions::pressPauseButton()
{
    // The face is worked out anew from the record at the press, so the action follows its present
    // state and not what was last drawn.
    switch (panelControls(*m_record).pauseButton) {
    case PauseButton::pause:
        m_record->pause();
        cancelEnd();
        return;
    case PauseButton::resume:
        m_record->resume();
        scheduleEnd();
        return;
    case PauseButton::continueCounting:
        m_record->resumeCountingUp();
        // The target already lies behind, so no end remains to be announced.
        cancelEnd();
        return;
    }
}

void CountdownPanelActions::reachZero()
{
    // A limit reported after the record was paused or ended must neither sound the alert nor
    // change the state.
    if (m_record->state() != CountdownState::inProgress)
        return;
    if (m_hooks.alert)
        m_hooks.alert();
    if (m_record->shouldAutoContinue())
        m_record->continueCountingUp();
    else
        m_record->finishAtTarget();
}

void CountdownPanelActions::setAutoContinue(bool value)
{
    m_record->setAutoContinue(value);
}

void CountdownPanelActions::toggleInitPositive()
{
    m_record->toggleInitPositive();
}

} // namespace zmk
