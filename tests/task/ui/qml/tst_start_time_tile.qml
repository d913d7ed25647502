import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.Controls
import Zelmarik.Task
import Zelmarik.Test

// The start-time tile: it shows the time, sets a picked time on the value's own date and clears it.
Item {
    id: scene
    width: 480
    height: 640

    Component {
        id: tileComponent
        StartTimeTile { width: 400 }
    }

    TestCase {
        name: "StartTimeTile"
        when: windowShown

        function pick(tile, hour, minute) {
            mouseClick(tile)
            let confirm = null
            tryVerify(() => {
                confirm = findChild(Overlay.overlay, "timePickerConfirm")
                return confirm !== null && confirm.visible
            })
            const hours = findChild(Overlay.overlay, "hourWheel")
            const minutes = findChild(Overlay.overlay, "minuteWheel")
            hours.currentIndex = hour
            minutes.currentIndex = minute
            mouseClick(confirm)
        }

        function test_setsATimeOnTheValuesOwnDate() {
            const tile = createTemporaryObject(tileComponent, scene, { value: "2025-05-03T21:15:40.000" })
            compare(findChild(tile, "startTimeSubtitle").text, "21:15:40")
            compare(tile.rules.baseHour, 21)
            compare(tile.rules.baseMinute, 15)
            let chosen = "nothing"
            tile.chosen.connect(v => { chosen = v })
            pick(tile, 7, 30)
            tryVerify(() => chosen !== "nothing")
            compare(chosen, "2025-05-03T07:30:00.000")
        }

        function test_clearsTheTime() {
            const tile = createTemporaryObject(tileComponent, scene, { value: "2025-05-03T21:15:40.000" })
            let chosen = "nothing"
            tile.chosen.connect(v => { chosen = v })
            const clear = findChild(tile, "startTimeClear")
            verify(clear.visible)
            mouseClick(clear)
            compare(chosen, null)
            tile.value = ""
            compare(findChild(tile, "startTimeSubtitle").text, "Select time")
            verify(!clear.visible)
        }

        function test_withoutAValueTheResultTakesToday() {
            const tile = createTemporaryObject(tileComponent, scene, { value: "" })
            const now = new Date()
            compare(tile.rules.baseHour, now.getHours())
            let chosen = "nothing"
            tile.chosen.connect(v => { chosen = v })
            pick(tile, 9, 5)
            tryVerify(() => chosen !== "nothing")
            const pad = n => (n < 10 ? "0" : "") + n
            const today = now.getFullYear() + "-" + pad(now.getMonth() + 1) + "-" + pad(now.getDate())
            compare(chosen, today + "T09:05:00.000")
        }

        function test_cancellingKeepsTheValue() {
            const tile = createTemporaryObject(tileComponent, scene, { value: "2025-05-03T21:15:40.000" })
            let chosen = "nothing"
            tile.chosen.connect(v => { chosen = v })
            mouseClick(tile)
            let dialog = null
            tryVerify(() => {
                const confirm = findChild(Overlay.overlay, "timePickerConfirm")
                return confirm !== null && confirm.visible
            })
            keyClick(Qt.Key_Escape)
            // Once the dialog has gone, nothing was chosen.
            Settle.settle(tile)
            compare(chosen, "nothing")
        }
    }
}
