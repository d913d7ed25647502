import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.MyDay
import Zelmarik.Test

// The day view on the shell's database at 2026-12-31 07:00 UTC (a Thursday) unless a test moves the clock: the
// day shown, the add bar and its draft, completing, reordering, the keyword filter, the selection with its bulk
// delete, the undated mode, the day start, the expired countdowns and a failed generation.
Item {
    id: scene
    width: 480
    height: 800

    // What the main window sets for every page.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Component {
        id: pageComponent
        MyTaskPage {
            anchors.fill: parent
            messageArea: messages
        }
    }

    SnackBarHost {
        id: messages
        anchors.fill: parent
    }

    // A narrow window's width, inside the test's window.
    Component {
        id: narrowBox
        Rectangle {
            width: 340
            height: scene.height
            color: Theme.background
        }
    }

    Component {
        id: rootComponent
        AppRoot {
            anchors.fill: parent
        }
    }

    MemoryClipboard {
        id: clipboard
    }

    TestCase {
        name: "MyTaskPage"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            Shell.setThemeMode(1)
            Fixture.setNow("2026-12-31T07:00")
            Fixture.setSettings("UTC", "06:00", "none")
            Fixture.clear()
            while (messages.showing)
                messages.dismiss()
            ScreenHost.clipboard = clipboard
            clipboard.text = ""
        }

        function makePage() {
            const page = createTemporaryObject(pageComponent, scene)
            verify(page)
            return page
        }

        function rowTitles(page) {
            const titles = []
            for (let i = 0; i < page.dayModel.rowCount(); ++i) {
                const row = findChild(page.list.view, "taskRow" + i)
                titles.push(row ? findChild(row, "rowTitle").text : "?")
            }
            return titles.join(", ")
        }

        function sheetOf(page) {
            let sheet = null
            tryVerify(() => (sheet = findChild(page, "newItemSheet")) !== null && sheet.opened)
            return sheet
        }

        // The date picker's cell of a day, once the picker shows it.
        function dayCell(owner, date) {
            let cell = null
            tryVerify(() => {
                const cells = findChild(owner.contentItem, "dayCells")
                for (let i = 0; cells && i < cells.count; ++i)
                    if (cells.itemAt(i).date === date)
                        cell = cells.itemAt(i)
                return cell !== null && cell.visible
            })
            return cell
        }

        function addThroughTheBar(page, text) {
            mouseClick(page.addBar)
            const sheet = sheetOf(page)
            const field = findChild(sheet.contentItem, "newItemContent")
            field.forceActiveFocus()
            field.text = text
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => findChild(page, "newItemSheet") === null)
        }

        function test_myDayShowsTheDayAfterTheDayStart() {
            Fixture.addTask("Morning run", "2026-12-31", "06:30", 30)
            Fixture.addTask("Yesterday's task", "2026-12-30")
            const page = makePage()
            compare(findChild(page, "pageTitle").text, "My Day")
            compare(findChild(page, "dateText").text, "Thursday, December 31")
            verify(!findChild(page, "pageSubtitle").visible)
            tryCompare(page.dayModel, "loading", false)
            tryVerify(() => rowTitles(page) === "Morning run")
            compare(page.dayModel.countText, "1 Task")
        }

        function test_addingCompletingAndReordering() {
            Fixture.addTask("First", "2026-12-31")
            const page = makePage()
            tryCompare(page.dayModel, "loading", false)
            addThroughTheBar(page, "  Second  ")
            tryCompare(page.dayModel, "countText", "2 Task")
            // A new task goes just above the day's first open item.
            tryVerify(() => rowTitles(page) === "Second, First")
            compare(Fixture.storedTasks(), ["First@2026-12-31", "Second@2026-12-31"])
            compare(findChild(page, "addBarText").text, "Add a Task")

            // Completing the task on top.
            mouseClick(findChild(findChild(page.list.view, "taskRow0"), "rowDoneButton"))
            tryVerify(() => Fixture.storedTasks()[1] === "Second@2026-12-31✓")
            tryVerify(() => page.dayModel.data(page.dayModel.index(0, 0), MyDayModel.DoneRole) === true)

            // Dragging the lower one to the top.
            page.list.reorderView.moveRequested(1, 0)
            tryVerify(() => rowTitles(page) === "First, Second")
        }

        function test_aPendingDraftStaysInTheAddBar() {
            const page = makePage()
            mouseClick(page.addBar)
            let sheet = sheetOf(page)
            findChild(sheet.contentItem, "newItemContent").text = "Half-typed idea"
            sheet.close() // swiped away
            tryVerify(() => findChild(page, "newItemSheet") === null)
            const barText = findChild(page, "addBarText")
            compare(barText.text, "Half-typed idea")
            verify(barText.font.italic)
            // Reopened, the sheet shows the draft; "Cancel" clears it.
            mouseClick(page.addBar)
            sheet = sheetOf(page)
            compare(findChild(sheet.contentItem, "newItemContent").text, "Half-typed idea")
            mouseClick(findChild(sheet.contentItem, "sheetHeaderCancel"))
            tryCompare(barText, "text", "Add a Task")
            verify(!barText.font.italic)
            compare(Fixture.storedTasks(), [])
        }

        function test_aFailedAddKeepsTheTypedTextForTheNextSheetAndSaysWhy() {
            const page = makePage()
            tryCompare(page.dayModel, "loading", false)
            Fixture.refuseWrites("INSERT ON independent_tasks")
            addThroughTheBar(page, "Call the plumber")
            tryVerify(() => messages.currentText.indexOf("disk refused") >= 0, 3000, messages.currentText)
            compare(Fixture.storedTasks(), [])
            compare(findChild(page, "addBarText").text, "Call the plumber")
            mouseClick(page.addBar)
            const sheet = sheetOf(page)
            compare(findChild(sheet.contentItem, "newItemContent").text, "Call the plumber")
            mouseClick(findChild(sheet.contentItem, "sheetHeaderCancel"))
            tryVerify(() => findChild(page, "newItemSheet") === null)
        }

        function test_theNewItemSheetRows() {
            const page = makePage()
            mouseClick(page.addBar)
            let sheet = sheetOf(page)
            // A sheet for a day: the full rows, the day in the "Date" row, no account row without accounts.
            verify(findChild(sheet.contentItem, "reminderSwitch").visible)
            verify(findChild(sheet.contentItem, "durationTile").visible)
            compare(findChild(sheet.contentItem, "dateTile").date, "2026-12-31")
            verify(!findChild(sheet.contentItem, "progressAccountTile").visible)
            verify(findChild(sheet.contentItem, "syncSwitch").visible)
            // Clearing the date makes the new task undated.
            sheet.draft.setDate("")
            findChild(sheet.contentItem, "newItemContent").text = "Loose end"
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => findChild(page, "newItemSheet") === null)
            tryVerify(() => Fixture.storedTasks().length === 1)
            compare(Fixture.storedTasks(), ["Loose end@"])

            // Without a day the sheet is compact: the text, the account row and the Sync switch only.
            Fixture.setUndated(true)
            mouseClick(page.addBar)
            sheet = sheetOf(page)
            verify(sheet.draft.compact)
            verify(!findChild(sheet.contentItem, "reminderSwitch").visible)
            verify(!findChild(sheet.contentItem, "durationTile").visible)
            verify(!findChild(sheet.contentItem, "dateTile").visible)
            verify(findChild(sheet.contentItem, "syncSwitch").visible)
            mouseClick(findChild(sheet.contentItem, "sheetHeaderCancel"))
            tryVerify(() => findChild(page, "newItemSheet") === null)
        }

        function test_theKeywordFilter() {
            Fixture.addTask("Buy milk", "2026-12-31")
            Fixture.addTask("Call mum", "2026-12-31")
            Fixture.addTask("Buy bread", "2026-12-31")
            const page = makePage()
            tryCompare(page.dayModel, "loading", false)
            mouseClick(findChild(page, "filterButton"))
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "filterDialog")) !== null && dialog.opened)
            findChild(dialog.contentItem, "keywordField").text = "buy"
            mouseClick(findChild(dialog.contentItem, "filterConfirm"))
            tryVerify(() => findChild(page, "filterDialog") === null)
            tryVerify(() => rowTitles(page) === "Buy milk, Buy bread")
            verify(!page.dayModel.reorderable)
            const bar = findChild(page.list.view, "activeFilterBar")
            verify(bar.visible)
            compare(findChild(bar, "keywordText").text, "Filter result for \"buy\"")
            const clear = findChild(bar, "clearFilterButton")
            tryVerify(() => clear.x > 0) // laid out on the next frame
            mouseClick(clear)
            tryCompare(page.dayModel, "filterActive", false)
            tryVerify(() => rowTitles(page) === "Buy milk, Call mum, Buy bread")
        }

        function test_selectingTwoTasksForABulkDelete() {
            Fixture.addTask("One", "2026-12-31")
            Fixture.addTask("Two", "2026-12-31")
            Fixture.addTask("Three", "2026-12-31")
            const page = makePage()
            tryCompare(page.dayModel, "hasItems", true)
            compare(page.dayModel.menuEntries(), ["import", "export", "multi-select", "journal"])
            page.menuChosen("multi-select")
            let selection = null
            tryVerify(() => (selection = findChild(page, "taskSelectionPage")) !== null && selection.opened)
            tryCompare(selection.dayModel, "loading", false)
            verify(!findChild(selection.contentItem, "bulkBar").visible)
            mouseClick(findChild(findChild(selection.list.view, "taskRow0"), "rowSelectionCircle"))
            mouseClick(findChild(findChild(selection.list.view, "taskRow2"), "rowSelectionCircle"))
            tryCompare(selection.dayModel, "selectedCount", 2)
            verify(findChild(selection.contentItem, "bulkBar").visible)
            compare(selection.dayModel.deleteQuestion(), "Are you sure you want to delete 2 tasks?")
            mouseClick(findChild(selection.contentItem, "deleteButton"))
            let confirm = null
            tryVerify(() => (confirm = findChild(selection.contentItem, "confirmDialogConfirm")) !== null && confirm.visible)
            mouseClick(confirm)
            tryVerify(() => findChild(page, "taskSelectionPage") === null)
            compare(Fixture.storedTasks(), ["One@2026-12-31!", "Two@2026-12-31", "Three@2026-12-31!"])
            tryVerify(() => rowTitles(page) === "Two")
        }

        function test_specifyDateMovesTheSelectionToAPickedDay() {
            Fixture.addTask("Pack", "2026-12-31")
            Fixture.addTask("Travel", "2026-12-31")
            const page = makePage()
            tryCompare(page.dayModel, "hasItems", true)
            page.menuChosen("multi-select")
            let selection = null
            tryVerify(() => (selection = findChild(page, "taskSelectionPage")) !== null && selection.opened)
            tryVerify(() => findChild(selection.list.view, "taskRow1") !== null)
            mouseClick(findChild(findChild(selection.list.view, "taskRow1"), "rowSelectionCircle"))
            tryCompare(selection.dayModel, "selectedCount", 1)
            mouseClick(findChild(selection.contentItem, "specifyDateButton"))
            mouseClick(dayCell(selection, "2026-12-31"))
            mouseClick(findChild(selection.contentItem, "datePickerConfirm"))
            tryCompare(selection.dayModel, "selectedCount", 0)
            // Picking the shown day keeps it there; now move it a day on through the picker's next day.
            mouseClick(findChild(findChild(selection.list.view, "taskRow1"), "rowSelectionCircle"))
            tryCompare(selection.dayModel, "selectedCount", 1)
            mouseClick(findChild(selection.contentItem, "specifyDateButton"))
            tryVerify(() => findChild(selection.contentItem, "nextMonth") !== null)
            mouseClick(findChild(selection.contentItem, "nextMonth"))
            mouseClick(dayCell(selection, "2027-01-01"))
            mouseClick(findChild(selection.contentItem, "datePickerConfirm"))
            tryVerify(() => Fixture.storedTasks().join() === "Pack@2026-12-31,Travel@2027-01-01")
            // The selection page stays open with nothing selected.
            verify(selection.opened)
            compare(selection.dayModel.selectedCount, 0)
            mouseClick(findChild(selection.contentItem, "selectionBack"))
            tryVerify(() => findChild(page, "taskSelectionPage") === null)
        }

        function test_importingTasksThroughTheMultiLinePage() {
            const page = makePage()
            compare(page.dayModel.menuEntries()[0], "import")
            page.menuChosen("import")
            let importPage = null
            tryVerify(() => (importPage = findChild(page, "importMultiplePage")) !== null && importPage.opened)
            // An empty text is refused with its message; the page stays open.
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryCompare(findChild(importPage.contentItem, "importError"), "text", "Empty input")
            verify(importPage.opened)
            findChild(importPage.contentItem, "importField").text = "Water the plants\nCall grandma"
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryVerify(() => findChild(page, "importMultiplePage") === null)
            compare(Fixture.storedTasks(), ["Water the plants@2026-12-31", "Call grandma@2026-12-31"])
            tryVerify(() => rowTitles(page) === "Water the plants, Call grandma")
        }

        // A long paste is read on a worker thread: while it runs, the page's bar follows how far it is, up to the
        // end; then the page closes and every line is a task of the day.
        function test_aLongImportShowsItsProgress() {
            const page = makePage()
            tryCompare(page.dayModel, "loading", false)
            const importPage = openImportPage(page)
            const bar = findChild(importPage.contentItem, "importProgress")
            verify(!bar.visible)
            const seen = []
            importPage.progressChanged.connect(() => seen.push(importPage.progress))
            let shown = false
            bar.visibleChanged.connect(() => { shown = shown || bar.visible })
            const lines = []
            for (let i = 0; i < 3000; ++i)
                lines.push("task " + i)
            findChild(importPage.contentItem, "importField").text = lines.join("\n")
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryVerify(() => findChild(page, "importMultiplePage") === null, 20000)
            verify(shown)
            verify(seen.indexOf(1) >= 0, JSON.stringify(seen))
            compare(page.dayModel.importProgress, -1)
            tryVerify(() => page.dayModel.rowCount() === 3000)
        }

        function openImportPage(page) {
            page.menuChosen("import")
            let importPage = null
            tryVerify(() => (importPage = findChild(page, "importMultiplePage")) !== null && importPage.opened)
            return importPage
        }

        // "From File" through the chooser, as a user picks: the folder, then a double click on the file's row.
        function importThroughThePicker(importPage, fileName) {
            mouseClick(findChild(importPage.contentItem, "importFromFile"))
            let chooser = null
            tryVerify(() => (chooser = findChild(importPage.contentItem, "fileChooser")) !== null && chooser.opened)
            chooser.folder = Fixture.filesFolder()
            let row = null
            tryVerify(() => (row = findChild(chooser.list, "fileRow_" + fileName)) !== null && row.visible)
            let chosen = undefined
            chooser.done.connect(value => { chosen = value })
            mouseDoubleClickSequence(row)
            tryVerify(() => chosen !== undefined)
            verify(String(chosen).endsWith("/" + fileName), String(chosen))
        }

        function test_importingTasksFromAFile() {
            Fixture.writeFile("errands.txt", "Buy stamps\nPost the letters\n")
            Fixture.writeFile("latin1.txt", "Caf\u00e9 run", false)
            const page = makePage()
            tryCompare(page.dayModel, "loading", false)
            let importPage = openImportPage(page)
            verify(findChild(importPage.contentItem, "importFromFile").visible)

            // A file that is no UTF-8 text is told; nothing is stored and the page stays open.
            importThroughThePicker(importPage, "latin1.txt")
            tryCompare(findChild(importPage.contentItem, "importError"), "text",
                       "The file \"latin1.txt\" is not UTF-8 text.")
            verify(importPage.opened)
            verify(findChild(importPage.contentItem, "importConfirm").enabled)
            compare(Fixture.storedTasks(), [])
            if (Fixture.screenshotFolder() !== "")
                grabImage(importPage.contentItem).save(Fixture.screenshotFolder() + "/import_file_not_utf8.png")

            // The file's lines become tasks of the day; the typed text is not touched.
            findChild(importPage.contentItem, "importField").text = "Half-typed"
            importThroughThePicker(importPage, "errands.txt")
            tryVerify(() => findChild(page, "importMultiplePage") === null)
            compare(Fixture.storedTasks(), ["Buy stamps@2026-12-31", "Post the letters@2026-12-31"])
            tryVerify(() => rowTitles(page) === "Buy stamps, Post the letters")
        }

        // The chooser of "From File" shows the folders and only the files of the offered extensions (any letter
        // case, hidden ones left out), fills the window, scrolls by the mouse wheel, goes up a folder, and answers
        // the file chosen by Enter.
        function test_theFileChooserShowsWhatTheImportTakes() {
            const folder = Fixture.writeFile("chooser/plans.json", "{}").replace(/\/plans\.json$/, "")
            Fixture.writeFile("chooser/UPPER.JSON", "{}")
            Fixture.writeFile("chooser/zelmarik-inferd.pid", "1")
            Fixture.writeFile("chooser/server.err", "")
            Fixture.writeFile("chooser/.hidden.json", "{}")
            Fixture.writeFile("chooser/inner/deep.json", "{}")
            for (let i = 0; i < 40; ++i)
                Fixture.writeFile("chooser/many/n" + (i < 10 ? "0" : "") + i + ".json", "{}")
            let answer = null
            Popups.open(scene, "FileChooserDialog.qml", { extensions: ["json"] }).then(value => { answer = value })
            let chooser = null
            tryVerify(() => (chooser = findChild(scene, "fileChooser")) !== null && chooser.opened)
            chooser.folder = folder
            const list = chooser.list
            const names = () => {
                const shown = []
                for (let i = 0; i < list.count; ++i) {
                    const row = list.itemAtIndex(i)
                    shown.push(row ? row.fileName : "?")
                }
                return shown.join(", ")
            }
            tryVerify(() => names() === "inner, many, plans.json, UPPER.JSON", 5000, names())
            compare(findChild(chooser.contentItem, "fileChooserFilter").text, "Shows *.json")
            // The list takes the window's height below the title and folder rows.
            compare(chooser.height, scene.height)
            verify(list.height > scene.height - 160, "the list is " + list.height + " high")

            // A folder with more files than the window holds scrolls by the wheel.
            mouseClick(findChild(list, "fileRow_many"))
            tryVerify(() => list.count === 40 && String(chooser.folder).endsWith("/chooser/many"))
            tryVerify(() => list.contentHeight > list.height)
            compare(list.contentY, list.originY)
            mouseWheel(list, list.width / 2, list.height / 2, 0, -360)
            tryVerify(() => list.contentY > list.originY)

            // Up, then a file chosen by the keyboard.
            mouseClick(findChild(chooser.contentItem, "fileChooserUp"))
            tryVerify(() => names() === "inner, many, plans.json, UPPER.JSON")
            const open = findChild(chooser.contentItem, "fileChooserOpen")
            verify(!open.enabled)
            mouseClick(findChild(list, "fileRow_plans.json"))
            tryVerify(() => open.enabled)
            verify(chooser.opened)
            keyClick(Qt.Key_Return)
            tryVerify(() => answer !== null)
            verify(String(answer).endsWith("/chooser/plans.json"), String(answer))
        }

        // Opened from the import page, as "From File" opens it, the chooser's list still scrolls by the wheel.
        function test_theFileChooserOverTheImportPageScrollsByTheWheel() {
            for (let i = 0; i < 40; ++i)
                Fixture.writeFile("wheel/n" + (i < 10 ? "0" : "") + i + ".json", "{}")
            const folder = Fixture.writeFile("wheel/n00.json", "{}").replace(/\/n00\.json$/, "")
            const page = makePage()
            const importPage = openImportPage(page)
            mouseClick(findChild(importPage.contentItem, "importFromFile"))
            let chooser = null
            tryVerify(() => (chooser = findChild(importPage.contentItem, "fileChooser")) !== null && chooser.opened)
            chooser.folder = folder
            const list = chooser.list
            tryVerify(() => list.count === 40 && list.contentHeight > list.height)
            compare(list.contentY, list.originY)
            mouseWheel(list, list.width / 2, list.height / 2, 0, -360)
            tryVerify(() => list.contentY > list.originY, 3000, "the list stays at " + list.contentY)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !chooser.visible)
            mouseClick(findChild(importPage.contentItem, "importBack"))
            tryVerify(() => !importPage.visible)
        }

        function test_anImportedTaskOfAYearOutsideTheCalendarIsRefused() {
            const page = makePage()
            const importPage = openImportPage(page)
            findChild(importPage.contentItem, "importField").text =
                '{"link": {}, "content": "Far away", "date": "300000-01-01T00:00:00.000Z", "assign": {}, "seq": 1,' +
                ' "done": false, "deleted": false, "created_at": "2026-12-31T07:00:00.000Z"}'
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryVerify(() => findChild(importPage.contentItem, "importError").text !== "")
            compare(findChild(importPage.contentItem, "importError").text,
                    "Invalid task format: Invalid date-time in Task: \"date\": Year 300000 is outside the supported years 0 to 9999")
            verify(importPage.opened)
            compare(Fixture.storedTasks(), [])
            mouseClick(findChild(importPage.contentItem, "importBack"))
            tryVerify(() => findChild(page, "importMultiplePage") === null)
        }

        function test_todayOpensPastItsLeadingDoneTasks() {
            for (let i = 0; i < 20; ++i)
                Fixture.addTask("Task " + i, "2026-12-31", "", 0, i < 6 ? ["done"] : [])
            const page = makePage()
            tryCompare(page.dayModel, "loading", false)
            // Five rows down less half a row, counted in nominal rows of 88.
            tryCompare(page.list.view, "contentY", page.list.view.originY + 396)
        }

        function test_todaysSummaryGoesToTheClipboard() {
            Fixture.addTask("Write", "2026-12-31")
            Fixture.addTask("Secret", "2026-12-31", "", 0, ["hidden"])
            const page = makePage()
            tryCompare(page.dayModel, "hasItems", true)
            page.menuChosen("export")
            tryCompare(messages, "currentText", "Tasks copied to clipboard")
            // The hidden task stays out of the summary.
            compare(clipboard.text, "Write, ")
            messages.dismiss()
            Fixture.clear()
            Fixture.addTask("Secret", "2026-12-31", "", 0, ["hidden"])
            tryCompare(page.dayModel, "hasItems", true)
            page.menuChosen("export")
            tryCompare(messages, "currentText", "No tasks to export")
            compare(clipboard.text, "Write, ")
        }

        function test_beforeTheDayStartMyDayIsThePreviousDay() {
            Fixture.setNow("2026-12-31T03:00")
            Fixture.clear()
            const page = makePage()
            compare(page.dayModel.shownDate, "2026-12-30")
            compare(findChild(page, "dateText").text, "Wednesday, December 30")
            mouseClick(findChild(page, "dateButton"))
            tryVerify(() => page.dateSheet.opened)
            const todayChip = findChild(page.dateSheet.contentItem, "dayChip0")
            verify(!todayChip.chosen)
            verify(findChild(page.dateSheet.contentItem, "dayChip-1").chosen)
            mouseClick(todayChip)
            tryVerify(() => !page.dateSheet.visible)
            compare(page.dayModel.shownDate, "2026-12-31")
        }

        // A later day's proposals from the reference inference server through the footer's button. The program goes
        // on with the settings the run read, and quits at the end of the test program, when the shell and its scope
        // end (tearDownDayViewProcess): every copy of the settings must have given back its share of their texts.
        function test_viewingThePlannedTasksOfALaterDay() {
            // A zone of the user's own settings: its text lives on the heap, shared by every copy of the settings.
            Fixture.setSettings("Europe/Berlin", "06:00", "none")
            Fixture.useInferenceServer()
            Fixture.addDailyPlan("Water the plants")
            const page = makePage()
            mouseClick(findChild(page, "dateButton"))
            tryVerify(() => page.dateSheet.opened)
            mouseClick(findChild(page.dateSheet.contentItem, "dayChip1"))
            tryVerify(() => !page.dateSheet.visible)
            compare(page.dayModel.shownDate, "2027-01-01")
            tryCompare(page.dayModel, "generateEntry", "planned")
            let button = null
            tryVerify(() => (button = findChild(page.list.view, "generateButton")) !== null && button.visible)
            compare(button.text, "View planned tasks for this day")
            mouseClick(button)
            tryVerify(() => rowTitles(page) === "Water the plants", 10000)
            tryCompare(page.dayModel, "generating", false)
            verify(page.dayModel.hasPotential)
            compare(page.dayModel.generateEntry, "")
            // The later day has proposals only (today's list may have stored the plan's task when the page opened).
            verify(!Fixture.storedTasks().some(task => task.indexOf("@2027-01-01") >= 0), Fixture.storedTasks().join())
            compare(page.dayModel.dayKind, "future")
            Fixture.setSettings("Europe/Berlin", "06:00", "left")
            tryCompare(page.dayModel, "timeline", true)
        }

        function test_theBannerBoxDrawsProposalsFainter() {
            Fixture.addTask("Pack the bags", "2027-01-01", "", 0, ["banner"])
            Fixture.addProposal("Water the plants", "2027-01-01", ["banner"])
            Fixture.addTask("Buy bread", "2027-01-01")
            const page = makePage()
            tryCompare(page.dayModel, "loading", false)
            verify(page.dayModel.pickDay("2027-01-01"))
            tryCompare(page.dayModel, "countText", "1 Task")
            let box = null
            tryVerify(() => (box = findChild(page.list.view, "bannerBox")) !== null && box.visible)
            let stored = null
            let proposal = null
            tryVerify(() => (stored = findChild(box, "bannerLine0")) !== null
                      && (proposal = findChild(box, "bannerLine1")) !== null)
            verify(stored.text.indexOf("Pack the bags") >= 0, stored.text)
            verify(proposal.text.indexOf("Water the plants") >= 0, proposal.text)
            compare(stored.opacity, 1)
            compare(proposal.opacity, 0.6)
            // A stored task among them: the box takes the stronger tint.
            compare(page.dayModel.bannerProposalsOnly, false)
            tryVerify(() => rowTitles(page) === "Buy bread")
            // On a real window system: the box in both themes, a narrow window and the four languages.
            const folder = Fixture.screenshotFolder()
            if (folder !== "") {
                const shoot = (shown, item, language, theme) => {
                    Shell.setLocale(language)
                    Shell.setThemeMode(theme)
                    // A change of the settings takes the view back to today.
                    verify(shown.dayModel.pickDay("2027-01-01"))
                    tryVerify(() => findChild(shown.list.view, "bannerLine1") !== null, 5000, language)
                    Settle.settle(shown)
                    grabImage(item).save(folder + "/day_banner_" + language + ".png")
                }
                shoot(page, scene, "en", 1)
                shoot(page, scene, "zh", 2)
                // The narrow page stands in a narrow box over the first: the window keeps its size.
                const host = createTemporaryObject(narrowBox, scene)
                const narrow = createTemporaryObject(pageComponent, host)
                shoot(narrow, host, "ja", 1)
                shoot(narrow, host, "es", 2)
            }
        }

        function test_theUndatedMode() {
            Fixture.addTask("Someday", "")
            Fixture.addTask("Dated", "2026-12-31")
            Fixture.setUndated(true)
            const page = makePage()
            compare(findChild(page, "pageTitle").text, "My Task")
            compare(findChild(page, "pageSubtitle").text, "Unscheduled Tasks")
            verify(!findChild(page, "dateButton").visible)
            verify(!findChild(page.list, "pullToRefresh").enabled)
            tryCompare(page.dayModel, "loading", false)
            tryVerify(() => rowTitles(page) === "Someday")
            compare(page.dayModel.menuEntries(), ["import", "multi-select"])
            addThroughTheBar(page, "Later")
            tryVerify(() => rowTitles(page) === "Someday, Later")
            compare(Fixture.storedTasks(), ["Someday@", "Dated@2026-12-31", "Later@"])
        }

        function test_expiredCountdownsAreReportedOneAfterAnother() {
            Fixture.addExpiredCountdowns(["Tea", "Laundry", "Oven"])
            makePage()
            tryCompare(messages, "currentText", "Tea")
            compare(messages.current.duration, 4000)
            compare(messages.queue.length, 2)
            messages.dismiss()
            compare(messages.currentText, "Laundry")
            messages.dismiss()
            compare(messages.currentText, "Oven")
            // Each is reported once.
            messages.dismiss()
            makePage()
            Settle.settle(scene)
            verify(!messages.showing)
        }

        function test_aFailedGenerationIsToldAndTheStoredTasksStay() {
            Fixture.addTask("Lunch with Ana", "2026-12-31", "12:00", 60)
            Fixture.addDailyPlan("Water the plants")
            Fixture.setInferenceServerStopped(true)
            const page = makePage()
            // Tried four times (0.6, 1.2 and 2.4 s apart), then told in the message area with its reason.
            tryCompare(messages, "currentText", "Error: Connection refused", 15000)
            compare(messages.current.duration, 4000)
            compare(page.dayModel.loading, false)
            compare(page.dayModel.errorText, "")
            // What was stored is still listed, and nothing was written.
            tryVerify(() => rowTitles(page) === "Lunch with Ana")
            compare(Fixture.storedTasks(), ["Lunch with Ana@2026-12-31"])
            messages.dismiss()

            // The generate entry of the footer tells its failure the same way.
            page.dayModel.generate()
            tryCompare(messages, "currentText", "Error: Connection refused", 5000)
            compare(Fixture.storedTasks(), ["Lunch with Ana@2026-12-31"])
        }

        // A day with a stored task and a plan, whose inference server takes the request and never answers; the page
        // once it says it waits.
        function waitingPage() {
            Fixture.clear()
            Fixture.addTask("Lunch with Ana", "2026-12-31", "12:00", 60)
            Fixture.addDailyPlan("Water the plants")
            Fixture.setInferenceServerSilent()
            const page = makePage()
            tryCompare(page.dayModel, "waitingForInference", true, 10000)
            return page
        }

        // A server that takes the request and never answers: after a few seconds the page says it waits for the
        // inference server, and "Stop waiting" shows the stored tasks at once, without asking again.
        function test_aSilentInferenceServerCanBeStoppedWaitingFor() {
            const page = waitingPage()
            const notice = findChild(page.list, "inferenceWait")
            verify(notice.visible)
            compare(findChild(page.list, "inferenceWaitText").text,
                    "Waiting for the inference server to make today's plan tasks…")
            mouseClick(findChild(page.list, "stopWaitingButton"))
            tryCompare(page.dayModel, "waitingForInference", false)
            compare(page.dayModel.loading, false)
            verify(!notice.visible)
            tryVerify(() => rowTitles(page) === "Lunch with Ana")
            // Nothing was generated, no failure is told, and the footer still offers to generate.
            compare(Fixture.storedTasks(), ["Lunch with Ana@2026-12-31"])
            compare(page.dayModel.errorText, "")
            verify(!messages.showing)
            tryCompare(page.dayModel, "generateEntry", "today")
        }

        // The notice in each language, light and dark, on the narrow window of the test (under Xvfb).
        function test_aSilentInferenceServersNoticeInEachLanguage() {
            const folder = Fixture.screenshotFolder()
            if (folder === "")
                skip("screenshots are taken under Xvfb")
            const looks = [["en", 1, "Stop waiting"], ["es", 2, "Dejar de esperar"], ["ja", 1, "待つのをやめる"],
                           ["zh", 2, "停止等待"]]
            for (const look of looks) {
                Shell.setLocale(look[0])
                Shell.setThemeMode(look[1])
                const page = waitingPage()
                const stop = findChild(page.list, "stopWaitingButton")
                compare(stop.text, look[2])
                Settle.settle(page)
                grabImage(page).save(folder + "/myday_inference_wait_" + look[0] + ".png")
                mouseClick(stop)
                tryCompare(page.dayModel, "waitingForInference", false)
                page.destroy()
            }
            Shell.setLocale("en")
            Shell.setThemeMode(1)
        }

        function test_textsFollowTheLanguage() {
            Shell.setLocale("es")
            const page = makePage()
            tryCompare(findChild(page, "pageTitle"), "text", "Mi Día")
            compare(findChild(page, "addBarText").text, "Agregar una Tarea")
            compare(findChild(page, "dateText").text.indexOf("diciembre") >= 0, true)
            Shell.setLocale("zh")
            tryCompare(findChild(page, "pageTitle"), "text", "我的一天")
            compare(page.dayModel.shiftQuestion(1), "查看 2027-01-01 的任务？")
            Shell.setLocale("en")
        }

        // Where a row of the new item sheet starts its title, in the row's coordinates.
        function titleX(row) {
            const label = findChild(row, "tileLabel") || findChild(row.contentItem, "label")
            verify(label, String(row))
            return label.mapToItem(row, 0, 0).x
        }

        function test_theSheetsRowsLineUp_data() {
            return [{ tag: "en", locale: "en" }, { tag: "ja", locale: "ja" }, { tag: "zh", locale: "zh" },
                    { tag: "es", locale: "es" }]
        }

        // Every row's title starts at one text column, whatever the language; the clearing crosses stand at the
        // rows' end.
        function test_theSheetsRowsLineUp(data) {
            Shell.setLocale(data.locale)
            const page = makePage()
            mouseClick(page.addBar)
            const sheet = sheetOf(page)
            sheet.draft.setStartTime("2026-12-31T18:00:00")
            sheet.draft.timeTakenSeconds = 1800
            const names = ["reminderSwitch", "startTimeTile", "durationTile", "dateTile", "syncSwitch"]
            const rows = names.map(name => findChild(sheet.contentItem, name))
            Settle.settle(sheet.contentItem)
            const column = titleX(rows[0])
            verify(column > 24)
            for (let i = 0; i < rows.length; ++i)
                compare(titleX(rows[i]), column, names[i])
            for (const [row, cross] of [[rows[1], "startTimeClear"], [rows[3], "dateTileClear"]]) {
                const button = findChild(row, cross)
                verify(button.visible, cross)
                // A language change lays the row out again over a few frames: wait for it to settle.
                tryVerify(() => button.mapToItem(row, button.width, 0).x === row.width - row.rightPadding, 5000,
                          cross + " ends at " + button.mapToItem(row, button.width, 0).x)
            }
            mouseClick(findChild(sheet.contentItem, "sheetHeaderCancel"))
            tryVerify(() => findChild(page, "newItemSheet") === null)
        }

        // The time picker of the sheet's start-time row opens at the row's time, or at now in the settings' zone
        // without one, and the wheels show it.
        function test_theStartTimePickerOpensAtTheTimeShown() {
            failOnWarning(/Binding loop/)
            Fixture.setSettings("Asia/Tokyo", "06:00", "none") // 07:00 UTC is 16:00 there
            const page = makePage()
            mouseClick(page.addBar)
            const sheet = sheetOf(page)
            const row = findChild(sheet.contentItem, "startTimeTile")
            const wheels = () => {
                let confirm = null
                tryVerify(() => (confirm = findChild(Overlay.overlay, "timePickerConfirm")) !== null && confirm.visible)
                return [findChild(Overlay.overlay, "hourWheel"), findChild(Overlay.overlay, "minuteWheel"), confirm]
            }
            mouseClick(row)
            let [hours, minutes, confirm] = wheels()
            tryCompare(hours, "currentIndex", 16)
            compare(hours.currentItem.text, "16")
            compare(minutes.currentItem.text, "00")
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(Overlay.overlay, "timePickerConfirm") === null)

            sheet.draft.setStartTime("2026-12-31T21:15:40")
            mouseClick(row)
            ;[hours, minutes, confirm] = wheels()
            tryCompare(hours, "currentIndex", 21)
            tryCompare(minutes, "currentIndex", 15)
            Settle.settle(scene)
            compare(hours.currentItem.text, "21")
            compare(minutes.currentItem.text, "15")
            mouseClick(confirm)
            tryCompare(findChild(row, "startTimeSubtitle"), "text", "21:15:00")
            mouseClick(findChild(sheet.contentItem, "sheetHeaderCancel"))
            tryVerify(() => findChild(page, "newItemSheet") === null)
        }

        // A picker opened from the sheet gives the keyboard back when it closes: Escape then closes the sheet.
        function test_escapeClosesTheSheetAfterANestedPicker() {
            const page = makePage()
            mouseClick(page.addBar)
            const sheet = sheetOf(page)
            findChild(sheet.contentItem, "newItemContent").text = "Kept"
            mouseClick(findChild(sheet.contentItem, "dateTile"))
            let cancel = null
            tryVerify(() => (cancel = findChild(Overlay.overlay, "datePickerConfirm")) !== null && cancel.visible)
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(Overlay.overlay, "datePickerConfirm") === null)
            verify(sheet.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(page, "newItemSheet") === null)
            // Escape swipes the sheet away: the draft stays.
            compare(findChild(page, "addBarText").text, "Kept")
            compare(Fixture.storedTasks(), [])
        }

        // Enter in the text adds the task as "Add" does; Shift+Enter (either Enter key) breaks the line instead.
        function test_enterAddsAndShiftEnterBreaksTheLine_data() {
            return [{ tag: "return", key: Qt.Key_Return }, { tag: "keypad enter", key: Qt.Key_Enter }]
        }

        function test_enterAddsAndShiftEnterBreaksTheLine(data) {
            const page = makePage()
            tryCompare(page.dayModel, "loading", false)
            mouseClick(page.addBar)
            const sheet = sheetOf(page)
            const field = findChild(sheet.contentItem, "newItemContent")
            field.forceActiveFocus()
            tryVerify(() => field.activeFocus)
            field.text = "Buy"
            field.cursorPosition = 3
            keyClick(data.key, Qt.ShiftModifier)
            keyClick(Qt.Key_M)
            compare(field.text, "Buy\nm")
            verify(sheet.opened)
            compare(Fixture.storedTasks(), [])
            keyClick(data.key)
            tryVerify(() => findChild(page, "newItemSheet") === null)
            tryVerify(() => Fixture.storedTasks().length === 1)
            compare(Fixture.storedTasks(), ["Buy\nm@2026-12-31"])
        }

        function test_aBlankTextAddsNothing_data() {
            return [{ tag: "empty", text: "" }, { tag: "blank", text: "  \n\t " }]
        }

        function test_aBlankTextAddsNothing(data) {
            const page = makePage()
            tryCompare(page.dayModel, "loading", false)
            mouseClick(page.addBar)
            const sheet = sheetOf(page)
            findChild(sheet.contentItem, "newItemContent").text = data.text
            const add = findChild(sheet.contentItem, "sheetHeaderAdd")
            verify(!add.enabled)
            mouseClick(add)
            sheet.add() // also when asked directly
            Settle.settle(scene)
            verify(sheet.opened)
            compare(Fixture.storedTasks(), [])
            compare(page.dayModel.addDraft(data.text), "")
            compare(Fixture.storedTasks(), [])
            findChild(sheet.contentItem, "newItemContent").text = "Real"
            verify(add.enabled)
            mouseClick(add)
            tryVerify(() => Fixture.storedTasks().length === 1)
        }

        function test_titleBarAndAddBarReadWell_data() {
            return [{ tag: "light", mode: 1, dark: false }, { tag: "dark", mode: 2, dark: true }]
        }

        // The text of the title bar and of the add bar (with and without a draft) against what lies under it.
        function test_titleBarAndAddBarReadWell(data) {
            Shell.setThemeMode(data.mode)
            tryCompare(Theme, "dark", data.dark)
            const page = makePage()
            const bar = page.header
            compare(bar.background.color, Theme.primary)
            const title = findChild(bar, "pageTitle")
            const date = findChild(bar, "dateText")
            verify(Theme.contrast(title.color, bar.background.color) >= 4.5, Theme.contrast(title.color, bar.background.color))
            verify(Theme.contrast(date.color, bar.background.color) >= 4.5)
            const drawerButton = findChild(bar, "drawerButton")
            compare(drawerButton.icon.color, title.color)
            const text = findChild(page.addBar, "addBarText")
            verify(Theme.contrast(text.color, page.addBar.color) >= 4.5, Theme.contrast(text.color, page.addBar.color))
            page.dayModel.setDraftContent("Pending idea")
            tryCompare(text, "text", "Pending idea")
            verify(Theme.contrast(text.color, page.addBar.color) >= 4.5)
            page.dayModel.cancelDraft()
        }

        // Every title bar has the same colours: My Day's, the import page's and the selection page's.
        function test_everyTitleBarLooksTheSame() {
            Shell.setThemeMode(2)
            tryCompare(Theme, "dark", true)
            Fixture.addTask("One", "2026-12-31")
            const page = makePage()
            tryCompare(page.dayModel, "hasItems", true)
            const own = findChild(page.header, "pageTitle").color
            page.menuChosen("import")
            let importPage = null
            tryVerify(() => (importPage = findChild(page, "importMultiplePage")) !== null && importPage.opened)
            const importBar = findChild(importPage.contentItem, "titleBar")
            compare(importBar.Material.foreground, own)
            compare(importBar.background.color, page.header.background.color)
            mouseClick(findChild(importPage.contentItem, "importBack"))
            tryVerify(() => findChild(page, "importMultiplePage") === null)
            page.menuChosen("multi-select")
            let selection = null
            tryVerify(() => (selection = findChild(page, "taskSelectionPage")) !== null && selection.opened)
            const selectionBar = findChild(selection.contentItem, "titleBar")
            compare(selectionBar.Material.foreground, own)
            compare(selectionBar.background.color, page.header.background.color)
            mouseClick(findChild(selection.contentItem, "selectionBack"))
            tryVerify(() => findChild(page, "taskSelectionPage") === null)
        }

        // The root messages stand above the add bar while the page is shown.
        function test_messagesStandAboveTheAddBar() {
            const page = makePage()
            page.showMessage("Hello there")
            const bar = findChild(messages, "snackBar")
            tryVerify(() => bar.visible)
            const barBottom = bar.mapToItem(scene, 0, bar.height).y
            const addTop = page.addBar.mapToItem(scene, 0, 0).y
            verify(barBottom <= addTop, barBottom + " > " + addTop)
        }

        // The selection page: no title, no count under the list.
        function test_theSelectionPageCountsNothing() {
            Fixture.addTask("One", "2026-12-31")
            Fixture.addTask("Two", "2026-12-31")
            const page = makePage()
            tryCompare(page.dayModel, "hasItems", true)
            page.menuChosen("multi-select")
            let selection = null
            tryVerify(() => (selection = findChild(page, "taskSelectionPage")) !== null && selection.opened)
            tryVerify(() => findChild(selection.list.view, "taskRow1") !== null)
            mouseClick(findChild(findChild(selection.list.view, "taskRow0"), "rowSelectionCircle"))
            tryCompare(selection.dayModel, "selectedCount", 1)
            const bar = findChild(selection.contentItem, "titleBar")
            const texts = []
            const collect = item => {
                if (item.visible && item.text !== undefined && item.text !== "" && item.objectName !== "label")
                    texts.push(item.text)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(bar)
            compare(texts, [])
            const count = findChild(selection.list.view, "countText")
            verify(!count || !count.visible)
            mouseClick(findChild(selection.contentItem, "selectionBack"))
            tryVerify(() => findChild(page, "taskSelectionPage") === null)
        }

        function test_theDayQuestionInEachLanguage_data() {
            return [
                { tag: "en", question: "View the tasks of 2027-01-01?" },
                { tag: "es", question: "¿Ver las tareas del 2027-01-01?" },
                { tag: "ja", question: "2027-01-01 のタスクを表示しますか？" },
                { tag: "zh", question: "查看 2027-01-01 的任务？" },
            ]
        }

        function test_theDayQuestionInEachLanguage(data) {
            Shell.setLocale(data.tag)
            const page = makePage()
            compare(page.dayModel.shiftQuestion(1), data.question)
        }

        function test_theDrawerAndThePageShareTheirTitles_data() {
            return [{ tag: "en" }, { tag: "es" }, { tag: "ja" }, { tag: "zh" }]
        }

        function test_theDrawerAndThePageShareTheirTitles(data) {
            Shell.setLocale(data.tag)
            const page = makePage()
            const title = findChild(page, "pageTitle")
            compare(Shell.drawer.data(Shell.drawer.index(0, 0), 257), title.text) // TitleRole
            Fixture.setUndated(true)
            tryCompare(title, "text", Shell.drawer.data(Shell.drawer.index(1, 0), 257))
        }

        function test_theImportPagesHint() {
            const page = makePage()
            page.menuChosen("import")
            let importPage = null
            tryVerify(() => (importPage = findChild(page, "importMultiplePage")) !== null && importPage.opened)
            compare(findChild(importPage.contentItem, "importField").placeholderText,
                    "Paste task JSON or one task per line")
            mouseClick(findChild(importPage.contentItem, "importBack"))
            tryVerify(() => findChild(page, "importMultiplePage") === null)
        }

        // Each route shows its own list, also when it is opened directly ("--route /my-task" at start).
        function test_eachRouteShowsItsList() {
            const root = createTemporaryObject(rootComponent, scene)
            const shown = () => root.routerView.currentItem
            Shell.router.go("/my-task")
            tryVerify(() => shown() && shown().objectName === "myTaskPage")
            tryCompare(findChild(shown(), "pageTitle"), "text", "My Task")
            verify(shown().dayModel.undated)
            Shell.router.go("/")
            tryVerify(() => shown() && findChild(shown(), "pageTitle").text === "My Day")
            verify(!shown().dayModel.undated)
        }
    }
}
