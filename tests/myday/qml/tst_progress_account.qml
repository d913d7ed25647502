import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Progress
import Zelmarik.Test

// The page of one progress account ("/progress/<id>") on the shell's database, reached through the application's
// root and its router: the status card, the menu with the mode dialog and the direction switch, the "+", "-" and
// "Adjust Total Completed" sheets of each mode, Save, Copy at the limit, the balance transfer (its target dialog,
// the choice of amount, the confirmation and the page it leaves behind) and an unknown id. On a real window
// system (the Xvfb run) an account in time mode is saved into the build folder (progress_account_*.png).
Item {
    id: scene
    width: 520
    height: 820

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Component {
        id: rootComponent
        AppRoot {
            anchors.fill: parent
        }
    }

    TestCase {
        id: test
        name: "ProgressAccountPage"
        when: windowShown

        property var root: null

        function init() {
            Shell.setLocale("en")
            ProgressFixture.setIncludeDeleted(false)
            ProgressFixture.clear()
            root = createTemporaryObject(rootComponent, scene)
            verify(root)
        }

        function cleanup() {
            Shell.router.go("/")
            while (root && root.snackBars.showing)
                root.snackBars.dismiss()
            scene.width = 520
        }

        function current() {
            return root.routerView.currentItem
        }

        function shown(objectName) {
            tryVerify(() => current() && current().objectName === objectName, 10000, objectName)
            tryVerify(() => !root.routerView.busy)
            return current()
        }

        function openAccount(id) {
            Shell.router.go("/progress")
            shown("progressListPage")
            Shell.router.push("/progress/" + id)
            const page = shown("progressAccountPage")
            tryVerify(() => page.model.found)
            return page
        }

        function part(item, name) {
            // A part that a view or a loader makes at its next layout may not be there yet.
            let found = null
            tryVerify(() => (found = findChild(item, name)) !== null, 5000, name)
            return found
        }

        function popup(owner, name) {
            let found = null
            tryVerify(() => (found = findChild(owner, name)) !== null && found.opened, 10000, name)
            return found
        }

        // A button of the page, once it takes taps: while a sheet's answer is still on its way the page keeps its
        // buttons disabled, and a tap there would be lost.
        function tap(page, name) {
            const button = part(page, name)
            tryVerify(() => button.enabled, 10000, name + " enabled")
            mouseClick(button)
        }

        function chooseMenu(page, value) {
            tap(page, "menuButton")
            const menu = part(page, "frameMenu")
            tryVerify(() => menu.opened)
            let entry = null
            tryVerify(() => (entry = findChild(menu.contentItem, "frameMenu_" + value)) !== null)
            mouseClick(entry)
            tryVerify(() => !menu.visible)
        }

        function text(page, name) {
            return part(page, name).text
        }

        // ---- the status card and the menu ----

        function test_statusCardForEachDirection() {
            const behind = ProgressFixture.addAccount("Reading", "count", -3)
            let page = openAccount(behind)
            compare(text(page, "statusText"), "Behind")
            compare(part(page, "statusIcon").kind, "warning")
            compare(part(page, "statusText").color, Material.color(Material.Red))
            compare(text(page, "valueText"), "-3")
            compare(text(page, "totalText"), "Total Completed: 0")
            compare(text(page, "frameTitle"), "Progress")
            compare(part(page, "nameField").text, "Reading")

            const saved = ProgressFixture.addAccount("Screen time", "time", -90, true)
            page = openAccount(saved)
            compare(text(page, "statusText"), "Saved")
            compare(part(page, "statusIcon").kind, "check")
            compare(part(page, "statusText").color, Theme.primary)
            compare(text(page, "valueText"), "-1h30m")

            const over = ProgressFixture.addAccount("Budget", "customFloat", 2.5, true)
            page = openAccount(over)
            compare(text(page, "statusText"), "Over Budget")
            compare(part(page, "statusIcon").kind, "warning")
            compare(text(page, "valueText"), "2.5")

            Shell.setLocale("ja")
            tryCompare(part(page, "statusText"), "text", "超過")
            compare(text(page, "frameTitle"), "進捗")
            tryCompare(part(page, "totalText"), "text", "総完了量: 0.0")
        }

        function test_aTapOnACardOpensTheAccount() {
            ProgressFixture.addAccount("Reading", "count", 4)
            Shell.router.go("/progress")
            const list = shown("progressListPage")
            let card = null
            tryVerify(() => (card = findChild(list.accountList.list, "accountCard0")) !== null)
            mouseClick(part(card, "accountTile"))
            const page = shown("progressAccountPage")
            tryVerify(() => page.model.found)
            compare(part(page, "nameField").text, "Reading")
            compare(text(page, "valueText"), "4")
            // Back with nothing changed returns to the list.
            tap(page, "frameBack")
            shown("progressListPage")
        }

        function test_transferIsHiddenWhileTheNameIsEdited() {
            const id = ProgressFixture.addAccount("Reading", "count", 2)
            const page = openAccount(id)
            const transfer = part(page, "transferButton")
            verify(transfer.visible)
            part(page, "nameField").text = "Reading more"
            verify(!transfer.visible)
            compare(text(page, "frameTitle"), "Progress *")
            part(page, "nameField").text = "Reading"
            verify(transfer.visible)
        }

        function test_theModeDialogMarksTheCurrentMode() {
            const id = ProgressFixture.addAccount("Reading", "time", 30)
            const page = openAccount(id)
            chooseMenu(page, "switch_mode")
            let dialog = popup(page, "switchModeDialog")
            compare(dialog.title, "Switch Mode")
            verify(part(dialog.contentItem, "mode_time").selected)
            verify(!part(dialog.contentItem, "mode_count").selected)
            verify(part(part(dialog.contentItem, "mode_time"), "selectedTick").visible)
            mouseClick(part(dialog.contentItem, "mode_count"))
            tryVerify(() => !dialog.visible)
            tryCompare(page.model, "mode", "count")
            // The count balance as stored, nothing converted.
            compare(text(page, "valueText"), "0")
            compare(ProgressFixture.account(id).mode, "time")

            // A custom mode has neither marked.
            const custom = ProgressFixture.addAccount("Pages", "customInt", 4)
            const second = openAccount(custom)
            chooseMenu(second, "switch_mode")
            dialog = popup(second, "switchModeDialog")
            verify(!part(dialog.contentItem, "mode_time").selected)
            verify(!part(dialog.contentItem, "mode_count").selected)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
            compare(second.model.mode, "customInt")
        }

        function test_theDirectionSwitchFlipsTheStatusWordAtOnce() {
            const id = ProgressFixture.addAccount("Reading", "count", -3)
            const page = openAccount(id)
            compare(text(page, "statusText"), "Behind")
            chooseMenu(page, "switch_direction")
            compare(text(page, "statusText"), "Saved")
            compare(page.model.direction, "forward")
            compare(ProgressFixture.account(id).direction, "reverse")
            chooseMenu(page, "switch_direction")
            compare(text(page, "statusText"), "Behind")
        }

        // ---- the amount sheets ----

        function test_plusMinusAndTotalSheetsByMode_data() {
            return [
                { tag: "count", mode: "count", sheet: "intWheelSheet", plus: "2", minus: "1",
                  total: "intAmountSheet", label: "Count", totalText: "Total Completed: 12" },
                { tag: "customInt", mode: "customInt", sheet: "intWheelSheet", plus: "2", minus: "1",
                  total: "intAmountSheet", label: "Custom Int", totalText: "Total Completed: 12" },
                { tag: "time", mode: "time", sheet: "durationPickerSheet", plus: "15min", minus: "0s",
                  total: "durationFieldsSheet", totalText: "Total Completed: 2h30m" },
                { tag: "customFloat", mode: "customFloat", sheet: "decimalWheelSheet", plus: "2.0", minus: "1.0",
                  total: "floatAmountSheet", label: "Custom Float", totalText: "Total Completed: 2.5" },
            ]
        }

        function answerAmountSheet(page, data, name) {
            const sheet = popup(page, name)
            if (name === "intWheelSheet") {
                compare(sheet.value, 1)
                sheet.value = 2
            } else if (name === "decimalWheelSheet") {
                compare([sheet.whole, sheet.tenths], [1, 0])
                sheet.whole = 2
            } else if (name === "durationPickerSheet") {
                compare(sheet.durationState.chosenSeconds, 0)
                mouseClick(part(sheet.contentItem, "minutesChip15"))
            }
            mouseClick(part(sheet.contentItem, "sheetConfirm"))
            tryVerify(() => !sheet.visible)
        }

        function test_plusMinusAndTotalSheetsByMode(data) {
            const id = ProgressFixture.addAccount("Account", data.mode, 0)
            const page = openAccount(id)
            tap(page, "plusButton")
            answerAmountSheet(page, data, data.sheet)
            tryCompare(part(page, "valueText"), "text", data.plus)

            // Cancel changes nothing.
            tap(page, "minusButton")
            let sheet = popup(page, data.sheet)
            mouseClick(part(sheet.contentItem, "sheetCancel"))
            tryVerify(() => !sheet.visible)
            compare(text(page, "valueText"), data.plus)

            // "-" on the same sheet, by the amount chosen there (1 on the wheels, 15 min in time mode).
            tap(page, "minusButton")
            if (data.mode === "time") {
                answerAmountSheet(page, data, data.sheet)
            } else {
                sheet = popup(page, data.sheet)
                mouseClick(part(sheet.contentItem, "sheetConfirm"))
                tryVerify(() => !sheet.visible)
            }
            tryCompare(part(page, "valueText"), "text", data.minus)

            chooseMenu(page, "adjust_sum")
            sheet = popup(page, data.total)
            compare(sheet.title, "Adjust Total Completed")
            // The picker sheet's frame: 320 over a margin of 20, a hairline under the header, on the window's foot.
            compare(sheet.height, 340)
            compare(sheet.bottomPadding, 20)
            compare(part(sheet.contentItem, "sheetSeparator").height, 0.5)
            tryCompare(sheet, "y", sheet.parent.height - sheet.height)
            if (data.mode === "time") {
                compare([sheet.hoursField.text, sheet.minutesField.text, sheet.secondsField.text], ["0", "0", "0"])
                compare(part(sheet.hoursField, "fieldLabel").text, "Hour")
                sheet.hoursField.text = "1"
                sheet.minutesField.text = "90"
                sheet.secondsField.text = "abc"
            } else {
                compare(sheet.label, data.label)
                compare(sheet.field.text, data.mode === "customFloat" ? "0.0" : "0")
                sheet.field.text = data.mode === "customFloat" ? "2,5" : "12"
            }
            mouseClick(part(sheet.contentItem, "sheetConfirm"))
            tryVerify(() => !sheet.visible)
            tryCompare(part(page, "totalText"), "text", data.totalText)
            // Nothing is stored before Save.
            compare(ProgressFixture.logs(id), [])
        }

        function test_aTotalTooLargeToHoldIsRefusedInTheSheet_data() {
            return [
                { tag: "time", mode: "time", sheet: "durationFieldsSheet", tooMuch: "10000000000000",
                  message: "This duration is too long", totalText: "Total Completed: 2h30m" },
                { tag: "count", mode: "count", sheet: "intAmountSheet", tooMuch: "9223372036854775807",
                  message: "This number is too large", totalText: "Total Completed: 12" },
            ]
        }

        function test_aTotalTooLargeToHoldIsRefusedInTheSheet(data) {
            const id = ProgressFixture.addAccount("Account", data.mode, 0)
            const page = openAccount(id)
            const before = text(page, "totalText")
            chooseMenu(page, "adjust_sum")
            const sheet = popup(page, data.sheet)
            const field = data.mode === "time" ? sheet.hoursField : sheet.field
            field.text = data.tooMuch
            mouseClick(part(sheet.contentItem, "sheetConfirm"))
            // The sheet says why and stays; the draft keeps its total.
            compare(part(sheet.contentItem, "sheetHeaderText").text, data.message)
            verify(sheet.opened)
            compare(text(page, "totalText"), before)
            // A new text takes the message away, and a total that fits is taken.
            if (data.mode === "time") {
                sheet.hoursField.text = "1"
                sheet.minutesField.text = "90"
            } else {
                field.text = "12"
            }
            compare(part(sheet.contentItem, "sheetHeaderText").text, "Adjust Total Completed")
            mouseClick(part(sheet.contentItem, "sheetConfirm"))
            tryVerify(() => !sheet.visible)
            tryCompare(part(page, "totalText"), "text", data.totalText)
        }

        function test_plusOnceAndSave() {
            const id = ProgressFixture.addAccount("Push-ups", "count", 0)
            const page = openAccount(id)
            tap(page, "plusButton")
            const sheet = popup(page, "intWheelSheet")
            mouseClick(part(sheet.contentItem, "sheetConfirm"))
            tryVerify(() => !sheet.visible)
            tryCompare(part(page, "valueText"), "text", "1")
            tap(page, "saveButton")
            shown("progressListPage")
            compare(ProgressFixture.logs(id), ["manualAdjust 1 0"])
            compare(ProgressFixture.account(id).timesSum, 1)
        }

        // "-" on an account at zero takes it below zero, and Save stores that change as a log.
        function test_minusAtZeroAndSave() {
            const id = ProgressFixture.addAccount("Push-ups", "count", 0)
            const page = openAccount(id)
            tap(page, "minusButton")
            const sheet = popup(page, "intWheelSheet")
            mouseClick(part(sheet.contentItem, "sheetConfirm"))
            tryVerify(() => !sheet.visible)
            tryCompare(part(page, "valueText"), "text", "-1")
            tap(page, "saveButton")
            shown("progressListPage")
            tryVerify(() => ProgressFixture.logs(id).length === 1)
            compare(ProgressFixture.logs(id), ["manualAdjust -1 0"])
            compare(ProgressFixture.account(id).times, -1)
        }

        function test_recentChangesShowTodayAndTheLatestLogs() {
            const id = ProgressFixture.addAccount("Push-ups", "count", 0)
            let page = openAccount(id)
            // Without a log the section shows the plain zero and the balance as today's initial value.
            const section = part(page, "recentChangesSection")
            tryVerify(() => section.visible)
            compare(part(section, "todayChangeText").text, "0")
            compare(part(section, "todayInitialText").text, "0")
            verify(part(section, "recentBalanceChart").visible)
            tap(page, "plusButton")
            const sheet = popup(page, "intWheelSheet")
            mouseClick(part(sheet.contentItem, "sheetConfirm"))
            tryVerify(() => !sheet.visible)
            // The sheet's answer reaches the draft through the screen port a moment after the sheet has gone.
            tryCompare(part(page, "valueText"), "text", "1")
            tap(page, "saveButton")
            shown("progressListPage")
            tryVerify(() => ProgressFixture.logs(id).length === 1)
            // Loaded anew with the page: today's change is the saved one.
            page = openAccount(id)
            const fresh = part(page, "recentChangesSection")
            tryVerify(() => fresh.visible)
            compare(part(fresh, "todayChangeText").text, "+1")
            compare(part(fresh, "todayInitialText").text, "0")
            verify(!fresh.data_.changeNegative)
            compare(fresh.data_.logs.length, 1)
        }

        // Scrolled to its end, the page shows all of its column above the row of record actions: the balance chart,
        // the logs (wrapping in a narrow window) and "More". In a wide window the column stands in the middle.
        function test_theColumnEndsAboveTheBottomRowAndCentres_data() {
            return [{ tag: "narrow", width: 340 }, { tag: "wide", width: 1200 }]
        }

        function test_theColumnEndsAboveTheBottomRowAndCentres(data) {
            scene.width = data.width
            const id = ProgressFixture.addAccount("Deep work with a long name", "time", 150)
            for (let i = 0; i < 5; ++i)
                ProgressFixture.addLog(id, "manualAdjust", 10)
            const page = openAccount(id)
            const flick = part(page, "accountFlick")
            const chart = part(page, "recentBalanceChart")
            const more = part(page, "progressMoreSection")
            tryVerify(() => chart.visible && chart.height > 0)
            tryVerify(() => flick.contentHeight > flick.height)
            flick.contentY = flick.contentHeight - flick.height
            const bottomRow = part(page, "recordActions")
            const limit = Math.min(flick.mapToItem(page, 0, flick.height).y, bottomRow.mapToItem(page, 0, 0).y)
            tryVerify(() => more.mapToItem(page, 0, more.height).y <= limit + 0.5, 5000,
                      "More ends at " + more.mapToItem(page, 0, more.height).y + ", the room at " + limit)
            verify(chart.mapToItem(page, 0, chart.height).y <= limit + 0.5)
            const column = more.parent
            if (data.width > 720 + 32) {
                compare(column.width, 720)
                fuzzyCompare(column.x, (flick.width - 720) / 2, 1)
            } else {
                compare(column.x, 16)
            }
        }

        // ---- copy at the limit, an unknown id ----

        function test_copyAtTheLimitShowsTheRefusalAndStays() {
            const id = ProgressFixture.addAccount("First", "count")
            for (let i = 1; i < 10; ++i)
                ProgressFixture.addAccount("Account " + i, "count")
            const page = openAccount(id)
            tap(page, "copyButton")
            const dialog = popup(page, "confirmDialog")
            compare(dialog.title, "Copy")
            mouseClick(part(dialog.footer, "confirmDialogConfirm"))
            tryCompare(root.snackBars, "currentText", "ProgressLimitExceededException: exceeded limit")
            compare(current(), page)
            compare(part(page, "problemsPanel").visible, false)
            compare(ProgressFixture.stored().length, 10)
        }

        function test_restoreAtTheLimitShowsTheRefusalAndStays() {
            const trashed = ProgressFixture.addAccount("In the trash", "count", 0, false, true)
            for (let i = 0; i < 10; ++i)
                ProgressFixture.addAccount("Account " + i, "count")
            const page = openAccount(trashed)
            verify(!part(page, "copyButton").visible)
            tap(page, "restoreButton")
            const dialog = popup(page, "confirmDialog")
            mouseClick(part(dialog.footer, "confirmDialogConfirm"))
            tryCompare(root.snackBars, "currentText", "ProgressLimitExceededException: exceeded limit")
            compare(current(), page)
            verify(!part(page, "problemsPanel").visible)
            verify(ProgressFixture.account(trashed).deleted)

            // With room again, Restore brings it back and closes the page.
            ProgressFixture.clear()
            const again = ProgressFixture.addAccount("In the trash", "count", 0, false, true)
            const second = openAccount(again)
            mouseClick(part(second, "restoreButton"))
            mouseClick(part(popup(second, "confirmDialog").footer, "confirmDialogConfirm"))
            shown("progressListPage")
            verify(!ProgressFixture.account(again).deleted)
        }

        function test_anUnknownIdShowsProgressDebtNotFound() {
            Shell.router.go("/progress/" + ProgressFixture.unknownId())
            tryVerify(() => current() && current().objectName !== "progressAccountPage" && findChild(current(), "notFoundText"))
            compare(current().title, "Progress Debt Not Found")
            compare(findChild(current(), "notFoundText").text, "Progress debt not found")
            Shell.router.go("/progress/not*an*id")
            tryCompare(current(), "title", "Progress Debt Not Found")
        }

        // ---- the balance transfer ----

        function test_theTargetDialogSaysWhenNoAccountQualifies() {
            const id = ProgressFixture.addAccount("Alone", "count", 5)
            ProgressFixture.addAccount("Other mode", "time", 5)
            const page = openAccount(id)
            tap(page, "transferButton")
            const dialog = popup(page, "transferTargetDialog")
            compare(dialog.title, "Transfer to Account")
            compare(part(dialog.contentItem, "selectEmpty").text, "No progress account available to transfer to")
            verify(part(dialog.contentItem, "selectEmpty").visible)
            mouseClick(part(dialog.footer, "selectCancel"))
            tryVerify(() => !dialog.visible)
            compare(ProgressFixture.logs(id), [])
        }

        function test_theTransferReplacesThePage() {
            const source = ProgressFixture.addAccount("Source", "count", 5)
            const target = ProgressFixture.addAccount("Target", "count", 1, true)
            ProgressFixture.addAccount("Elsewhere", "time", 1)
            const page = openAccount(source)
            const depth = Shell.router.depth
            tap(page, "transferButton")
            const targets = popup(page, "transferTargetDialog")
            compare(targets.items.length, 1)
            compare(targets.items[0].name, "Target")
            mouseClick(part(targets.contentItem, "selectItem0"))
            tryVerify(() => !targets.visible)

            const kind = popup(page, "transferKindDialog")
            compare(part(kind.contentItem, "transferAll").text !== undefined, true)
            mouseClick(part(kind.contentItem, "transferAll"))
            tryVerify(() => !kind.visible)

            const confirm = popup(page, "transferConfirmDialog")
            compare(confirm.title, "Balance Transfer")
            compare(part(part(confirm.contentItem, "sourceRow"), "balanceBefore").text, "5")
            compare(part(part(confirm.contentItem, "sourceRow"), "balanceAfter").text, "0")
            compare(part(part(confirm.contentItem, "targetRow"), "balanceAfter").text, "-4")
            compare(part(confirm.contentItem, "amountText").text, "5")
            mouseClick(part(confirm.footer, "transferConfirm"))

            // The page of the stored state takes the old one's place.
            tryVerify(() => current() && current() !== page && current().objectName === "progressAccountPage")
            const fresh = shown("progressAccountPage")
            tryVerify(() => fresh.model.found)
            compare(Shell.router.depth, depth)
            compare(text(fresh, "valueText"), "0")
            compare(ProgressFixture.account(source).times, 0)
            compare(ProgressFixture.account(target).times, -4)
            compare(ProgressFixture.account(source).timesSum, 0)
            compare(ProgressFixture.logs(source)[0], "transfer -5 0")

            // Back leads to the list, not to the stale page.
            Shell.router.pop()
            shown("progressListPage")
        }

        function test_aZeroAmountIsRefused() {
            const source = ProgressFixture.addAccount("Source", "customFloat", 3, true)
            ProgressFixture.addAccount("Target", "customFloat", 0)
            const page = openAccount(source)
            tap(page, "transferButton")
            const targets = popup(page, "transferTargetDialog")
            mouseClick(part(targets.contentItem, "selectItem0"))
            tryVerify(() => !targets.visible)
            // A forward source above zero offers no "Transfer All": straight to the amount.
            const sheet = popup(page, "decimalWheelSheet")
            sheet.whole = 0
            mouseClick(part(sheet.contentItem, "sheetConfirm"))
            tryCompare(root.snackBars, "currentText", "Transfer amount cannot be zero")
            compare(ProgressFixture.logs(source), [])
            compare(current(), page)
        }

        // The wheels turn by the mouse wheel, a notch a row, and the sheets answer what they show.
        function test_wheelSheets() {
            let answers = []
            const ints = Popups.open(scene, "IntWheelSheet.qml", {})
            let sheet = null
            tryVerify(() => (sheet = findChild(scene, "intWheelSheet")) !== null && sheet.opened)
            const wheel = part(sheet.contentItem, "intWheel")
            mouseWheel(wheel, wheel.width / 2, wheel.height / 2, 0, -240)
            tryCompare(sheet, "value", 3)
            ints.then(value => answers.push(value))
            mouseClick(part(sheet.contentItem, "sheetConfirm"))
            tryCompare(answers, "length", 1)
            compare(answers[0], 3)

            const decimals = Popups.open(scene, "DecimalWheelSheet.qml", {})
            tryVerify(() => (sheet = findChild(scene, "decimalWheelSheet")) !== null && sheet.opened)
            const tenths = part(sheet.contentItem, "tenthsWheel")
            mouseWheel(tenths, tenths.width / 2, tenths.height / 2, 0, -120)
            tryCompare(sheet, "tenths", 1)
            decimals.then(value => answers.push(value))
            mouseClick(part(sheet.contentItem, "sheetConfirm"))
            tryCompare(answers, "length", 2)
            compare(answers[1], 1.1)

            // Escape answers nothing.
            const dismissed = Popups.open(scene, "IntWheelSheet.qml", {})
            tryVerify(() => (sheet = findChild(scene, "intWheelSheet")) !== null && sheet.opened)
            dismissed.then(value => answers.push(value))
            keyClick(Qt.Key_Escape)
            tryCompare(answers, "length", 3)
            compare(answers[2], undefined)
        }

        // Every wheel picker also takes the keyboard: its first wheel has the focus, typed digits go to that number,
        // Up and Down turn a row, Left and Right go from wheel to wheel, Enter confirms and Escape cancels.
        function test_wheelPickersTakeTheKeyboard_data() {
            return [
                { tag: "number", file: "IntWheelSheet.qml", name: "intWheelSheet", first: "intWheel",
                  keys: [Qt.Key_2, Qt.Key_0], answer: 20 },
                { tag: "number, a digit making no row starts anew", file: "IntWheelSheet.qml", name: "intWheelSheet",
                  first: "intWheel", keys: [Qt.Key_3, Qt.Key_9, Qt.Key_7, Qt.Key_Up, Qt.Key_Up], answer: 5 },
                { tag: "amount", file: "DecimalWheelSheet.qml", name: "decimalWheelSheet", first: "wholeWheel",
                  keys: [Qt.Key_4, Qt.Key_2, Qt.Key_Right, Qt.Key_Down, Qt.Key_Down, Qt.Key_Down], answer: 42.3 },
                { tag: "amount, the last row", file: "DecimalWheelSheet.qml", name: "decimalWheelSheet",
                  first: "wholeWheel", keys: [Qt.Key_End], answer: 100 },
                { tag: "duration", file: "DurationPickerSheet.qml", name: "durationPickerSheet", first: "hoursWheel",
                  keys: [Qt.Key_1, Qt.Key_Right, Qt.Key_4, Qt.Key_5, Qt.Key_Right, Qt.Key_3, Qt.Key_Left,
                         Qt.Key_Down], answer: 3600 + 46 * 60 + 3 },
                { tag: "time", file: "TimePickerDialog.qml", name: "timePicker", first: "hourWheel",
                  properties: { objectName: "timePicker", hour: 21, minute: 51 },
                  keys: [Qt.Key_0, Qt.Key_7, Qt.Key_Right, Qt.Key_0, Qt.Key_0], answer: "07:00" },
                { tag: "time, Escape", file: "TimePickerDialog.qml", name: "timePicker", first: "hourWheel",
                  properties: { objectName: "timePicker", hour: 9, minute: 5 },
                  keys: [Qt.Key_1, Qt.Key_Escape], answer: undefined },
            ]
        }

        function test_wheelPickersTakeTheKeyboard(data) {
            const answers = []
            Popups.open(scene, data.file, data.properties || {}).then(value => answers.push(value))
            let sheet = null
            tryVerify(() => (sheet = findChild(scene, data.name)) !== null && sheet.opened)
            const first = part(sheet.contentItem, data.first)
            tryVerify(() => first.activeFocus)
            for (const key of data.keys)
                keyClick(key)
            if (data.answer !== undefined) {
                verify(sheet.opened)
                keyClick(Qt.Key_Return)
            }
            tryCompare(answers, "length", 1)
            compare(answers[0], data.answer)
        }

        // ---- the screenshots ----

        function test_shots() {
            const folder = Fixture.screenshotFolder()
            const id = ProgressFixture.addAccount("Deep work", "time", 150)
            ProgressFixture.addAccount("Reading", "time", -20)
            const page = openAccount(id)
            Settle.settle(page)
            if (folder === "")
                return
            Settle.settle(scene)
            grabImage(scene.Window.window.contentItem).save(folder + "/progress_account.png")
            part(page, "descField").text = "Two hours of focused work every weekday."
            Shell.setThemeMode(2)
            Settle.settle(page)
            grabImage(scene.Window.window.contentItem).save(folder + "/progress_account_dark.png")
            chooseMenu(page, "adjust_sum")
            let total = popup(page, "durationFieldsSheet")
            Settle.settle(scene)
            grabImage(scene.Window.window.contentItem).save(folder + "/progress_account_total_dark.png")
            // A total too long to hold: the sheet says so, in both themes.
            total.hoursField.text = "10000000000000"
            mouseClick(part(total.contentItem, "sheetConfirm"))
            Settle.settle(scene)
            grabImage(scene.Window.window.contentItem).save(folder + "/progress_account_total_refused_dark.png")
            Shell.setThemeMode(1)
            Settle.settle(scene)
            grabImage(scene.Window.window.contentItem).save(folder + "/progress_account_total_refused.png")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !total.visible)

            Shell.setLocale("ja")
            scene.width = 340
            Settle.settle(page)
            grabImage(scene.Window.window.contentItem).save(folder + "/progress_account_narrow_ja.png")
            Shell.setLocale("es")
            part(page, "descField").text = ""
            tap(page, "cancelButton")
            shown("progressListPage")
            const again = openAccount(id)
            mouseClick(part(again, "transferButton"))
            const targets = popup(again, "transferTargetDialog")
            mouseClick(part(targets.contentItem, "selectItem0"))
            const kind = popup(again, "transferKindDialog")
            mouseClick(part(kind.contentItem, "specifyManually"))
            const sheet = popup(again, "durationPickerSheet")
            mouseClick(part(sheet.contentItem, "minutesChip30"))
            mouseClick(part(sheet.contentItem, "sheetConfirm"))
            popup(again, "transferConfirmDialog")
            Settle.settle(scene)
            grabImage(scene.Window.window.contentItem).save(folder + "/progress_transfer_narrow_es.png")
            keyClick(Qt.Key_Escape)
        }
    }
}
