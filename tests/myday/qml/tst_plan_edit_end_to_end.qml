import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Test

// The plan editor tried as a user would, in the whole shell with the reference inference server on a loopback port
// (the inference server row points at it): today's task of a daily plan is opened from My Day, its plan from the
// task's relationship row; the daily trigger gives way to a weekly one on Tuesday and the plan is saved; the day
// views of the coming week then plan the plan's task for Tuesday only.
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

    TestCase {
        name: "PlanEditEndToEnd"
        when: windowShown

        property var root: null

        function init() {
            Shell.setLocale("en")
            Shell.setThemeMode(1)
            // A Thursday.
            Fixture.setNow("2026-12-31T07:00")
            Fixture.setSettings("UTC", "06:00", "none")
            Fixture.clear()
            Shell.router.go("/")
        }

        function cleanup() {
            Shell.router.go("/")
        }

        function shown() {
            return root.routerView.currentItem
        }

        function settled() {
            tryVerify(() => !root.routerView.busy, 5000)
        }

        function popup(owner, name) {
            let found = null
            tryVerify(() => (found = findChild(owner, name)) !== null && found.opened, 10000, name)
            return found
        }

        // Scrolls a page body so that `item` is in view, then clicks it.
        function clickInView(flick, item) {
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.max(0, Math.min(y - flick.height / 2, flick.contentHeight - flick.height))
            waitForRendering(flick)
            mouseClick(item)
        }

        function rowTitles(page) {
            const titles = []
            for (let i = 0; i < page.dayModel.rowCount(); ++i) {
                const row = findChild(page.list.view, "taskRow" + i)
                titles.push(row ? findChild(row, "rowTitle").text : "?")
            }
            return titles.join(", ")
        }

        // The day view of `day` with its planned tasks asked for, as the footer's button asks.
        function plannedOn(page, day) {
            verify(page.dayModel.pickDay(day))
            tryCompare(page.dayModel, "shownDate", day)
            tryCompare(page.dayModel, "loading", false, 10000)
            tryCompare(page.dayModel, "generateEntry", "planned", 10000)
            let button = null
            tryVerify(() => (button = findChild(page.list.view, "generateButton")) !== null && button.visible, 10000)
            // The list's rows of the day before may still be leaving: the button is clicked where it comes to rest.
            let last = null
            tryVerify(() => {
                const at = button.mapToItem(null, 0, 0)
                const still = last !== null && at.x === last.x && at.y === last.y
                last = at
                return still
            }, 5000)
            waitForRendering(page)
            // The previous day's click was on the same spot: two clicks within the double-click time are a double
            // click, which a button does not take as a click.
            wait(Qt.styleHints.mouseDoubleClickInterval + 20)
            mouseClick(button)
            // Either the planned tasks are listed, or the footer says that none were generated.
            tryVerify(() => !page.dayModel.generating
                            && (page.dayModel.generateEntry === "" || page.dayModel.nothingGenerated), 15000,
                      day + ": " + page.dayModel.generateEntry + " " + page.dayModel.generating + " "
                      + page.dayModel.nothingGenerated + " [" + rowTitles(page) + "]")
            // The rows of the new list are made after the model has it: every row is read once it stands.
            tryVerify(() => rowTitles(page).indexOf("?") < 0, 5000, day + ": [" + rowTitles(page) + "]")
            return rowTitles(page)
        }

        function test_aDailyPlanMadeWeeklyFromItsTaskIsPlannedOnItsWeekdayOnly() {
            Fixture.useInferenceServer()
            Fixture.addDailyPlan("Water the plants")
            root = createTemporaryObject(rootComponent, scene)
            tryVerify(() => shown() && shown().objectName === "myTaskPage")
            const myDay = shown()
            // Today's task of the plan: generated when the program shows My Day first, else by the footer's
            // "Generate today's tasks from plans".
            tryVerify(() => rowTitles(myDay) !== "" || findChild(myDay.list.view, "generateButton") !== null
                            && findChild(myDay.list.view, "generateButton").visible
                            && myDay.dayModel.generateEntry === "today", 15000)
            if (rowTitles(myDay) === "") {
                waitForRendering(myDay)
                mouseClick(findChild(myDay.list.view, "generateButton"))
            }
            tryVerify(() => rowTitles(myDay) === "Water the plants", 15000,
                      "[" + rowTitles(myDay) + "] " + myDay.dayModel.generateEntry + " " + Fixture.storedTasks().join())

            // The task, then its plan from the relationship row.
            mouseClick(findChild(myDay.list.view, "taskRow0"))
            tryVerify(() => shown() !== myDay && shown().objectName === "taskEditPage" && shown().pageModel.found,
                      10000)
            settled()
            const taskPage = shown()
            const planRow = findChild(taskPage, "planRow")
            clickInView(findChild(taskPage, "taskEditBody").item, planRow)
            tryVerify(() => shown().objectName === "planEditPage" && shown().pageModel.found, 10000)
            settled()
            const planPage = shown()
            compare(planPage.pageModel.triggers.count, 1)

            // A weekly trigger on Tuesday through "+".
            mouseClick(findChild(planPage, "addTriggerButton"))
            const sheet = popup(planPage, "triggerKindSheet")
            mouseClick(findChild(sheet.contentItem, "kindOption_weekly"))
            let dialog = popup(planPage, "triggerEditorDialog")
            const weekly = findChild(dialog, "weeklyForm")
            verify(weekly !== null)
            // Sunday first: Tuesday is the third chip.
            for (let i = 0; i < 7; ++i) {
                const chip = findChild(weekly, "dayChip" + i)
                if (chip.checked !== (i === 2)) {
                    // The chips are laid out again after each change (the sentence above them changes too).
                    waitForRendering(weekly)
                    mouseClick(chip)
                    // The chips are made anew from the form's state after each change: the next one is looked up
                    // once that has happened.
                    tryVerify(() => findChild(weekly, "dayChip" + i) !== chip, 5000)
                    tryCompare(findChild(weekly, "dayChip" + i), "checked", i === 2)
                }
            }
            for (let i = 0; i < 7; ++i)
                compare(findChild(weekly, "dayChip" + i).checked, i === 2, "day " + i)
            mouseClick(findChild(dialog.footer, "triggerSave"))
            tryCompare(planPage.pageModel.triggers, "count", 2, 10000)
            tryVerify(() => !planPage.pageModel.triggers.busy, 10000)
            tryVerify(() => !dialog.visible, 10000)

            // The daily one goes.
            mouseClick(findChild(planPage, "triggerRow0"))
            dialog = popup(planPage, "triggerEditorDialog")
            mouseClick(findChild(dialog.footer, "triggerDelete"))
            tryCompare(planPage.pageModel.triggers, "count", 1, 10000)
            tryVerify(() => !planPage.pageModel.triggers.busy, 10000)
            compare(findChild(planPage, "triggerRow0").label, "weekly")

            mouseClick(findChild(planPage, "saveButton"))
            tryVerify(() => shown() === taskPage, 10000)
            settled()
            mouseClick(findChild(taskPage, "frameBack"))
            tryVerify(() => shown() === myDay, 10000)
            settled()

            // The coming week: Friday 1 January to Thursday 7 January.
            const days = ["2027-01-01", "2027-01-02", "2027-01-03", "2027-01-04", "2027-01-05", "2027-01-06",
                          "2027-01-07"]
            for (const day of days) {
                compare(plannedOn(myDay, day), day === "2027-01-05" ? "Water the plants" : "", day)
                // Under Xvfb (ZMK_SCREENSHOT_DIR set) Tuesday's day view stays in the build folder.
                if (day === "2027-01-05" && Fixture.screenshotFolder() !== "") {
                    waitForRendering(myDay)
                    grabImage(scene.Window.window.contentItem).save(Fixture.screenshotFolder()
                                                                    + "/plan_edit_end_to_end_tuesday.png")
                }
            }
        }
    }
}
