import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.Account
import Zelmarik.Test

// The sync status button: the crossed-out icon while sync is not set up; then, on a repository connected to the
// fake sync server, its icon and enabled state for each connection and run state, nothing while closed, and its
// tap's message.
Item {
    id: scene
    width: 400
    height: 200

    RecordingScreenPort {
        id: recordingPort
    }

    Component {
        id: buttonComponent
        SyncStatusButton {
            port: recordingPort
        }
    }

    TestCase {
        name: "SyncStatusButton"
        when: windowShown

        function findButton(item) {
            return findChild(item, "syncStatusButton")
        }

        function test_notSetUp() {
            const button = createTemporaryObject(buttonComponent, scene)
            verify(button.visible)
            compare(button.iconName, "sync_disabled")
            verify(!findButton(button).enabled)
        }

        function test_states() {
            const button = createTemporaryObject(buttonComponent, scene)
            verify(SyncFixture.attach(button.model))
            const tool = findButton(button)
            SyncFixture.setRun("idle")
            SyncFixture.setStatus("connected")
            compare(button.iconName, "sync")
            verify(tool.enabled)

            SyncFixture.setRun("running")
            verify(!tool.enabled)
            verify(findChild(button, "syncStatusSpinner").visible)
            SyncFixture.setRun("completed")
            compare(button.iconName, "check")
            verify(!tool.enabled, "disabled until the run state is idle again")
            verify(!findChild(button, "syncStatusSpinner").visible)
            SyncFixture.setRun("failed")
            compare(button.iconName, "error_outline")
            SyncFixture.setRun("idle")
            compare(button.iconName, "sync")

            SyncFixture.setStatus("disconnected")
            compare(button.iconName, "cloud_off")
            verify(!tool.enabled)
            SyncFixture.setStatus("connected")
            SyncFixture.setStatus("paused")
            compare(button.iconName, "pause_circle")
            verify(!tool.enabled)
            SyncFixture.setStatus("closed")
            verify(!button.visible)
            compare(button.width, 0)
            SyncFixture.setStatus("connected")
            verify(button.visible)
            compare(button.iconName, "sync")
        }

        // Downloaded changes a run could not read are shown (a warning, and why) until a run reads everything.
        function test_changesThatCouldNotBeReadAreShownUntilARunReadsEverything() {
            const button = createTemporaryObject(buttonComponent, scene)
            verify(SyncFixture.attach(button.model))
            SyncFixture.setRun("idle")
            SyncFixture.setStatus("connected")
            compare(button.model.problemText, "")
            SyncFixture.setRun("running")
            SyncFixture.setRun("completed:2")
            compare(button.iconName, "warning")
            compare(button.model.problemText, "Synced, 2 changes could not be read")
            if (Fixture.screenshotFolder() !== "") {
                mouseMove(findButton(button))
                const tip = findButton(button).ToolTip.toolTip
                tryVerify(() => tip.visible && tip.opacity === 1)
                compare(tip.text, "Synced, 2 changes could not be read")
                Settle.settle(scene)
                grabImage(scene).save(Fixture.screenshotFolder() + "/sync_status_unreadable.png")
            }
            SyncFixture.setRun("idle")
            compare(button.iconName, "warning")
            verify(findButton(button).enabled)
            SyncFixture.setRun("running")
            SyncFixture.setRun("completed")
            compare(button.iconName, "check")
            compare(button.model.problemText, "")
            SyncFixture.setRun("idle")
            compare(button.iconName, "sync")
        }

        function test_tapSyncsOnceAndTells() {
            const button = createTemporaryObject(buttonComponent, scene)
            verify(SyncFixture.attach(button.model))
            SyncFixture.setRun("idle")
            SyncFixture.setStatus("connected")
            recordingPort.reset()
            verify(findButton(button).enabled)
            mouseClick(findButton(button))
            tryCompare(recordingPort, "messages", ["Sync successful"], 10000)
            // The outcome stays on the button until the run state is idle again: no second cycle meanwhile.
            compare(button.iconName, "check")
            mouseClick(findButton(button))
            Settle.settle(scene)
            compare(recordingPort.messages.length, 1)
            SyncFixture.setRun("idle")
        }
    }
}
