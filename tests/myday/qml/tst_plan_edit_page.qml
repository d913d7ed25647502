import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Task
import Zelmarik.Test

// The plan edit page ("/plan/:planPk/edit") on the shell's database, opened through the application's router as a
// plan card's tap or a task's relationship row opens it.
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

    MemoryClipboard {
        id: clipboard
    }

    TestCase {
        id: test
        name: "PlanEditPage"
        when: windowShown

        property var root: null

        function init() {
            Shell.setLocale("en")
            Shell.setThemeMode(1)
            Fixture.setNow("2026-12-31T07:00")
            Fixture.setSettings("UTC", "06:00", "none")
            Fixture.clear()
            Shell.router.go("/")
            root = createTemporaryObject(rootComponent, scene)
            ScreenHost.clipboard = clipboard
            clipboard.text = ""
        }

        function cleanup() {
            Shell.router.go("/")
            while (root && root.snackBars.showing)
                root.snackBars.dismiss()
        }

        function shown() {
            return root.routerView.currentItem
        }

        function openPlan(plan) {
            DayItems.open("/plan/" + ItemFixture.planIdOf(plan) + "/edit")
            tryVerify(() => shown() && shown().objectName === "planEditPage" && shown().pageModel.found)
            return shown()
        }

        function test_aStoredPlanOpensWithItsSectionsAndSavesItsEdits() {
            const plan = ItemFixture.storePlan({ desc: "Water plants", triggers: ['{"pattern":"DateRP","every":["day"]}',
                                                                               '{"pattern":"DateRP","every":["Mon"]}'] })
            const page = openPlan(plan)
            compare(findChild(page, "frameTitle").text, "Edit Plan")
            verify(findChild(page, "descriptionSection").visible)
            verify(findChild(page, "planControlsSection").visible)
            verify(findChild(page, "styleSection").visible)
            compare(page.pageModel.triggers.count, 2)
            verify(!findChild(page, "unreadableNotice").visible)

            findChild(page, "descriptionSection").description.setDescText("Water the plants")
            verify(page.editor.dirty)
            page.actions.save()
            tryVerify(() => ItemFixture.storedPlans().indexOf("Water the plants") >= 0)
        }

        function test_exportCopiesTheStoredRuleNotTheUnsavedDraft() {
            const page = openPlan(ItemFixture.storePlan({ desc: "Stretch" }))
            findChild(page, "descriptionSection").description.setDescText("Unsaved")
            page.pageModel.menuSelected("export")
            tryVerify(() => clipboard.text !== "")
            verify(clipboard.text.indexOf("Stretch") >= 0, clipboard.text)
            verify(clipboard.text.indexOf("Unsaved") < 0, clipboard.text)
        }

        function test_aMissingPlanShowsPlanNotFound() {
            DayItems.open("/plan/AAAAAAAAAAAAAAAAAAAAAA/edit")
            tryVerify(() => shown() && findChild(shown(), "notFoundText") !== null)
            compare(findChild(shown(), "notFoundText").text, "Plan not found")
            compare(shown().title, "Plan Not Found")
        }
    }
}
