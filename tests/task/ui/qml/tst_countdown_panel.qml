import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.Controls
import Zelmarik.Task
import Zelmarik.Test

// The countdown panel: its buttons move a task's timer through its states and keep the end notification in
// step; the compact form shows the clock only; the row's badge follows the timer.
Item {
    id: scene
    width: 480
    height: 640

    Component {
        id: panelComponent
        CountdownPanel { width: 440 }
    }
    Component {
        id: badgeComponent
        CountdownBadge {}
    }

    TestCase {
        name: "CountdownPanel"
        when: windowShown

        function makePanel(id, properties) {
            const p = properties || {}
            p.taskUuid = TestSupport.uuid(id)
            const panel = createTemporaryObject(panelComponent, scene, p)
            verify(panel)
            return panel
        }

        function button(panel, name) {
            const b = findChild(panel, name)
            verify(b, name)
            return b
        }

        // Presses a button once the layout has placed it.
        function press(panel, name) {
            const b = button(panel, name)
            tryVerify(() => b.visible && b.width > 0 && b.height > 0, 10000, name)
            Settle.settle(panel)
            mouseClick(b)
        }

        function test_buttonsMoveACountdownThroughItsStates() {
            TestSupport.startCountdown(11, 25 * 60, false)
            const panel = makePanel(11)
            compare(TestSupport.countdownState(11), "preparation")
            verify(button(panel, "countdownStartNow").visible)
            verify(button(panel, "countdownAdjust").visible)
            verify(!button(panel, "countdownStop").visible)
            compare(findChild(panel, "clockSubtitle").text, "Will count down from 25min")
            compare(button(panel, "countdownSwitchDirection").text, "Switch to count up")

            press(panel, "countdownStartNow")
            compare(TestSupport.countdownState(11), "inProgress")
            compare(TestSupport.pendingNotifications(), 1)
            verify(findChild(panel, "clockSubtitle").text.startsWith("Rings at "))
            verify(["25:00", "24:59"].includes(findChild(panel, "clockTime").text))
            verify(button(panel, "countdownAutoContinue").visible)
            const pause = button(panel, "countdownPause")
            compare(pause.text, "Pause")

            press(panel, "countdownPause")
            compare(TestSupport.countdownState(11), "paused")
            compare(TestSupport.pendingNotifications(), 0)
            compare(pause.text, "Resume")

            press(panel, "countdownPause")
            compare(TestSupport.countdownState(11), "inProgress")
            compare(TestSupport.pendingNotifications(), 1)

            let finished = 0
            panel.finished.connect(() => { ++finished })
            press(panel, "countdownStop")
            compare(TestSupport.countdownState(11), "")
            compare(TestSupport.pendingNotifications(), 0)
            compare(finished, 1)
        }

        // "Stop", "Complete" and the pause button are equally wide, each centred in a third of the row, and the row
        // does not move when "Pause" becomes "Resume".
        function test_theControlRowIsEvenAndStable() {
            TestSupport.startCountdown(16, 25 * 60, false)
            const panel = makePanel(16)
            press(panel, "countdownStartNow")
            const row = button(panel, "countdownControls")
            const names = ["countdownStop", "countdownComplete", "countdownPause"]
            const geometry = () => names.map(name => {
                const b = button(panel, name)
                const at = b.mapToItem(row, 0, 0)
                return { x: Math.round(at.x), centre: at.x + b.width / 2, width: Math.round(b.width) }
            })
            // Once the row is laid out (a loaded machine may take a few frames), the three are equally wide.
            tryVerify(() => {
                const g = geometry()
                return row.width > 0 && g[0].width > 10 && g.every(b => b.width === g[0].width)
            }, 10000, JSON.stringify(geometry()))
            const before = geometry()
            verify(before[0].width > 0)
            compare(before[1].width, before[0].width)
            compare(before[2].width, before[0].width)
            // Centred in equal thirds: the middle one in the row's middle, the outer ones as far from it.
            fuzzyCompare(before[1].centre, row.width / 2, 1)
            fuzzyCompare(before[1].centre - before[0].centre, before[2].centre - before[1].centre, 1)
            // Every label fits its button.
            for (const name of names) {
                const b = button(panel, name)
                verify(b.implicitContentWidth <= b.availableWidth + 1, name + " is cut")
            }

            // The filled "Complete" reads in both themes (white on the dark theme's light accent did not).
            const complete = button(panel, "countdownComplete")
            for (const dark of [false, true]) {
                Theme.dark = dark
                verify(Theme.contrast(complete.Material.foreground, complete.Material.background) >= 4.5,
                       (dark ? "dark: " : "light: ") + complete.Material.foreground + " on " + complete.Material.background)
            }
            Theme.dark = false

            press(panel, "countdownPause")
            tryVerify(() => button(panel, "countdownPause").text !== panel.pauseText("pause"))
            compare(geometry(), before)
            press(panel, "countdownStop")
        }

        function test_completeStoresTheTimeTaken() {
            TestSupport.startCountdown(12, 10 * 60, false)
            const editState = TestSupport.editState(12)
            const panel = makePanel(12, { editState: editState })
            press(panel, "countdownStartNow")
            let finished = 0
            panel.finished.connect(() => { ++finished })
            press(panel, "countdownComplete")
            compare(TestSupport.countdownState(12), "")
            compare(TestSupport.pendingNotifications(), 0)
            compare(finished, 1)
            verify(editState.timeTakenMs >= 0)
            verify(editState.dirty)
        }

        function test_countUpNeverSchedulesANotification() {
            TestSupport.startCountdown(13, 0, true)
            const pending = TestSupport.pendingNotifications()
            const panel = makePanel(13)
            compare(findChild(panel, "clockSubtitle").text, "Will start counting up")
            verify(!button(panel, "countdownSwitchDirection").visible) // no target to switch to
            press(panel, "countdownStartNow")
            compare(TestSupport.countdownState(13), "positiveTiming")
            compare(TestSupport.pendingNotifications(), pending)
            press(panel, "countdownPause")
            compare(TestSupport.countdownState(13), "paused")
            press(panel, "countdownStop")
            compare(TestSupport.countdownState(13), "")
        }

        function test_adjustFreezesTheLeadInUntilThePickerCloses() {
            TestSupport.startCountdown(14, 25 * 60, false)
            const panel = makePanel(14)
            press(panel, "countdownAdjust")
            verify(panel.model.adjusting)
            compare(panel.model.clockMode, "paused")
            let cancel = null
            tryVerify(() => {
                cancel = findChild(Overlay.overlay, "sheetCancel")
                return cancel !== null && cancel.visible
            })
            mouseClick(cancel)
            tryVerify(() => !panel.model.adjusting)
            compare(TestSupport.countdownState(14), "preparation")
            compare(panel.model.clockMode, "countDown")
            panel.model.stop()
        }

        function test_compactFormShowsTheClockOnly() {
            TestSupport.startCountdown(15, 25 * 60, false)
            const panel = makePanel(15, { compact: true })
            verify(findChild(panel, "panelClock").visible)
            verify(!findChild(panel, "clockSubtitle").visible)
            verify(!button(panel, "countdownStartNow").visible)
            compare(panel.model.clockHeight, 86)
            panel.model.startNow()
            verify(!button(panel, "countdownStop").visible)
            verify(!panel.model.clockRing)
            panel.model.stop()
        }

        function test_reachingZeroPlaysTheAlertAndGoesOn() {
            TestSupport.startCountdown(17, 60, false)
            const panel = makePanel(17)
            panel.model.startNow()
            const plays = TestSupport.alertPlays()
            panel.model.clockReachedLimit() // the running clock reached zero
            compare(TestSupport.alertPlays(), plays + 1)
            compare(TestSupport.countdownState(17), panel.model.autoContinue ? "positiveTiming" : "paused")
            panel.model.stop()
        }

        function test_alertSoundIsShippedAsAWaveFile() {
            const head = TestSupport.resourceStart(":/Zelmarik/Task/sounds/countdown_alert.wav", 12)
            compare(head.substring(0, 4), "RIFF")
            compare(head.substring(8, 12), "WAVE")
        }

        function test_badgeFollowsTheCountdown() {
            TestSupport.startCountdown(16, 60, false)
            const badge = createTemporaryObject(badgeComponent, scene, { taskUuid: TestSupport.uuid(16), size: 28 })
            verify(findChild(badge, "badgeClock").visible)
            compare(badge.model.badgeMode, "countDown")
            badge.model.startNow()
            badge.model.pressPauseButton()
            compare(badge.model.badgeMode, "paused")
            badge.model.stop()
            verify(!findChild(badge, "badgeClock").visible)
        }
    }
}
