import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.Controls
import Zelmarik.Test

// The shared controls: their answers and their bounds.
Item {
    id: scene
    width: 800
    height: 700

    Component { id: datePicker; DatePicker {} }
    Component { id: durationSheet; DurationPickerSheet {} }
    Component { id: selectDialog; SelectDialog {} }
    Component { id: startTimeDialog; StartTimeDialog {} }
    Component { id: timeWordPanel; TimeWordPickerPanel {} }
    Component { id: dateRangeDialog; DateRangeDialog {} }
    Component { id: wheel; WheelColumn { width: 56; height: 160 } }
    Component { id: timePicker; TimePickerDialog {} }
    Component {
        id: detailsSection
        DetailsSection {
            width: 400
            rows: DetailRowsModel {}
        }
    }
    Component {
        id: reorderable
        ReorderableListView {
            width: 400
            height: 300
            model: 4
            rowDelegate: Label { text: "Row " + parent.rowIndex }
        }
    }
    Component {
        id: slideRow
        SlideActionsRow {
            width: 400
            text: "A row"
        }
    }

    // What a dialog answered, once it has.
    QtObject {
        id: answer
        property bool given: false
        property var value
        function take(v) { given = true; value = v }
        function reset() { given = false; value = undefined }
    }

    TestCase {
        name: "Controls"
        when: windowShown

        function init() {
            answer.reset()
        }

        function open(component, properties) {
            const popup = createTemporaryObject(component, scene, properties || {})
            verify(popup)
            popup.done.connect(answer.take)
            popup.open()
            tryVerify(() => popup.opened)
            return popup
        }

        function test_datePickerOffersOnlyDaysInsideItsBounds() {
            const picker = open(datePicker, { initialDate: "2025-03-20", firstDate: "2025-03-05",
                                              lastDate: "2025-04-10" })
            compare(picker.pickerState.selectedDate, "2025-03-20")
            const before = findChild(picker.contentItem, "day_2025-03-04")
            const first = findChild(picker.contentItem, "day_2025-03-05")
            verify(before && first)
            verify(!before.enabled)
            verify(first.enabled)
            mouseClick(before)
            compare(picker.pickerState.selectedDate, "2025-03-20")
            mouseClick(first)
            compare(picker.pickerState.selectedDate, "2025-03-05")
            verify(!findChild(picker.contentItem, "previousMonth").enabled)

            mouseClick(findChild(picker.contentItem, "nextMonth"))
            verify(!findChild(picker.contentItem, "nextMonth").enabled)
            verify(!findChild(picker.contentItem, "day_2025-04-11").enabled)
            verify(findChild(picker.contentItem, "day_2025-04-10").enabled)

            mouseClick(findChild(picker.footer, "datePickerConfirm"))
            tryVerify(() => answer.given)
            compare(answer.value, "2025-03-05")
        }

        function test_datePickerDismissedAnswersNothing() {
            const picker = open(datePicker, { initialDate: "2025-03-20" })
            picker.close()
            tryVerify(() => answer.given)
            compare(answer.value, undefined)
        }

        function test_durationSheetRefusesAboveTheMaximum() {
            const sheet = open(durationSheet, { initialSeconds: 0, maximumSeconds: 1800 })
            sheet.durationState.onWheel(0, 45, 0)
            mouseClick(findChild(sheet.contentItem, "sheetConfirm"))
            verify(sheet.opened)
            compare(findChild(sheet.contentItem, "sheetHeaderText").text, "Cannot exceed 30min")
            sheet.durationState.onWheel(0, 30, 0)
            compare(findChild(sheet.contentItem, "sheetHeaderText").text, "")
            mouseClick(findChild(sheet.contentItem, "sheetConfirm"))
            tryVerify(() => answer.given)
            compare(answer.value, 1800)
        }

        function test_durationSheetChipsAndWheels() {
            const sheet = open(durationSheet, { initialSeconds: 3723 })
            const minutes = findChild(sheet.contentItem, "minutesWheel")
            tryCompare(minutes, "currentIndex", 2)
            const secondsChip = findChild(sheet.contentItem, "secondsChip")
            verify(secondsChip.visible)
            mouseClick(secondsChip)
            verify(!secondsChip.visible)
            mouseClick(findChild(sheet.contentItem, "minutesChip15"))
            tryCompare(minutes, "currentIndex", 15)
            compare(sheet.durationState.chosenSeconds, 3600 + 15 * 60)
            mouseClick(findChild(sheet.contentItem, "sheetCancel"))
            tryVerify(() => answer.given)
            compare(answer.value, undefined)
        }

        function test_confirmDialogAnswersThroughAPromise() {
            let result = "pending"
            Popups.showConfirmDialog(scene, "Delete Task", "Delete it?", "Delete").then(v => { result = v })
            let dialog = null
            tryVerify(() => {
                dialog = findChild(Overlay.overlay, "confirmDialogConfirm")
                return dialog !== null && dialog.visible
            })
            compare(dialog.text, "Delete")
            mouseClick(dialog)
            tryVerify(() => result === true)

            result = "pending"
            Popups.showConfirmDialog(scene, "Save before copying", "Please save first.", "Confirm", false)
                .then(v => { result = v })
            let cancel = null
            tryVerify(() => {
                cancel = findChild(Overlay.overlay, "confirmDialogCancel")
                return cancel !== null && findChild(Overlay.overlay, "confirmDialogConfirm").visible
            })
            verify(!cancel.visible)
            keyClick(Qt.Key_Escape)
            tryVerify(() => result === undefined)
        }

        // A modal dialog or sheet darkens the page behind it in both themes (the style's own dim turns a dark page
        // light grey, and the text behind goes faint).
        function test_modalPopupsDarkenWhatLiesBehind_data() {
            const rows = []
            for (const dark of [false, true]) {
                const theme = dark ? "dark" : "light"
                rows.push({ tag: "confirmation, " + theme, dark: dark, open: () =>
                            Popups.showConfirmDialog(scene, "Delete Task", "Delete it?", "Delete") })
                rows.push({ tag: "duration sheet, " + theme, dark: dark, open: () =>
                            Popups.showDurationPicker(scene, 60, -1) })
                rows.push({ tag: "time picker, " + theme, dark: dark, open: () =>
                            Popups.open(scene, "TimePickerDialog.qml", { hour: 8, minute: 30 }) })
                rows.push({ tag: "unsaved changes, " + theme, dark: dark, open: () =>
                            Popups.showUnsavedChangesDialog(scene, false) })
            }
            return rows
        }

        function test_modalPopupsDarkenWhatLiesBehind(data) {
            const wasDark = Theme.dark
            Theme.dark = data.dark
            data.open().then(v => answer.take(v))
            let scrim = null
            tryVerify(() => {
                scrim = null
                const children = Overlay.overlay.children
                for (let i = 0; i < children.length; ++i)
                    if (children[i].objectName === "scrim" && children[i].visible)
                        scrim = children[i]
                return scrim !== null
            })
            compare(scrim.color, Theme.scrim)
            for (const behind of [Theme.background, Theme.surface, Theme.card])
                verify(Theme.overBackground(Qt.tint(behind, scrim.color)).hslLightness < behind.hslLightness)
            keyClick(Qt.Key_Escape)
            tryVerify(() => answer.given)
            Theme.dark = wasDark
        }

        function test_selectDialogWithoutItems() {
            const dialog = open(selectDialog, { titleNoun: "Category", items: [] })
            compare(dialog.title, "Select Category")
            const empty = findChild(dialog.contentItem, "selectEmpty")
            verify(empty.visible)
            compare(empty.text, "No items available")
            verify(!findChild(dialog.contentItem, "selectList").visible)
            mouseClick(findChild(dialog.footer, "selectCancel"))
            tryVerify(() => answer.given)
            compare(answer.value, undefined)
        }

        function test_selectDialogSearchAndChoose() {
            let told = "nothing"
            const dialog = open(selectDialog, { titleNoun: "Tag", items: ["Node", "Apple", "Debian"],
                                                searchable: true, allowNone: true, currentValue: "Apple" })
            dialog.chosen.connect(item => { told = item })
            const search = findChild(dialog.contentItem, "selectSearch")
            verify(search.visible)
            search.text = "DE"
            compare(dialog.shownItems.count, 2) // "Node" and "Debian"
            search.text = ""
            compare(dialog.shownItems.count, 3)
            const apple = findChild(dialog.contentItem, "selectItem1")
            verify(apple.selected)
            const debian = findChild(dialog.contentItem, "selectItem2")
            mouseClick(debian)
            tryVerify(() => answer.given)
            compare(answer.value, "Debian")
            compare(told, "Debian")
        }

        function test_selectDialogNoneEntryAnswersNothing() {
            let told = "nothing"
            const dialog = open(selectDialog, { titleNoun: "Tag", items: ["a"], allowNone: true })
            dialog.chosen.connect(item => { told = item })
            const none = findChild(dialog.contentItem, "selectNone")
            verify(none.selected)
            mouseClick(none)
            tryVerify(() => answer.given)
            compare(answer.value, undefined)
            compare(told, null)
        }

        function test_startTimeCancelReturnsNothingEvenWhenEdited() {
            const dialog = open(startTimeDialog, { text: "sunrise+1:00" })
            const field = dialog.contentItem
            compare(field.text, "sunrise+1:00")
            field.text = "08:00"
            mouseClick(findChild(dialog.footer, "startTimeCancel"))
            tryVerify(() => answer.given)
            compare(answer.value, undefined)

            answer.reset()
            const again = open(startTimeDialog, { text: "" })
            again.contentItem.text = " 08:00 "
            mouseClick(findChild(again.footer, "startTimeConfirm"))
            tryVerify(() => answer.given)
            compare(answer.value, " 08:00 ")
        }

        function test_timeWordPanelKeepsAFailingFormOpen() {
            const panel = open(timeWordPanel, { form: { word: "sunrise", positive: true, hours: 24, minutes: 1 } })
            const words = findChild(panel.contentItem, "wordWheel")
            compare(words.texts[words.selectedIndex], "sunrise")
            compare(panel.height, 280)
            mouseClick(findChild(panel.contentItem, "sheetConfirm"))
            verify(panel.opened)
            compare(findChild(panel.contentItem, "sheetHeaderText").text, "Cannot exceed 24h")
            panel.pickerState.minutes = 0
            compare(findChild(panel.contentItem, "sheetHeaderText").text, "")
            mouseClick(findChild(panel.contentItem, "sheetConfirm"))
            tryVerify(() => answer.given)
            compare(answer.value.word, "sunrise")
            compare(answer.value.hours, 24)
            compare(answer.value.minutes, 0)
        }

        function test_timeWordPanelPutsAnotherWordFirst() {
            const panel = open(timeWordPanel, { form: { word: "noon", positive: false, hours: 1, minutes: 5 } })
            const words = findChild(panel.contentItem, "wordWheel")
            compare(words.texts[0], "noon")
            compare(words.selectedIndex, 0)
            compare(findChild(panel.contentItem, "signWheel").selectedIndex, 1)
        }

        function test_dateRangeQuickChoiceAndBoundedFields() {
            const dialog = open(dateRangeDialog, { earliest: "2025-03-01", latest: "2025-03-10" })
            const start = findChild(dialog.contentItem, "startField")
            const end = findChild(dialog.contentItem, "endField")
            compare(start.text, "2025-03-10")
            mouseClick(findChild(dialog.contentItem, "quick" + DateRangeState.Last30Days))
            compare(dialog.rangeState.start, "2025-03-01")
            compare(dialog.rangeState.end, "2025-03-10")
            // The start field's picker ends at the current end; the end field's begins at the start.
            compare(start.firstDate, "2025-03-01")
            compare(start.lastDate, "2025-03-10")
            compare(end.firstDate, "2025-03-01")
            compare(end.lastDate, "2025-03-10")
            mouseClick(findChild(dialog.footer, "dateRangeConfirm"))
            tryVerify(() => answer.given)
            compare(answer.value.start, "2025-03-01")
            compare(answer.value.end, "2025-03-10")
        }

        function test_wheelMovesToANewSelectedIndexAfterTheFrame() {
            const w = createTemporaryObject(wheel, scene, { texts: ["a", "b", "c", "d"], selectedIndex: 1 })
            compare(w.currentIndex, 1)
            let chosen = -1
            w.indexChosen.connect(i => { chosen = i })
            w.selectedIndex = 3
            tryCompare(w, "currentIndex", 3)
            compare(chosen, -1) // moving to the caller's index is not a choice of the user
            w.selectedIndex = 9 // outside the list: stays
            Settle.settle(w)
            compare(w.currentIndex, 3)
            w.currentIndex = 0
            compare(chosen, 0)
        }

        // The wheel's own row on screen: the text the user reads as chosen.
        function shownText(w) {
            return w.currentItem ? w.currentItem.text : ""
        }

        function test_timePickerShowsTheTimeItOpensAt() {
            failOnWarning(/Binding loop/)
            const picker = open(timePicker, { hour: 21, minute: 15 })
            const hours = findChild(picker.contentItem, "hourWheel")
            const minutes = findChild(picker.contentItem, "minuteWheel")
            tryCompare(hours, "currentIndex", 21)
            tryCompare(minutes, "currentIndex", 15)
            Settle.settle(picker) // at rest it still shows them
            compare(shownText(hours), "21")
            compare(shownText(minutes), "15")
            compare(picker.hour, 21)
            compare(picker.minute, 15)
            mouseClick(findChild(picker.footer, "timePickerConfirm"))
            tryVerify(() => answer.given)
            compare(answer.value, "21:15")
        }

        function test_wheelTurnsByTheMouseWheelAndByAClick() {
            const w = createTemporaryObject(wheel, scene, { texts: ["0", "1", "2", "3", "4", "5"], selectedIndex: 2 })
            let chosen = []
            w.indexChosen.connect(i => { chosen.push(i) })
            Settle.settle(w)
            // One notch down turns to the next row, two notches up two rows back; no row past the ends.
            mouseWheel(w, w.width / 2, w.height / 2, 0, -120)
            tryCompare(w, "currentIndex", 3)
            mouseWheel(w, w.width / 2, w.height / 2, 0, 240)
            tryCompare(w, "currentIndex", 1)
            mouseWheel(w, w.width / 2, w.height / 2, 0, 600)
            tryCompare(w, "currentIndex", 0)
            compare(chosen, [3, 1, 0])
            // A click on a row below the band takes that row.
            w.selectedIndex = 0
            const below = findChild(w, "wheelRow1")
            verify(below && below.visible)
            mouseClick(below)
            tryCompare(w, "currentIndex", 1)
            compare(chosen[chosen.length - 1], 1)
            compare(shownText(w), "1")
        }

        function test_detailsSectionCollapsesItsRows() {
            const section = createTemporaryObject(detailsSection, scene)
            section.rows.showSyncInfo({ enableSync: false }, [])
            compare(section.rows.count, 1)
            verify(!section.expanded)
            mouseClick(findChild(section, "detailsHeader"))
            verify(section.expanded)
        }

        function test_reorderableListAsksToMoveTheDraggedRow() {
            const list = createTemporaryObject(reorderable, scene)
            let moved = null
            list.moveRequested.connect((from, to) => { moved = [from, to] })
            tryVerify(() => findChild(list, "dragHandle0") !== null)
            const handle = findChild(list, "dragHandle0")
            mousePress(handle, handle.width / 2, handle.height / 2)
            for (let step = 1; step <= 10; ++step)
                mouseMove(handle, handle.width / 2, handle.height / 2 + step * 12)
            mouseRelease(handle, handle.width / 2, handle.height / 2 + 120)
            verify(moved !== null)
            compare(moved[0], 0)
            verify(moved[1] >= 2)
        }

        function test_slideRowShowsItsActions() {
            let deleted = false
            const row = createTemporaryObject(slideRow, scene, {
                trailingActions: [{ text: "Delete", color: "red", triggered: () => { deleted = true } }] })
            verify(row.swipe.right !== null)
            compare(row.swipe.left, null)
            row.swipe.open(SwipeDelegate.Right)
            tryCompare(row.swipe, "complete", true)
            tryVerify(() => findChild(row, "rowAction_Delete") !== null)
            mouseClick(findChild(row, "rowAction_Delete"))
            verify(deleted)
            tryCompare(row.swipe, "position", 0)
        }
    }
}
