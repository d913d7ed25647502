import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Progress
import Zelmarik.Test

// The "Progress Tracking" page on the shell's database with a recording screen port: the add sheet (a blank name, Time
// first, sync off, the limit of ten), the cards, a drag that stores the order and a tap that opens an account; the
// log rows; the charts; the small shared components. On a real window system (the Xvfb run) the page with three
// accounts and the two charts side by side are saved into the build folder (progress_*.png).
Item {
    id: scene
    width: 760
    height: 760

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    RecordingScreenPort {
        id: recorder
    }

    Component {
        id: narrowComponent
        Rectangle {
            width: 340
            height: 520
            color: Theme.background
            ProgressListPage {
                anchors.fill: parent
            }
        }
    }

    Component {
        id: sheetComponent
        AddItemDialog {}
    }

    Component {
        id: pageComponent
        ProgressListPage {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "ProgressListPage"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            ProgressFixture.setIncludeDeleted(false)
            ProgressFixture.clear()
            recorder.reset()
        }

        function cleanup() {
            ProgressFixture.setIncludeDeleted(false)
        }

        function makePage(count) {
            const page = createTemporaryObject(pageComponent, scene)
            verify(page)
            page.accounts.port = recorder
            tryCompare(page.accounts, "loaded", true)
            tryCompare(page.accounts, "headerText", count + " Progress Account")
            return page
        }

        function card(page, index) {
            let found = null
            tryVerify(() => (found = findChild(page.accountList.list, "accountCard" + index)) !== null)
            return found
        }

        function openSheet(page) {
            mouseClick(findChild(page, "addButton"))
            let sheet = null
            tryVerify(() => (sheet = findChild(page, "addProgressSheet")) !== null && sheet.opened)
            return sheet
        }

        function tapAdd(sheet) {
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
        }

        function test_addThroughTheSheet() {
            const page = makePage(0)
            let sheet = openSheet(page)
            compare(sheet.mode, "time")
            compare(sheet.enableSync, true)

            // A name of blanks adds nothing and keeps the sheet.
            sheet.nameField.text = "   "
            tapAdd(sheet)
            Settle.settle(scene)
            verify(sheet.opened)
            compare(ProgressFixture.stored(), [])

            // Time as chosen, sync switched off.
            sheet.nameField.text = "  Reading  "
            mouseClick(findChild(sheet.contentItem, "progressSyncSwitch"))
            compare(sheet.enableSync, false)
            tapAdd(sheet)
            tryVerify(() => findChild(page, "addProgressSheet") === null)
            compare(ProgressFixture.stored(), ["Reading:time:nosync"])
            tryCompare(page.accounts, "headerText", "1 Progress Account")

            // Count chosen, sync on.
            sheet = openSheet(page)
            sheet.nameField.text = "Push-ups"
            mouseClick(findChild(sheet.contentItem, "mode_count"))
            compare(sheet.mode, "count")
            tapAdd(sheet)
            tryVerify(() => findChild(page, "addProgressSheet") === null)
            compare(ProgressFixture.stored(), ["Reading:time:nosync", "Push-ups:count"])
            compare(recorder.messages, [])
        }

        function test_sheetWaitsForItsSubmitAndEscapeLeavesIt() {
            let calls = []
            let sheet = null
            const submit = function (name, mode, enableSync) {
                const add = findChild(sheet.contentItem, "sheetHeaderAdd")
                calls.push([name, mode, enableSync, add.enabled])
                // A second tap while the first is being stored adds nothing.
                sheet.add()
                return true
            }
            sheet = createTemporaryObject(sheetComponent, scene, { submit: submit })
            sheet.open()
            tryVerify(() => sheet.opened)
            sheet.nameField.text = "Reading"
            tapAdd(sheet)
            compare(calls, [["Reading", "time", true, false]])
            tryVerify(() => !sheet.visible)

            // Escape closes the sheet without an answer; nothing is submitted.
            calls = []
            let answers = []
            sheet.done.connect(value => answers.push(value))
            sheet.open()
            tryVerify(() => sheet.opened)
            sheet.nameField.text = "Ignored"
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible)
            compare(calls, [])
            compare(answers, [undefined])
        }

        function test_theEleventhAccountIsRefused() {
            ProgressFixture.addAccount("In the trash", "count", 0, false, true)
            for (let i = 0; i < 10; ++i)
                ProgressFixture.addAccount("Account " + i, "count")
            const page = makePage(10)
            const sheet = openSheet(page)
            sheet.nameField.text = "Eleventh"
            tapAdd(sheet)
            tryVerify(() => findChild(page, "addProgressSheet") === null)
            compare(recorder.messages, ["ProgressLimitExceededException: exceeded limit"])
            compare(ProgressFixture.stored().length, 11)
            verify(ProgressFixture.stored().indexOf("Eleventh:time") < 0)
        }

        function test_cards() {
            ProgressFixture.addAccount("Reading", "count", -3)
            ProgressFixture.addAccount("Screen time", "time", -90, true)
            ProgressFixture.addAccount("Distance", "customFloat", 0, true)
            ProgressFixture.addAccount("Old", "customInt", 0, false, true)
            const page = makePage(3)

            const behind = card(page, 0)
            compare(findChild(behind, "accountName").text, "Reading")
            compare(findChild(behind, "statusIcon").kind, "warning")
            compare(findChild(behind, "accountSubtitle").text, "Behind 3")
            compare(findChild(behind, "accountValue").text, "-3")
            compare(findChild(behind, "accountValue").color, Material.color(Material.Red))

            const saved = card(page, 1)
            compare(findChild(saved, "statusIcon").kind, "check")
            compare(findChild(saved, "accountSubtitle").text, "Saved 1h30m")
            compare(findChild(saved, "accountValue").text, "-1h30m")
            compare(findChild(saved, "accountValue").color, Theme.primary)

            const over = card(page, 2)
            compare(findChild(over, "accountSubtitle").text, "Over Budget 0.0")
            compare(findChild(over, "accountName").font.strikeout, false)

            // The trash appears with include-deleted, struck through.
            ProgressFixture.setIncludeDeleted(true)
            tryCompare(page.accounts, "headerText", "4 Progress Account")
            const old = card(page, 3)
            compare(findChild(old, "accountSubtitle").text, "Ahead 0")
            verify(findChild(old, "accountName").font.strikeout)
            verify(findChild(old, "accountSubtitle").font.strikeout)
            verify(findChild(old, "accountValue").font.strikeout)

            // Texts in the UI language.
            Shell.setLocale("ja")
            tryCompare(findChild(card(page, 0), "accountSubtitle"), "text", "遅れ 3")
            tryCompare(page.accounts, "headerText", "4 進捗アカウント")
            compare(findChild(page, "pageTitle").text, "進捗追跡")
        }

        function test_dragStoresTheOrderAndTapOpens() {
            ProgressFixture.addAccount("First", "count")
            ProgressFixture.addAccount("Second", "count")
            ProgressFixture.addAccount("Third", "count")
            const page = makePage(3)
            const rowHeight = card(page, 0).height
            const list = page.accountList.list
            const handle = findChild(list, "dragHandle0")
            verify(handle)
            // Dragged by its handle one row down (the handle moves with the row: positions are the list's).
            const start = handle.mapToItem(list, handle.width / 2, handle.height / 2)
            mousePress(list, start.x, start.y)
            for (let step = 1; step <= 10; ++step)
                mouseMove(list, start.x, start.y + step * rowHeight * 0.11)
            mouseRelease(list, start.x, start.y + rowHeight * 1.1)
            tryCompare(findChild(card(page, 0), "accountName"), "text", "Second")
            compare(ProgressFixture.stored(), ["Second:count", "First:count", "Third:count"])

            // A tap on a card pushes its page.
            const uuid = page.accounts.data(page.accounts.index(1, 0), ProgressAccountsModel.UuidRole)
            mouseClick(findChild(card(page, 1), "accountTile"))
            tryCompare(recorder.questions, "length", 1)
            compare(recorder.lastQuestion().kind, "push")
            compare(recorder.lastQuestion().location, "/progress/" + uuid)
        }

        // The filter button opens the shared filter in its deleted-only form; its switch brings in the trash.
        function test_theFilterShowsTheTrash() {
            ProgressFixture.addAccount("Reading", "time", 0, true, false)
            ProgressFixture.addAccount("In the trash", "count", 0, false, true)
            const page = makePage(1)
            mouseClick(findChild(page, "filterButton"))
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "filterDialog")) !== null && dialog.opened)
            verify(!findChild(dialog.contentItem, "keywordField").visible)
            const deleted = findChild(dialog.contentItem, "showDeletedSwitch")
            verify(deleted.visible)
            mouseClick(deleted)
            mouseClick(findChild(dialog.contentItem, "filterConfirm"))
            tryVerify(() => findChild(page, "filterDialog") === null)
            tryCompare(page.accounts, "headerText", "2 Progress Account")
        }

        function test_shots() {
            const folder = Fixture.screenshotFolder()
            ProgressFixture.addAccount("Reading", "count", -3)
            ProgressFixture.addAccount("Deep work", "time", 150)
            ProgressFixture.addAccount("Running", "customFloat", -2.5, true)
            const page = makePage(3)
            card(page, 2)
            Settle.settle(page)
            if (folder === "")
                return
            grabImage(scene.Window.window.contentItem).save(folder + "/progress_list.png")
            Shell.setThemeMode(2)
            Settle.settle(page)
            grabImage(scene.Window.window.contentItem).save(folder + "/progress_list_dark.png")
            Shell.setThemeMode(1)

            // The add sheet, filled in, in Japanese.
            Shell.setLocale("ja")
            const sheet = openSheet(page)
            sheet.nameField.text = "読書"
            Settle.settle(page)
            grabImage(scene.Window.window.contentItem).save(folder + "/progress_add_sheet_ja.png")
            sheet.close()
            Shell.setLocale("es")

            // A narrow window, in Spanish.
            const narrow = createTemporaryObject(narrowComponent, scene)
            tryVerify(() => findChild(narrow, "accountCard2") !== null)
            Settle.settle(narrow)
            grabImage(narrow).save(folder + "/progress_list_narrow_es.png")
        }
    }

    // ---- the log rows, compact rows and charts ----

    Component {
        id: rowsComponent
        Column {
            width: scene.width
            spacing: 4
            property var log: ({ reason: "manualAdjust", delta4duration: 30 * 60000, delta4times: 0, createdAt: 0 })
            ProgressLogTile {
                objectName: "tile"
                log: parent.log
                mode: "time"
            }
            ProgressLogLine {
                objectName: "line"
                width: parent.width
                log: ({ reason: "taskDeleted", delta4duration: 0, delta4times: -1, createdAt: 0 })
                mode: "count"
            }
            ProgressLogLine {
                objectName: "distance"
                width: parent.width
                log: ({ reason: "transfer", delta4duration: 0, delta4times: 0, delta4float: 2.5, createdAt: 0 })
                mode: "customFloat"
                unit: "km"
            }
            BalanceChangeRow {
                objectName: "balance"
                name: "Reading"
                beforeText: "-3"
                afterText: "2"
            }
            PlanTimeTotalRow {
                objectName: "total"
                width: parent.width
                label: "Planned"
                duration: 90 * 60000
                color: "green"
            }
        }
    }

    Component {
        id: chartsComponent
        Row {
            property alias line: lineChart
            property alias bars: barChart
            ProgressLineChart {
                id: lineChart
                width: scene.width / 2
                height: 260
                mode: "count"
            }
            ProgressBarChart {
                id: barChart
                width: scene.width / 2
                height: 260
                mode: "time"
            }
        }
    }

    TestCase {
        name: "ProgressRows"
        when: windowShown

        function init() {
            Shell.setLocale("en")
        }

        function days(values) {
            const out = []
            for (let i = 0; i < values.length; ++i)
                out.push({ date: "2026-03-" + (i < 9 ? "0" : "") + (i + 1), value: values[i], showDot: i === values.length - 1 })
            return out
        }

        function test_logRows() {
            // The settings' zone is UTC in this scene (Fixture.setSettings of the day view tests may have changed it),
            // set before the rows read it.
            Fixture.setSettings("UTC", "00:00", "left")
            const rows = createTemporaryObject(rowsComponent, scene)
            verify(rows)
            rows.log = { reason: "manualAdjust", delta4duration: 30 * 60000, delta4times: 0, createdAt: 1741353300000 }
            const tile = findChild(rows, "tile")
            compare(findChild(tile, "logLine").text, "Manual Adjust: +30min (2025-03-07 13:15:00)")
            compare(findChild(tile, "logReason").text, "Manual Adjust")
            compare(findChild(tile, "logIcon").source, "qrc:/Zelmarik/Controls/icons/edit.svg")
            compare(findChild(findChild(rows, "line"), "logLine").text, "Task Deleted: -1 (1970-01-01 00:00:00)")
            compare(findChild(findChild(rows, "distance"), "logLine").text,
                    "Balance Transfer: +2.5km (1970-01-01 00:00:00)")
            compare(findChild(findChild(rows, "distance"), "logIcon").source,
                    "qrc:/Zelmarik/Progress/icons/swap_horiz.svg")
            compare(findChild(findChild(rows, "total"), "totalValue").text, "1h30m")
            compare(findChild(findChild(rows, "balance"), "balanceAfter").color, Theme.primary)

            // A new zone in the settings redraws the rows on screen.
            Fixture.setSettings("Asia/Shanghai", "00:00", "left")
            tryCompare(findChild(tile, "logLine"), "text", "Manual Adjust: +30min (2025-03-07 21:15:00)")
            compare(findChild(findChild(rows, "line"), "logLine").text, "Task Deleted: -1 (1970-01-01 08:00:00)")
            Shell.setLocale("es")
            tryCompare(findChild(tile, "logReason"), "text", "Ajuste manual")
            Fixture.setSettings("UTC", "06:00", "left")
        }

        function test_charts() {
            const charts = createTemporaryObject(chartsComponent, scene)
            verify(charts)
            const folder = Fixture.screenshotFolder()
            // The screenshot shows the charts as they come to rest: without the series' animations, whose end no
            // item tells.
            if (folder !== "") {
                charts.line.animationOptions = 0
                charts.bars.animationOptions = 0
            }
            charts.line.points = days([0, 2, 4, 10, 3, 5, 6, 8])
            compare(charts.line.scale.step, 2)
            compare(charts.line.scale.minimum, -2)
            compare(charts.line.scale.maximum, 12)
            compare(charts.line.scale.axisLabels, ["-2", "0", "2", "4", "6", "8", "10", "12"])
            compare(charts.line.scale.labelIndices, [1, 3, 5, 7])
            verify(charts.line.scale.leftAxisWidth > 12)

            const minute = 60000
            charts.bars.bars = days([0, 45 * minute, 10 * minute, 0, 5 * minute, 20 * minute, 0, 30 * minute])
            compare(charts.bars.scale.step, 10 * minute)
            compare(charts.bars.scale.minimum, -10 * minute)
            compare(charts.bars.scale.maximum, 50 * minute)
            compare(charts.bars.scale.axisLabels[1], "0")
            compare(charts.bars.scale.axisLabels[6], "50min")
            compare(charts.bars.scale.labelIndices, [0, 2, 4, 6, 7])
            verify(charts.bars.barPixels > 0 && charts.bars.barPixels <= 14, "bar width " + charts.bars.barPixels + " left " + charts.bars.scale.leftAxisWidth + " w " + charts.bars.width)

            // A touched day shows its date and value.
            Settle.settle(charts)
            const spot = charts.line.mapToPosition(Qt.point(3, 10), charts.line.series(0))
            mousePress(charts.line, spot.x, spot.y)
            tryCompare(charts.line, "touchedIndex", 3)
            compare(findChild(charts.line, "chartTooltipText").text, "03-04\n10")
            mouseRelease(charts.line, spot.x, spot.y)

            if (folder !== "") {
                Settle.settle(charts)
                grabImage(scene.Window.window.contentItem).save(folder + "/progress_charts.png")
            }

            // One day of 50 minutes: an axis from 0 to 51 by the minute, whose labels (and grid lines) thin to
            // what the plot's height holds, 0 among them; the label texts stay every step's.
            charts.bars.bars = days([50 * minute])
            compare(charts.bars.scale.axisLabels.length, 52)
            compare(charts.bars.scale.shownAxisLabels.length, 52)
            const shown = charts.bars.scale.shownAxisLabels.filter(text => text !== "")
            verify(shown.length >= 2, shown.join(", "))
            verify(shown.length * 16 <= charts.bars.height - 36, shown.join(", "))
            verify(shown.includes("0"), shown.join(", "))
            // A roomy line keeps every label.
            compare(charts.line.scale.shownAxisLabels, charts.line.scale.axisLabels)

            // All bars at 0, and no bars at all.
            charts.bars.bars = days([0, 0, 0])
            compare(charts.bars.scale.minimum, -1 * minute)
            compare(charts.bars.scale.maximum, minute)
            charts.bars.bars = []
            compare(charts.bars.barPixels, 0)
            charts.line.points = days([5])
            compare([charts.line.scale.minimum, charts.line.scale.maximum], [4, 6])
            compare(charts.line.scale.labelIndices, [0])
            // Both draw these: the rebuild they queued has run and a frame is taken of them.
            Settle.settle(charts)
            verify(grabImage(charts).width > 0)
        }
    }

    // ---- the small shared components ----

    Component {
        id: componentsComponent
        Column {
            width: scene.width
            property alias section: section
            property alias group: group
            property var chosenValues: []
            CollapsibleSection {
                id: section
                Label {
                    objectName: "panelText"
                    text: "Device actions"
                }
            }
            RadioOptionGroup {
                id: group
                width: parent.width
                value: "plain"
                onChosen: value => {
                    parent.chosenValues = parent.chosenValues.concat([value])
                    group.value = value
                }
                Column {
                    width: parent.width
                    RadioOptionRow {
                        objectName: "generate"
                        label: "Generate key and encrypt upload"
                        value: "generate"
                    }
                    RadioOptionRow {
                        objectName: "plain"
                        label: "Upload without encryption"
                        value: "plain"
                    }
                }
            }
            RadioOptionRow {
                objectName: "loose"
                label: "Outside any group"
                value: "loose"
            }
            IconInfoRow {
                objectName: "info"
                width: 200
                icon: "qrc:/Zelmarik/Controls/icons/info.svg"
                text: "No encryption key set. Data will NOT be encrypted during upload."
            }
            Item {
                width: 150
                height: 60
                FullWidthOutlinedButton {
                    objectName: "signIn"
                    label: "Sign in with Account, a label longer than the button"
                    iconSource: "qrc:/Zelmarik/Controls/icons/person.svg"
                }
            }
        }
    }

    TestCase {
        name: "SmallComponents"
        when: windowShown

        function test_components() {
            const view = createTemporaryObject(componentsComponent, scene)
            verify(view)
            const toggle = findChild(view.section, "collapsibleToggle")
            const arrow = findChild(view.section, "collapsibleArrow")
            compare(view.section.expanded, false)
            compare(arrow.pointsUp, false)
            compare(findChild(view.section, "collapsibleHolder").height, 0)
            mouseClick(toggle)
            compare(view.section.expanded, true)
            compare(arrow.pointsUp, true)
            tryVerify(() => findChild(view.section, "collapsibleHolder").height > 0)
            mouseClick(toggle)
            compare(view.section.expanded, false)
            tryCompare(findChild(view.section, "collapsibleHolder"), "height", 0)

            // The chosen row tapped twice tells the group both times; a row outside any group does nothing.
            const plain = findChild(view, "plain")
            const generate = findChild(view, "generate")
            verify(findChild(plain, "radioButton").checked)
            verify(!findChild(generate, "radioButton").checked)
            mouseClick(plain)
            mouseClick(plain)
            compare(view.chosenValues, ["plain", "plain"])
            mouseClick(generate)
            compare(view.chosenValues, ["plain", "plain", "generate"])
            verify(findChild(generate, "radioButton").checked)
            verify(!findChild(plain, "radioButton").checked)
            const loose = findChild(view, "loose")
            compare(loose.group, null)
            mouseClick(loose)
            compare(view.chosenValues.length, 3)
            verify(!findChild(loose, "radioButton").checked)

            // The information wraps beside an icon that keeps its size.
            const info = findChild(view, "info")
            verify(findChild(info, "infoText").lineCount > 1)
            compare(findChild(info, "infoIcon").width, 18)

            const button = findChild(view, "signIn")
            compare(button.width, 150)
            compare(button.height, 48)
            let pressed = 0
            button.triggered.connect(() => ++pressed)
            mouseClick(button)
            compare(pressed, 1)
        }
    }
}
