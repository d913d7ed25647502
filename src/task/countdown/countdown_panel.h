#pragma once

// The rules of the countdown panel and of the timer display it and a row's countdown badge draw: the clock's
// inputs in each state of the record, the panel's controls, the lead-in text, the ticking of the clock, and
// what each button does to the record, to the service and to the end notification. The QML panel only lays
// these out.

#include "model/duration.h"
#include "model/record.h"
#include "task/countdown/task_countdown.h"

#include <QString>
#include <functional>
#include <optional>

namespace zmk {

// The seconds alone under a minute ("45"), minutes and seconds under an hour ("25:00"), else hours, minutes and
// seconds ("1:05:09"); every part but a lone seconds number in two digits. Sub-seconds are dropped.
QString formatCountdown(Duration d);
// The time a completed countdown records: whole seconds ending in 59 become the next whole minute, ending in
// 01 the whole minute below; anything else stays as counted.
Duration roundCompletedDuration(Duration d);

ZMK_ENUM(ClockMode, countDown, countUp, paused)
// What the panel does when the clock reaches its limit.
ZMK_ENUM(ClockLimitAction, none, leadInEnd, reachZero)
// The line under the time.
ZMK_ENUM(ClockSubtitle, none, leadIn, ringsAt, plusTarget)

inline constexpr int clockTimeTextSize = 64;

// What the timer display is given.
struct CountdownClockInputs
{
    ClockMode mode = ClockMode::paused;
    Duration initial{0};
    // The full length the ring refers to.
    Duration total{0};
    std::optional<Duration> limit;
    ClockLimitAction onLimit = ClockLimitAction::none;
    ClockSubtitle subtitle = ClockSubtitle::none;
    int height = 268;
    bool ring = false;
    // The point size of the time text.
    int textSize = clockTimeTextSize;
    ZMK_RECORD(CountdownClockInputs, mode, initial, total, limit, onLimit, subtitle, height, ring, textSize)
};

// The panel's clock for the record's state; none while unused or ended. `adjusting`: the Adjust dialog is open.
std::optional<CountdownClockInputs> panelClockInputs(const TaskCountdown &record, bool adjusting, bool compact);
// The badge of a task row: a count-down of displayDuration in the lead-in and while in progress, the paused form,
// or a count-up; none while unused or ended.
std::optional<CountdownClockInputs> badgeClockInputs(const TaskCountdown &record, int size);

// The pause button's face while running ("Pause") and while paused: "Resume" before the target, else "Continue".
ZMK_ENUM(PauseButton, pause, resume, continueCounting)

struct CountdownPanelControls
{
    // "Start Now" and "Adjust": only in the lead-in.
    bool preparationRow = false;
    // "Stop", "Complete" and the pause button: in progress, paused and counting up.
    bool controlRow = false;
    PauseButton pauseButton = PauseButton::pause;
    // "Continue after countdown": in progress, and paused while not past the target.
    bool autoContinueSwitch = false;
    bool autoContinue = true;
    ZMK_RECORD(CountdownPanelControls, preparationRow, controlRow, pauseButton, autoContinueSwitch, autoContinue)
};

CountdownPanelControls panelControls(const TaskCountdown &record);

ZMK_ENUM(LeadInText, countDownFrom, countUpFrom, countUp)
ZMK_ENUM(InitSwitch, none, toCountUp, toCountDown)

// The lead-in's subtitle: "Will count down from s", "Will start counting up from s" or "Will start counting up",
// with the switch between the two directions when the target is above zero.
struct LeadInSubtitle
{
    LeadInText text = LeadInText::countDownFrom;
    // startValue in compact form.
    QString startValue;
    InitSwitch switchButton = InitSwitch::none;
    ZMK_RECORD(LeadInSubtitle, text, startValue, switchButton)
};

LeadInSubtitle leadInSubtitle(const TaskCountdown &record);
// "HH:MM" of the ring time; empty when there is none.
QString ringsAtText(const TaskCountdown &record);

// The fraction of the ring: 1 while counting up and while paused without a limit, else the share of the way
// from the total down to the limit; none (no ring) when the total is within 1 µs of the limit.
std::optional<double> clockRingFraction(ClockMode mode, Duration total, Duration current,
                                        const std::optional<Duration> &limit);

// The ticking of a timer display: restarted from its inputs, it moves by one second a tick, following the
// clock whenever ticking would stray from it by more than a second.
class CountdownClockTicker
{
public:
    // Reference time = now, current = initial; running unless paused.
    void reset(ClockMode mode, Duration initial, const std::optional<Duration> &limit, qint64 nowMicros);
    // One tick; true when the limit was reached on it (the on-limit action runs). Counting down stops there.
    bool tick(qint64 nowMicros);

    Duration current() const { return m_current; }
    bool running() const { return m_running; }
    ClockMode mode() const { return m_mode; }

private:
    Duration choose(Duration ticked, Duration byClock) const;

    ClockMode m_mode = ClockMode::paused;
    Duration m_initial{0};
    std::optional<Duration> m_limit;
    qint64 m_reference = 0;
    Duration m_current{0};
    bool m_running = false;
};

// What the panel's buttons and its clock's limits do. Each step goes through the record's transitions (which
// persist through the service), then keeps the end notification in step: scheduled by "Start Now", the lead-in
// end and "Resume"; cancelled by "Pause", "Continue", "Stop" and "Complete". A count-up never schedules nor
// cancels one.
class CountdownPanelActions
{
public:
    struct Hooks
    {
        // The countdown was stopped or completed: the page drops the panel.
        std::function<void()> finished;
        // The countdown reached zero while running: play the alert sound once.
        std::function<void()> alert;
        // "Complete" stores the counted time as the task's time taken.
        std::function<void(Duration)> setTimeTaken;
    };

    CountdownPanelActions(CountdownPtr record, Hooks hooks);

    const CountdownPtr &record() const { return m_record; }

    // "Start Now", and the lead-in clock reaching zero.
    void startNow();
    // "Adjust": freezes the lead-in while the dialog is open.
    void beginAdjust();
    // The dialog closed with a duration (taken as the time already counted) or without one; the lead-in goes on.
    void endAdjust(const std::optional<Duration> &picked);
    // Ends the countdown and discards the count. Needs the countdown service.
    void stop();
    // Ends the countdown and stores the counted time, rounded, as the task's time taken. Needs the service.
    void complete();
    // The third button, by its face.
    void pressPauseButton();
    // The running clock reached zero.
    void reachZero();
    void setAutoContinue(bool value);
    void toggleInitPositive();

private:
    void scheduleEnd();
    void cancelEnd();

    CountdownPtr m_record;
    Hooks m_hooks;
};

} // namespace zmk
