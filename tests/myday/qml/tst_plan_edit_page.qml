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

        function test_aCopyPageHasNoDeleteNorSubPlansAndItsSaveClosesTheOriginal() {
            const plan = EditorFixture.addPlanWithSubs("Garden", 2)
            const original = openPlan(plan)
            const depth = Shell.router.depth
            findChild(original, "copyButton").clicked()
            let dialog = null
            tryVerify(() => (dialog = findChild(original, "confirmDialog")) !== null && dialog.opened, 3000)
            findChild(dialog.footer, "confirmDialogConfirm").clicked()
            tryVerify(() => shown() !== original && shown().objectName === "planEditPage" && shown().pageModel.found)
            const copy = shown()
            compare(findChild(copy, "frameTitle").text, "Copy Plan")
            verify(!findChild(copy, "deleteButton").visible)
            verify(!findChild(copy, "subPlanList").visible)
            findChild(copy, "descriptionSection").description.setDescText("Garden copy")
            copy.actions.save()
            // The copy is stored and both pages close.
            tryVerify(() => ItemFixture.storedPlans().indexOf("Garden copy") >= 0, 3000,
                      String(ItemFixture.storedPlans()))
            tryCompare(Shell.router, "depth", depth - 1)
        }

        function test_aMissingPlanShowsPlanNotFound() {
            DayItems.open("/plan/AAAAAAAAAAAAAAAAAAAAAA/edit")
            tryVerify(() => shown() && findChild(shown(), "notFoundText") !== null)
            compare(findChild(shown(), "notFoundText").text, "Plan not found")
            compare(shown().title, "Plan Not Found")
        }

        // Under Xvfb (ZMK_SCREENSHOT_DIR set) the page with two triggers, a list description and plan controls is
        // saved as plan_edit_<language>[_dark][_narrow].png into the build folder.
        function test_shots_data() {
            return [
                { tag: "en light", locale: "en", theme: 1, width: 480 },
                { tag: "en dark", locale: "en", theme: 2, width: 480 },
                { tag: "en narrow", locale: "en", theme: 1, width: 320 },
                { tag: "ja light", locale: "ja", theme: 1, width: 480 },
                { tag: "zh light", locale: "zh", theme: 1, width: 480 },
                { tag: "es light", locale: "es", theme: 1, width: 480 },
            ]
        }

        function test_shots(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.theme)
            scene.width = data.width
            const plan = ItemFixture.storePlan({ desc: "Morning routine", descLines: ["Stretch", "Shower", "Breakfast"], at: "07:30", tags: ["home"],
                                                 triggers: ['{"pattern":"DateRP","every":["day"]}',
                                                            '{"pattern":"DateRP","every":["Sat","Sun"]}'] })
            const page = openPlan(plan)
            // The page's push transition ends first.
            wait(800)
            const folder = Fixture.screenshotFolder()
            const window = scene.Window.window
            waitForRendering(window.contentItem)
            scene.width = 480
            if (folder === "")
                return
            const suffix = data.locale + (data.theme === 2 ? "_dark" : "") + (data.width < 480 ? "_narrow" : "")
            grabImage(window.contentItem).save(folder + "/plan_edit_" + suffix + ".png")
        }
    }
}
