import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Task
import Zelmarik.PlanEdit
import Zelmarik.Test

// The task edit page ("/task/:taskPk/edit"), the virtual task's page ("/ptask/:ptaskPk/edit"), their sub-task lists
// and "More" sections, and the plan editor's sub-plan list, on the shell's database at 2026-12-31 07:00 UTC, opened
// through the application's router as a day item's tap opens them.
Item {
    id: scene
    width: 480
    height: 900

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

    Component {
        id: subPlansComponent
        Item {
            property alias list: subPlans
            anchors.fill: parent
            PageScreenPort {
                id: port
            }
            SubPlanList {
                id: subPlans
                width: parent.width
                port: port
            }
        }
    }

    Component {
        id: moreComponent
        Item {
            property alias section: more
            anchors.fill: parent
            TaskDetailsMore {
                id: more
                width: parent.width
                expanded: true
            }
        }
    }

    TestCase {
        id: test
        name: "TaskPages"
        when: windowShown

        property var root: null

        function init() {
            Shell.setLocale("en")
            Shell.setThemeMode(1)
            Fixture.setNow("2026-12-31T07:00")
            Fixture.setSettings("UTC", "06:00", "none")
            Fixture.clear()
            ItemFixture.setSearchBroken(false)
            EditorFixture.clearCountdowns()
            EditorFixture.clearShortcuts()
            Shell.router.go("/")
            root = createTemporaryObject(rootComponent, scene)
        }

        // The pages go while the root that shows them is still there (a copy page's state belongs to the page
        // below it).
        function cleanup() {
            Shell.router.go("/")
            ItemFixture.setSearchBroken(false)
            EditorFixture.clearCountdowns()
            Shell.setLocale("en")
        }

        function shown() {
            return root.routerView.currentItem
        }

        // Opens a stored task's editor as a day item's tap does, and waits for it.
        function openTask(id) {
            DayItems.open("/task/" + id + "/edit")
            tryVerify(() => shown() && shown().objectName === "taskEditPage" && shown().pageModel.loaded)
            return shown()
        }

        function openPTask(id) {
            DayItems.open("/ptask/" + id + "/edit")
            tryVerify(() => shown() && shown().objectName === "pTaskDetailsPage" && shown().pageModel.loaded)
            return shown()
        }

        // Answers the page's confirmation with its confirm button.
        function confirm(owner) {
            let dialog = null
            tryVerify(() => (dialog = findChild(owner, "confirmDialog")) !== null && dialog.opened, 10000)
            findChild(dialog.footer, "confirmDialogConfirm").clicked()
            tryVerify(() => !dialog.visible)
        }

        function visibleChild(item, name) {
            const child = findChild(item, name)
            return child !== null && child.visible
        }

        // ---- reaching the pages ----

        function test_aTapOnADayRowOpensItsEditor() {
            Fixture.addTask("Call mum", "2026-12-31")
            tryVerify(() => shown() && shown().objectName === "myTaskPage")
            const day = shown()
            let row = null
            tryVerify(() => (row = findChild(day.list.view, "taskRow0")) !== null)
            findChild(row, "rowCard").clicked()
            tryVerify(() => shown().objectName === "taskEditPage" && shown().pageModel.loaded)
            compare(shown().pageModel.content, "Call mum")
            // Escape on a page without changes closes it.
            shown().forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryVerify(() => shown().objectName === "myTaskPage")
        }

        function test_theSubTaskAddButtonOpensTheNewTaskSheet() {
            const parent = EditorFixture.addTask({ content: "Trip", date: "2026-12-31" })
            EditorFixture.addTask({ content: "Pack", date: "2026-12-31", parent: parent })
            const page = openTask(parent)
            const list = findChild(page, "subTaskList")
            tryVerify(() => list.visible)
            findChild(list, "subTaskAddButton").clicked()
            let sheet = null
            tryVerify(() => (sheet = findChild(page, "newItemSheet")) !== null && sheet.opened, 10000)
            compare(sheet.title, "New Task")
            verify(sheet.asChild)
            compare(sheet.date, "2026-12-31")
            sheet.close()
        }

        // ---- the task edit page ----

        function test_aTaskWithAParentShowsNoReminderNorStartTimeAndAReadOnlyDate() {
            const parent = EditorFixture.addTask({ content: "Garden", date: "2026-12-31" })
            const child = EditorFixture.addTask({ content: "Buy soil", date: "2026-12-31", time: "09:00",
                                                  reminder: true, parent: parent })
            const page = openTask(child)
            compare(findChild(page, "frameTitle").text, "Edit Task")
            verify(!visibleChild(page, "reminderSwitch"))
            verify(!visibleChild(page, "reminderProblems"))
            verify(!visibleChild(page, "startTimeTile"))
            const date = findChild(page, "dateTile")
            verify(date.visible)
            verify(!date.editable)
            verify(!date.clearable)

            // A task without a parent has all three, and its date can be changed and cleared.
            const top = openTask(parent)
            verify(visibleChild(top, "reminderSwitch"))
            verify(visibleChild(top, "startTimeTile"))
            verify(findChild(top, "dateTile").editable)
            verify(findChild(top, "dateTile").clearable)
        }

        // The switch shows the stored flag, not whether one is stored: a reminder stored off shows off, and the
        // switch turns it on and off again, each time as saved.
        function test_theReminderSwitchFollowsTheStoredFlag() {
            const id = EditorFixture.addTask({ content: "Dentist", date: "2026-12-31", time: "18:00",
                                               reminder: false })
            compare(EditorFixture.task(id).reminder, false)
            const flip = (expected) => {
                const page = openTask(id)
                const row = findChild(page, "reminderSwitch")
                compare(row.checked, !expected)
                mouseClick(row)
                tryCompare(row, "checked", expected)
                compare(page.pageModel.reminder, expected)
                page.actions.save()
                tryVerify(() => shown().objectName === "myTaskPage", 5000, "flip " + expected + ": " + page.actions.problemsText)
                tryVerify(() => EditorFixture.task(id).reminder === expected)
            }
            flip(true)
            flip(false)
            flip(true)
        }

        function test_completedSetsAndClearsTheCompletionTime() {
            const page = openTask(EditorFixture.addTask({ content: "Read", date: "2026-12-31" }))
            const done = findChild(page, "completedSwitch")
            verify(!visibleChild(page, "completedAtTile"))
            done.toggle()
            done.toggled()
            tryCompare(page.pageModel, "done", true)
            verify(visibleChild(page, "completedAtTile"))
            // Now, in the device's zone (UTC here).
            compare(findChild(page, "completedAtValue").text, "2026-12-31 07:00")
            page.pageModel.pickCompletedTime(6, 15)
            compare(findChild(page, "completedAtValue").text, "2026-12-31 06:15")
            done.toggle()
            done.toggled()
            tryCompare(page.pageModel, "done", false)
            verify(!visibleChild(page, "completedAtTile"))
            verify(!page.editor.dirty)
        }

        function test_aNewDateKeepsTheStartTimesHourAndMinute() {
            const id = EditorFixture.addTask({ content: "Swim", date: "2026-12-31", time: "18:45" })
            const page = openTask(id)
            page.pageModel.pickDate("2027-01-04")
            compare(page.pageModel.date, "2027-01-04")
            verify(page.pageModel.startTime.startsWith("2027-01-04T18:45"), page.pageModel.startTime)
            // Clearing the date leaves the start time.
            page.pageModel.pickDate("")
            compare(page.pageModel.date, "")
            verify(page.pageModel.startTime.startsWith("2027-01-04T18:45"))
            page.pageModel.pickDate("2027-01-05")
            page.actions.save()
            tryVerify(() => shown().objectName !== "taskEditPage")
            compare(EditorFixture.task(id).date, "2027-01-05")
            compare(EditorFixture.task(id).time, "18:45:00")
        }

        function test_theReasonsTheReminderWillNotRing_data() {
            return [
                { tag: "deleted", task: { date: "2027-01-02", time: "09:00", deleted: true },
                  reasons: ["Task is already deleted"] },
                { tag: "done", task: { date: "2027-01-02", time: "09:00", done: true },
                  reasons: ["Task is already completed"] },
                // A stored task keeps no start time without a date: the date cleared on the page.
                { tag: "undated", task: { date: "2027-01-02", time: "09:00" }, clearDate: true,
                  reasons: ["No date set"] },
                // 07:00 UTC is 16:00 in Tokyo: 15:00 there has passed, 17:00 has not.
                { tag: "passed in its zone", task: { date: "2026-12-31", time: "15:00", zone: "Asia/Tokyo" },
                  reasons: ["Start time has passed"] },
                { tag: "later in its zone", task: { date: "2026-12-31", time: "17:00", zone: "Asia/Tokyo" },
                  reasons: [] },
            ]
        }

        function test_theReasonsTheReminderWillNotRing(data) {
            const options = Object.assign({ content: "Call", reminder: true }, data.task)
            const page = openTask(EditorFixture.addTask(options))
            if (data.clearDate)
                page.pageModel.pickDate("")
            compare(page.pageModel.reminderProblems, data.reasons)
            const box = findChild(page, "reminderProblems")
            compare(box.visible, data.reasons.length > 0)
            if (data.reasons.length > 0)
                compare(box.title, "This task will not remind you because:")
        }

        function test_syncDurationToPlanShowsOnlyForAChangedTimeOfAPlansTask() {
            const own = openTask(EditorFixture.addTask({ content: "Own", date: "2026-12-31", minutes: 10 }))
            own.pageModel.setTimeTakenSeconds(1200)
            verify(!visibleChild(own, "syncDurationButton"))

            const id = EditorFixture.addTask({ content: "Run", date: "2026-12-31", minutes: 30, planMinutes: 30 })
            const page = openTask(id)
            verify(!visibleChild(page, "syncDurationButton"))
            page.pageModel.setTimeTakenSeconds(45 * 60)
            verify(visibleChild(page, "syncDurationButton"))
            findChild(page, "syncDurationButton").clicked()
            compare(EditorFixture.planMinutes(id), 45)
            tryCompare(root.snackBars, "currentText", "Duration synced to plan")
            verify(!visibleChild(page, "syncDurationButton"))
            // A new time offers it again; the plan gone, it fails with its message.
            page.pageModel.setTimeTakenSeconds(50 * 60)
            verify(visibleChild(page, "syncDurationButton"))
            EditorFixture.removePlanOf(id)
            root.snackBars.dismiss()
            page.pageModel.syncDuration()
            tryCompare(root.snackBars, "currentText", "Failed to sync duration to plan")
            verify(visibleChild(page, "syncDurationButton"))

            // Clearing the time offers it too (the stored one was 30 minutes).
            page.pageModel.clearTimeTaken()
            compare(page.pageModel.timeTakenSeconds, 0)
            verify(!visibleChild(page, "clearTimeTakenButton"))
            verify(visibleChild(page, "syncDurationButton"))

            // The copy page never offers it.
            const copySource = openTask(EditorFixture.addTask({ content: "Walk", date: "2026-12-31", minutes: 5,
                                                                 planMinutes: 5 }))
            findChild(copySource, "copyButton").clicked()
            confirm(copySource)
            tryVerify(() => shown() !== copySource && shown() && shown().pageModel && shown().pageModel.copyMode)
            const copy = shown()
            // A copy is not stored yet: it counts as unsaved from the start.
            compare(findChild(copy, "frameTitle").text, "Copy Task *")
            copy.pageModel.setTimeTakenSeconds(20 * 60)
            verify(!visibleChild(copy, "syncDurationButton"))
            verify(!visibleChild(copy, "taskDetailsMore"))
        }

        function test_startCountdownNamesTheTimer_data() {
            return [
                { tag: "count-up", locale: "en", minutes: 0, name: "Tea Timing Finished", detail: "", countsUp: true,
                  autoContinue: false },
                { tag: "countdown", locale: "en", minutes: 25, name: "Tea Countdown Finished",
                  detail: "Tea 25min Countdown Finished", countsUp: false, autoContinue: true },
                { tag: "Chinese count-up", locale: "zh", minutes: 0, name: "Tea计时结束", detail: "", countsUp: true,
                  autoContinue: false },
                { tag: "Chinese countdown", locale: "zh", minutes: 25, name: "Tea倒计时结束",
                  detail: "Tea 25min 倒计时结束", countsUp: false, autoContinue: true },
            ]
        }

        function test_startCountdownNamesTheTimer(data) {
            const id = EditorFixture.addTask({ content: "Tea", date: "2026-12-31", minutes: data.minutes })
            Shell.setLocale(data.locale)
            const page = openTask(id)
            const start = findChild(page, "startCountdownButton")
            verify(start.visible)
            start.clicked()
            tryCompare(page.pageModel, "countdownActive", true)
            const timer = EditorFixture.countdown(id)
            compare(timer.name, data.name)
            compare(timer.detail, data.detail)
            compare(timer.state, "preparation")
            compare(timer.targetMs, data.minutes * 60000)
            compare(timer.countsUp, data.countsUp)
            compare(timer.autoContinue, data.autoContinue)
            compare(timer.hasPassedMs, 0)
        }

        function test_aDoneTasksCountdownStartsFullyPassed() {
            const id = EditorFixture.addTask({ content: "Tea", date: "2026-12-31", minutes: 10, done: true })
            const page = openTask(id)
            page.pageModel.startCountdown()
            const timer = EditorFixture.countdown(id)
            verify(timer.countsUp)
            compare(timer.hasPassedMs, 10 * 60000)
        }

        function test_aRunningCountdownShowsTheReducedBodyAndTheCompactPanel() {
            const parent = EditorFixture.addTask({ content: "Garden", date: "2026-12-31" })
            const id = EditorFixture.addTask({ content: "Weed", date: "2026-12-31", time: "08:00", minutes: 20,
                                               parent: parent })
            EditorFixture.runCountdown(id, 20)
            const page = openTask(id)
            // Picked up after the first frame.
            tryCompare(page.pageModel, "countdownActive", true)
            tryVerify(() => findChild(page, "reducedBody") !== null)
            verify(findChild(page, "fullEditor") === null)
            // The start time shows whatever the parent; the action row is hidden, the strip shown.
            verify(visibleChild(page, "startTimeTile"))
            verify(findChild(page, "fullCountdownPanel") !== null)
            verify(!visibleChild(page, "recordActions"))
            const strip = findChild(page, "countdownStrip")
            verify(strip && strip.visible)
            compare(strip.height, 48)
            strip.clicked()
            tryVerify(() => findChild(page, "fullEditor") !== null)
            verify(page.pageModel.editorExpanded)
            const compact = findChild(page, "compactCountdownPanel")
            verify(compact && compact.compact)
            verify(!visibleChild(page, "recordActions"))
            findChild(page, "compactCountdownTap").clicked(null)
            tryVerify(() => findChild(page, "reducedBody") !== null)
            // The panel done with it leaves the full editor with its action row.
            findChild(page, "fullCountdownPanel").finished()
            tryCompare(page.pageModel, "countdownActive", false)
            tryVerify(() => findChild(page, "fullEditor") !== null)
            verify(visibleChild(page, "recordActions"))
        }

        // The running countdown's buttons on the page, in every language: three buttons of one width, each label
        // whole, the hint under "Complete" on one line as wide as its third of the row. The row, which laid itself
        // out from its own width, once squeezed "Complete" to a sliver with its hint a letter a line.
        function test_theCountdownButtonsStandWholeOnThePage_data() {
            return ["en", "es", "ja", "zh"].map(locale => ({ tag: locale, locale: locale }))
        }

        function test_theCountdownButtonsStandWholeOnThePage(data) {
            Shell.setLocale(data.locale)
            const id = EditorFixture.addTask({ content: "Brew tea", date: "2026-12-31", time: "08:00", minutes: 5 })
            EditorFixture.runCountdown(id, 5)
            const page = openTask(id)
            tryCompare(page.pageModel, "countdownActive", true)
            tryVerify(() => findChild(page, "reducedBody") !== null)
            const row = findChild(page, "countdownControls")
            tryVerify(() => row.visible && row.width > 0)
            const names = ["countdownStop", "countdownComplete", "countdownPause"]
            const buttons = names.map(name => findChild(row, name))
            tryVerify(() => buttons.every(b => b.width > 0 && b.width === buttons[0].width), 5000,
                      buttons.map(b => b.width).join(", "))
            for (const b of buttons)
                verify(b.implicitContentWidth <= b.availableWidth + 1, b.objectName + " is cut: " + b.width)
            const hint = findChild(row, "countdownModifyHint")
            compare(hint.lineCount, 1)
            verify(hint.width >= (row.width - 16) / 3 - 1, hint.width + " of " + row.width)
            Shell.setLocale("en")
        }

        function test_aSavedCopyClosesBothPages_data() {
            return [
                { tag: "edited", content: "Bake rolls", stored: "Bake rolls@2026-12-31" },
                // A copy is stored by its Save even before any edit.
                { tag: "not edited", content: "", stored: "Bake bread@2026-12-31" },
            ]
        }

        function test_aSavedCopyClosesBothPages(data) {
            const id = EditorFixture.addTask({ content: "Bake bread", date: "2026-12-31" })
            const page = openTask(id)
            const depth = Shell.router.depth
            findChild(page, "copyButton").clicked()
            confirm(page)
            tryVerify(() => Shell.router.depth === depth + 1 && shown().pageModel && shown().pageModel.loaded)
            const copy = shown()
            verify(copy.pageModel.copyMode)
            verify(!visibleChild(copy, "copyButton"))
            verify(!visibleChild(copy, "deleteButton"))
            verify(copy.editor.dirty)
            if (data.content !== "")
                copy.pageModel.setContent(data.content)
            copy.actions.save()
            tryCompare(Shell.router, "depth", depth - 1)
            compare(shown().objectName, "myTaskPage")
            compare(EditorFixture.task(id).content, "Bake bread")
            const stored = Fixture.storedTasks()
            compare(stored.filter(t => t === data.stored).length, data.content === "" ? 2 : 1, stored)
        }

        function test_aMissingTaskOrAMalformedIdShowsTheNotFoundPage_data() {
            return [
                { tag: "missing task", location: "/task/AAAAAAAAAAAAAAAAAAAAAA/edit", title: "Task Not Found",
                  text: "Task not found" },
                { tag: "malformed task id", location: "/task/nonsense/edit", title: "Task Not Found",
                  text: "Task not found" },
                { tag: "missing virtual task", location: "/ptask/AAAAAAAAAAAAAAAAAAAAAA/edit",
                  title: "PTask Not Found", text: "PTask not found" },
                { tag: "malformed virtual task id", location: "/ptask/x/edit", title: "PTask Not Found",
                  text: "PTask not found" },
            ]
        }

        function test_aMissingTaskOrAMalformedIdShowsTheNotFoundPage(data) {
            DayItems.open(data.location)
            tryVerify(() => shown() && findChild(shown(), "notFoundText") !== null)
            compare(findChild(shown(), "notFoundText").text, data.text)
            compare(shown().title, data.title)
        }

        function test_savingAStoredTask() {
            const id = EditorFixture.addTask({ content: "Laundry", date: "2026-12-31" })
            const page = openTask(id)
            findChild(page, "taskContentField").text = "Laundry and ironing"
            verify(page.editor.dirty)
            page.actions.save()
            tryVerify(() => shown().objectName === "myTaskPage")
            compare(EditorFixture.task(id).content, "Laundry and ironing")
        }

        // ---- the virtual task's page ----

        function test_theBannersOfACancelledOrAbandonedTask_data() {
            return [
                { tag: "live", options: {}, banner: "" },
                { tag: "cancelled", options: { deleted: true }, banner: "Has been cancelled." },
                { tag: "abandoned", options: { abandoned: true }, banner: "Has been abandoned." },
                { tag: "both", options: { deleted: true, abandoned: true }, banner: "Has been cancelled." },
            ]
        }

        function test_theBannersOfACancelledOrAbandonedTask(data) {
            const page = openPTask(EditorFixture.addPTask(Object.assign({ content: "Stretch", day: "2026-12-31" },
                                                                        data.options)))
            compare(findChild(page, "frameTitle").text, "Task Details")
            compare(visibleChild(page, "pTaskBanner"), data.banner !== "")
            if (data.banner !== "")
                compare(findChild(page, "pTaskBannerText").text, data.banner)
            // A virtual task is never copied.
            verify(!visibleChild(page, "copyButton"))
        }

        function test_theConversionLinkOnlyWithoutAParent() {
            const parent = EditorFixture.addPTask({ content: "Workout", day: "2026-12-31" })
            const child = EditorFixture.addPTask({ content: "Warm up", day: "2026-12-31", parent: parent })
            verify(visibleChild(openPTask(parent), "virtualTaskConvert"))
            verify(!visibleChild(openPTask(child), "virtualTaskConvert"))
        }

        function test_theConversionStoresTheTaskAndItsSubTasks() {
            const id = EditorFixture.addPTask({ content: "Workout", day: "2026-12-31", subs: ["Warm up", "Run"] })
            const page = openPTask(id)
            const depth = Shell.router.depth
            findChild(page, "virtualTaskNotice").convertAction()
            tryCompare(Shell.router, "depth", depth - 1)
            const stored = Fixture.storedTasks()
            verify(stored.indexOf("Workout@2026-12-31") >= 0, stored)
            verify(stored.indexOf("Warm up@2026-12-31") >= 0, stored)
            verify(stored.indexOf("Run@2026-12-31") >= 0, stored)
            compare(EditorFixture.pTask(id).deleted, true)
        }

        function test_aFailingConversionKeepsThePage() {
            const id = EditorFixture.addPTask({ content: "Workout", day: "2026-12-31" })
            const page = openPTask(id)
            ItemFixture.setSearchBroken(true)
            page.pageModel.convert()
            tryVerify(() => root.snackBars.currentText.startsWith("Error: "))
            ItemFixture.setSearchBroken(false)
            compare(shown(), page)
            compare(EditorFixture.pTask(id).deleted, false)
        }

        function test_theStartTimeOnTheTasksOwnDayInItsZone() {
            const id = EditorFixture.addPTask({ content: "Stretch", day: "2026-03-05", zone: "Asia/Tokyo" })
            let page = openPTask(id)
            page.pageModel.chooseStartTime("2027-01-01T09:30:00")
            verify(page.editor.dirty)
            page.actions.save()
            tryVerify(() => shown().objectName === "myTaskPage")
            let row = EditorFixture.pTask(id)
            compare(row.localTime, "09:30:00")
            // 09:30 in Tokyo is 00:30 UTC.
            compare(row.startAtUtc, Date.UTC(2026, 2, 5, 0, 30))
            compare(row.timeType, "absolute")
            verify(row.changed)

            page = openPTask(id)
            page.pageModel.chooseStartTime(null)
            page.actions.save()
            tryVerify(() => shown().objectName === "myTaskPage")
            row = EditorFixture.pTask(id)
            compare(row.localTime, "")
            compare(row.startAtUtc, Date.UTC(2026, 2, 4, 15, 0))
        }

        function test_savingMarksTheVirtualTaskChanged() {
            const id = EditorFixture.addPTask({ content: "Stretch", day: "2026-12-31" })
            const page = openPTask(id)
            findChild(page, "taskContentField").text = "Stretch well"
            page.actions.save()
            tryVerify(() => shown().objectName === "myTaskPage")
            const row = EditorFixture.pTask(id)
            compare(row.content, "Stretch well")
            compare(row.timeType, "floating")
            verify(row.changed)
        }

        // ---- the sub-item lists and the "More" section ----

        function test_noSubTaskSectionWithoutChildren() {
            const page = openTask(EditorFixture.addTask({ content: "Alone", date: "2026-12-31" }))
            const list = findChild(page, "subTaskList")
            verify(!list.visible)
            compare(list.height, 0)
        }

        function test_sevenSubTasksScrollInA360HighBox() {
            const parent = EditorFixture.addTask({ content: "Move house", date: "2026-12-31" })
            for (let i = 1; i <= 7; ++i)
                EditorFixture.addTask({ content: "Box " + i, date: "2026-12-31", parent: parent })
            // A deleted one is never listed.
            EditorFixture.addTask({ content: "Box 8", date: "2026-12-31", parent: parent, deleted: true })
            const page = openTask(parent)
            const list = findChild(page, "subTaskList")
            tryCompare(list.model, "count", 7)
            verify(list.visible)
            compare(findChild(list, "subTaskRows").height, 360)
            verify(visibleChild(list, "subTaskAddButton"))
            // The relationship section no longer offers a parent.
            compare(page.pageModel.childCount, 7)
        }

        function test_aDragStoresTheNewOrder() {
            const parent = EditorFixture.addTask({ content: "Trip", date: "2026-12-31" })
            for (const name of ["Pack", "Drive", "Unpack"])
                EditorFixture.addTask({ content: name, date: "2026-12-31", parent: parent })
            const page = openTask(parent)
            const rows = findChild(page, "subTaskRows")
            tryCompare(rows, "count", 3)
            rows.moveRequested(2, 0)
            compare(EditorFixture.subTasks(parent), ["Unpack", "Pack", "Drive"])
            tryCompare(findChild(page, "subTaskList").model, "count", 3)
        }

        function test_aVirtualParentListsItsChildrenWithoutTheAddButton() {
            const id = EditorFixture.addPTask({ content: "Workout", day: "2026-12-31", subs: ["Warm up", "Run"] })
            const page = openPTask(id)
            const list = findChild(page, "subTaskList")
            tryCompare(list.model, "count", 2)
            verify(list.visible)
            verify(!visibleChild(list, "subTaskAddButton"))
            compare(findChild(list, "subTaskRows").height, 112)
            compare(page.pageModel.subItemCount, 2)
            // They can still be dragged; the moved one is marked changed.
            findChild(list, "subTaskRows").moveRequested(1, 0)
            compare(EditorFixture.subTasks(id, true), ["Run", "Warm up"])
        }

        function test_thePresetSwitchFollowsTheShortcuts() {
            const id = EditorFixture.addTask({ content: "Morning run", date: "2026-12-31" })
            const page = openTask(id)
            const more = findChild(page, "taskDetailsMore")
            more.expanded = true
            const preset = findChild(more, "presetSwitch")
            tryVerify(() => preset.visible)
            verify(!preset.checked)
            preset.toggle()
            preset.toggled()
            tryCompare(preset, "checked", true)
            compare(EditorFixture.shortcuts(), [id])
            preset.toggle()
            preset.toggled()
            tryCompare(preset, "checked", false)
            compare(EditorFixture.shortcuts(), [])
            // A list that sync wrote is followed too.
            EditorFixture.applySyncedShortcuts([id])
            tryCompare(preset, "checked", true)
            EditorFixture.applySyncedShortcuts([])
            tryCompare(preset, "checked", false)
        }

        function test_theMoreSectionOfEachKind() {
            // A task read without an update time shows "null" for it.
            const holder = createTemporaryObject(moreComponent, scene)
            holder.section.editor = ItemFixture.editor("task")
            const more = holder.section
            verify(visibleChild(more, "presetRow"))
            verify(!visibleChild(more, "whichDayRow"))
            compare(more.model.rows.count, 5)
            const values = []
            const labels = []
            for (let i = 0; i < more.children.length; ++i) {
                const row = more.children[i]
                if (row.objectName === "moreDetailRow") {
                    labels.push(row.title)
                    values.push(row.subtitle)
                }
            }
            compare(labels[0], "Update At")
            compare(values[0], "null")
            compare(labels[1], "Create At")

            // A virtual task: only "Which Day".
            holder.section.editor = ItemFixture.editor("virtualTask")
            verify(visibleChild(more, "whichDayRow"))
            compare(findChild(findChild(more, "whichDayRow"), "moreRowValue").text, "2026-12-31")
            verify(!visibleChild(more, "presetRow"))
            compare(more.model.rows.count, 0)
        }

        function test_theSubPlanList() {
            const holder = createTemporaryObject(subPlansComponent, scene)
            holder.list.plan = EditorFixture.addPlanWithSubs("Fitness", 6)
            const list = holder.list
            tryCompare(list.model, "count", 6)
            verify(list.visible)
            tryCompare(findChild(list, "subPlanRows"), "height", 360)
            verify(visibleChild(list, "subPlanAddButton"))
            findChild(list, "subPlanRows").moveRequested(5, 0)
            compare(EditorFixture.subPlans(holder.list.plan),
                    ["Fitness 6", "Fitness 1", "Fitness 2", "Fitness 3", "Fitness 4", "Fitness 5"])

            holder.list.plan = EditorFixture.addPlanWithSubs("Empty", 0)
            tryCompare(list.model, "count", 0)
            verify(!list.visible)
        }
    }
}
