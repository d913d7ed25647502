import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Test

// The quick-add sheet of a new plan as "My Plans" opens it: its category row starts on the category selected on the
// page, offers the categories read when it opened, and the plan goes where the row says; a sub-plan's sheet has no
// category row; the text field starts with the draft's text and holds the focus. In the Xvfb run the sheet with
// its category row is saved, light and dark (new_plan_sheet_*.png).
Item {
    id: scene
    width: 480
    height: 760

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Component {
        id: pageComponent
        PlansPage {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "NewPlanSheet"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            PackFixture.clear()
        }

        function cleanup() {
            PackFixture.clear()
        }

        function makePage() {
            const page = createTemporaryObject(pageComponent, scene, {})
            verify(page)
            tryCompare(page.plans, "loading", false)
            return page
        }

        function openedSheet(owner) {
            let found = null
            tryVerify(() => (found = findChild(owner, "newItemSheet")) !== null && found.opened, 10000)
            return found
        }

        function addPlan(page, sheet, text) {
            findChild(sheet.contentItem, "newItemContent").text = text
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => findChild(page, "newItemSheet") === null)
        }

        function test_theCategoryRowStartsOnTheSelectedCategoryAndDecidesWhereThePlanGoes() {
            const home = PackFixture.addCategory("Home")
            const work = PackFixture.addCategory("Work")
            const page = makePage()
            PackFixture.selectCategory(work)

            page.openNewPlanSheet()
            let sheet = openedSheet(page)
            let row = findChild(sheet.contentItem, "categoryTile")
            verify(row.visible)
            compare(row.label, "Category")
            compare(sheet.draft.categoryNames, ["Home", "Work"])
            compare(row.valueText, "Work")
            verify(sheet.textField.activeFocus)
            // Another category chosen: the row shows it and the plan goes there.
            sheet.draft.setCategory(0)
            compare(row.valueText, "Home")
            addPlan(page, sheet, "Water the plants")
            tryVerify(() => PackFixture.planOrder(home).length === 1)
            compare(PackFixture.planOrder(work), [])

            // The draft started afresh; choosing none shows the page's category again, which the plan then gets.
            page.openNewPlanSheet()
            sheet = openedSheet(page)
            row = findChild(sheet.contentItem, "categoryTile")
            compare(row.valueText, "Work")
            sheet.draft.setCategory(0)
            sheet.draft.setCategory(-1)
            compare(row.valueText, "Work")
            addPlan(page, sheet, "File the notes")
            tryVerify(() => PackFixture.planOrder(work).length === 1)
        }

        function test_withoutASelectedCategoryTheRowReadsUncategorized() {
            PackFixture.addCategory("Home")
            const page = makePage()
            page.openNewPlanSheet()
            const sheet = openedSheet(page)
            compare(findChild(sheet.contentItem, "categoryTile").valueText, "Uncategorized")
            mouseClick(findChild(sheet.contentItem, "sheetHeaderCancel"))
            tryVerify(() => findChild(page, "newItemSheet") === null)
        }

        function test_theTextStartsWithTheDraftAndASubPlanSheetHasNoCategoryRow() {
            PackFixture.addCategory("Home")
            const page = makePage()
            page.openNewPlanSheet()
            let sheet = openedSheet(page)
            sheet.textField.text = "Half-typed plan"
            sheet.close() // swiped away: the draft keeps the text
            tryVerify(() => findChild(page, "newItemSheet") === null)
            page.openNewPlanSheet()
            sheet = openedSheet(page)
            compare(sheet.textField.text, "Half-typed plan")
            mouseClick(findChild(sheet.contentItem, "sheetHeaderCancel"))
            tryVerify(() => findChild(page, "newItemSheet") === null)

            Popups.open(page, "qrc:/Zelmarik/Task/NewItemSheet.qml", { title: "New Plan", kind: "plan", asChild: true })
            sheet = openedSheet(page)
            verify(!findChild(sheet.contentItem, "categoryTile").visible)
            compare(sheet.draft.categoryNames, [])
            sheet.close()
            tryVerify(() => findChild(page, "newItemSheet") === null)
        }
    }

    TestCase {
        name: "NewPlanSheetShots"
        when: windowShown

        function cleanup() {
            Shell.setThemeMode(1)
            PackFixture.clear()
        }

        function test_sheet() {
            if (shotFolder === "")
                skip("screenshots are taken in the Xvfb run")
            PackFixture.addCategory("Home")
            const work = PackFixture.addCategory("Work")
            for (const mode of [1, 2]) {
                Shell.setThemeMode(mode)
                const page = createTemporaryObject(pageComponent, scene, {})
                tryCompare(page.plans, "loading", false)
                PackFixture.selectCategory(work)
                page.openNewPlanSheet()
                let sheet = null
                tryVerify(() => (sheet = findChild(page, "newItemSheet")) !== null && sheet.opened, 10000)
                // The program's window gives its popups the theme; this scene's window is no application window.
                sheet.Material.theme = mode === 2 ? Material.Dark : Material.Light
                sheet.textField.text = "Water the plants"
                Settle.settle(scene)
                let saved = false
                scene.Window.contentItem.grabToImage(result => {
                    verify(result.saveToFile(shotFolder + "/new_plan_sheet_" + (mode === 2 ? "dark" : "light") + ".png"))
                    saved = true
                })
                tryVerify(() => saved, 5000)
                sheet.close()
                tryVerify(() => findChild(page, "newItemSheet") === null)
                page.destroy()
            }
        }
    }
}
