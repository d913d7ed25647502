import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.Controls
import Zelmarik.Test

// The shared form rows: what they show and when they react.
Item {
    id: scene
    width: 600
    height: 700

    Component { id: selectionTile; SelectionTile { width: 400; label: "Category"; noneText: "No category" } }
    Component { id: reasonButton; ReasonButton {} }
    Component { id: dateTile; DateTile { width: 400 } }
    Component { id: fromDayField; FromDayField { width: 400 } }
    Component { id: problemsBox; ProblemsBox { width: 400; title: "This task will not remind you because:" } }
    Component { id: userAvatar; UserAvatar {} }
    Component { id: durationTile; DurationTile { width: 400 } }
    Component { id: addSheetHeader; AddSheetHeader { width: 400; title: "New Task" } }
    Component { id: followedField; FollowedTextField { width: 300 } }
    Component { id: reminderSwitch; ReminderSwitch { width: 300 } }
    Component { id: syncSwitch; SyncSwitch { width: 300 } }
    Component {
        id: selectionWithIcon
        SelectionTile { width: 300; label: "Category"; iconSource: "qrc:/Zelmarik/Controls/icons/folder.svg" }
    }

    TestCase {
        name: "FormTiles"
        when: windowShown

        function openDialogs() {
            const found = []
            for (let i = 0; i < Overlay.overlay.children.length; ++i) {
                const child = Overlay.overlay.children[i]
                if (child.visible && child.objectName !== "")
                    found.push(child.objectName)
            }
            return found
        }

        // Where a row's title text starts, in the row's own coordinates (a switch row's text lies in its label).
        function titleX(row) {
            const label = findChild(row, "tileLabel") || findChild(row.contentItem, "label")
            verify(label, String(row))
            return label.mapToItem(row, 0, 0).x
        }

        // The rows of a form at several widths: every title starts at the text column (the padding, the icon and
        // the spacing), the value under it; a clearing cross and a switch end at the row's end.
        function test_tileGeometry_data() {
            return [{ tag: "narrow", width: 320 }, { tag: "wide", width: 700 }]
        }

        function test_tileGeometry(data) {
            const rows = [
                createTemporaryObject(dateTile, scene, { date: "2025-05-03", editable: true, clearable: true }),
                createTemporaryObject(durationTile, scene, { seconds: 1800 }),
                createTemporaryObject(selectionWithIcon, scene, { value: "Work", options: ["Work"] }),
                createTemporaryObject(reminderSwitch, scene, { value: true }),
                createTemporaryObject(syncSwitch, scene, { value: false }),
            ]
            for (const row of rows)
                row.width = data.width
            Settle.settle(rows[0])
            const column = rows[0].leftPadding + 24 + 16
            for (const row of rows)
                compare(titleX(row), column, String(row))
            for (const [row, name] of [[rows[0], "dateTileValue"], [rows[1], "durationTileValue"]])
                compare(findChild(row, name).mapToItem(row, 0, 0).x, column, name)
            const clear = findChild(rows[0], "dateTileClear")
            compare(clear.mapToItem(rows[0], clear.width, 0).x, rows[0].width - rows[0].rightPadding)
            for (const row of [rows[3], rows[4]])
                compare(row.indicator.x + row.indicator.width, row.width - row.rightPadding, String(row))
        }

        function test_selectionTileShowsNoneTextAndOpensTheDialog() {
            const tile = createTemporaryObject(selectionTile, scene, { options: ["Work", "Home"] })
            compare(findChild(tile, "selectionTileValue").text, "No category")
            let chosen = "nothing"
            tile.chosen.connect(item => { chosen = item })
            mouseClick(tile)
            let item = null
            tryVerify(() => {
                item = findChild(Overlay.overlay, "selectItem1")
                return item !== null && item.visible
            })
            mouseClick(item)
            compare(chosen, "Home")
            // The tile shows what its owner gives it, not the choice.
            compare(findChild(tile, "selectionTileValue").text, "No category")
        }

        function test_readOnlySelectionTileShowsTheValueAndIgnoresTaps() {
            const tile = createTemporaryObject(selectionTile, scene, { options: ["Work"], value: "Work",
                                                                       readOnly: true })
            compare(findChild(tile, "selectionTileValue").text, "Work")
            mouseClick(tile)
            Settle.settle(tile)
            compare(findChild(Overlay.overlay, "selectItem0"), null)
        }

        function test_reasonButton_data() {
            return [
                { tag: "plan without reason", reason: "", isPlan: true, editable: false, text: "Planned",
                  enabled: true, next: "proposed" },
                { tag: "task without reason", reason: "", isPlan: false, editable: true, text: "Proposed",
                  enabled: true, next: "planned" },
                { tag: "fixed task", reason: "planned", isPlan: false, editable: false, text: "Planned",
                  enabled: false, next: "" },
            ]
        }

        function test_reasonButton(data) {
            const button = createTemporaryObject(reasonButton, scene, { reason: data.reason, isPlan: data.isPlan,
                                                                        editable: data.editable })
            compare(button.text, data.text)
            compare(button.enabled, data.enabled)
            let told = ""
            button.changed.connect(reason => { told = reason })
            mouseClick(button)
            compare(told, data.next)
        }

        function test_dateTileWithoutHandlerOnlyShows() {
            const tile = createTemporaryObject(dateTile, scene, { date: "", clearable: true })
            compare(findChild(tile, "dateTileValue").text, "Select Date")
            tile.date = "2025-05-03"
            compare(findChild(tile, "dateTileValue").text, "2025-05-03")
            verify(!findChild(tile, "dateTileClear").visible)
            mouseClick(tile)
            Settle.settle(tile)
            compare(findChild(Overlay.overlay, "datePickerConfirm"), null)
        }

        function test_dateTileClearsItsDate() {
            const tile = createTemporaryObject(dateTile, scene, { date: "2025-05-03", clearable: true,
                                                                  editable: true })
            let told = "nothing"
            tile.picked.connect(date => { told = date })
            const clear = findChild(tile, "dateTileClear")
            verify(clear.visible)
            mouseClick(clear)
            compare(told, "")
        }

        function test_fromDayFieldTexts_data() {
            return [
                { tag: "year on 1 January", date: "2025-01-01", unit: "year", text: "2025" },
                { tag: "year otherwise", date: "2025-02-01", unit: "year", text: "2025-02-01" },
                { tag: "month on the first", date: "2025-02-01", unit: "month", text: "2025-02" },
                { tag: "week", date: "2025-02-01", unit: "week", text: "2025-02-01" },
                { tag: "none", date: "", unit: "day", text: "Unspecified" },
            ]
        }

        function test_fromDayFieldTexts(data) {
            const field = createTemporaryObject(fromDayField, scene, { date: data.date, unit: data.unit })
            compare(findChild(field, "fromDayText").text, data.text)
            compare(findChild(field, "fromDayClear").visible, data.date !== "")
        }

        function test_problemsBoxWithoutReasonsTakesNoSpace() {
            const box = createTemporaryObject(problemsBox, scene, { reasons: [] })
            verify(!box.visible)
            box.reasons = ["Reminder is off"]
            verify(box.visible)
            tryVerify(() => box.implicitHeight > 0)
        }

        function test_userAvatar() {
            const avatar = createTemporaryObject(userAvatar, scene, { name: "" })
            verify(findChild(avatar, "avatarIcon").visible)
            verify(!findChild(avatar, "avatarLetter").visible)
            avatar.name = "maria"
            compare(findChild(avatar, "avatarLetter").text, "M")
            verify(!findChild(avatar, "avatarIcon").visible)
        }

        function test_durationTileShowsTheCompactDuration() {
            const tile = createTemporaryObject(durationTile, scene, { seconds: 5400 })
            compare(findChild(tile, "durationTileValue").text, "1h30m")
            mouseClick(tile)
            Settle.settle(tile)
            compare(findChild(Overlay.overlay, "sheetConfirm"), null)
        }

        function test_addSheetHeaderOptions() {
            const header = createTemporaryObject(addSheetHeader, scene)
            verify(findChild(header, "sheetHeaderTitle").visible)
            verify(!findChild(header, "sheetHeaderMenuButton").visible)
            let added = false
            header.add.connect(() => { added = true })
            mouseClick(findChild(header, "sheetHeaderAdd"))
            verify(added)

            header.options = ["Read", "Run"]
            const button = findChild(header, "sheetHeaderMenuButton")
            verify(button.visible)
            let selected = -1
            header.optionSelected.connect(index => { selected = index })
            mouseClick(button)
            let option = null
            tryVerify(() => {
                option = findChild(Overlay.overlay, "sheetHeaderOption1")
                return option !== null && option.visible
            })
            tryVerify(() => findChild(header, "sheetHeaderMenu").opened)
            compare(option.height, 48)
            mouseClick(option)
            compare(selected, 1)
        }

        function test_followedFieldTakesOutsideValuesOnly() {
            const field = createTemporaryObject(followedField, scene, { value: "a.png" })
            compare(field.text, "a.png")
            field.forceActiveFocus()
            field.selectAll()
            field.value = "a.png"
            compare(field.selectedText, "a.png") // unchanged value: the selection stays
            field.value = "b.png"
            compare(field.text, "b.png")
            compare(field.selectedText, "")
        }

        function test_reminderSwitchReportsAndFollowsItsValue() {
            const row = createTemporaryObject(reminderSwitch, scene, { value: false })
            let told = null
            row.flipped.connect(value => { told = value })
            mouseClick(row)
            compare(told, true)
            compare(row.checked, false) // the owner decides
            row.value = true
            compare(row.checked, true)
        }
    }
}
