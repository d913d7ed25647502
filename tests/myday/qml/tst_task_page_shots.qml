import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Task
import Zelmarik.Test

// The task edit page (the full editor of a task with its sub-tasks, and with a running countdown: the reduced body
// and the expanded editor over the compact panel) and the virtual task's page, as a new user sees them in a narrow
// window (and one wide one), in the four languages, in both themes. On a real window system (the Xvfb run) each is saved as a
// screenshot into the build folder (task_edit_*.png, task_countdown_*.png, task_countdown_expanded_*.png,
// ptask_details_*.png); offscreen the same steps run without saving.
Item {
    id: scene
    width: 420
    height: 860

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
        name: "TaskPageShots"
        when: windowShown

        property var root: null

        function init() {
            Fixture.setNow("2026-12-31T07:00")
            Fixture.setSettings("UTC", "06:00", "none")
            Fixture.clear()
            EditorFixture.clearCountdowns()
            Shell.router.go("/")
        }

        function cleanup() {
            Shell.router.go("/")
            scene.width = 420
            scene.height = 860
            EditorFixture.clearCountdowns()
            Shell.setThemeMode(1)
            Shell.setLocale("en")
        }

        function shoot(name) {
            const folder = Fixture.screenshotFolder()
            const window = scene.Window.window
            Settle.settle(window.contentItem)
            if (folder === "")
                return
            grabImage(window.contentItem).save(folder + "/" + name + ".png")
        }

        function open(location, name) {
            DayItems.open(location)
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === name
                      && !root.routerView.busy)
            return root.routerView.currentItem
        }

        function test_shots_data() {
            return [
                { tag: "en light", locale: "en", theme: 1 },
                { tag: "en dark", locale: "en", theme: 2 },
                { tag: "ja light", locale: "ja", theme: 1 },
                { tag: "zh dark", locale: "zh", theme: 2 },
                { tag: "es light", locale: "es", theme: 1 },
                { tag: "en wide", locale: "en", theme: 1, width: 1000, height: 760 },
            ]
        }

        function test_shots(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.theme)
            const suffix = data.locale + (data.theme === 2 ? "_dark" : "") + (data.width ? "_wide" : "")
            scene.width = data.width || 420
            scene.height = data.height || 860
            root = createTemporaryObject(rootComponent, scene)

            const parent = EditorFixture.addTask({ content: "Spring cleaning", date: "2026-12-31", time: "09:30",
                                                   minutes: 90, reminder: true, planMinutes: 60 })
            for (const sub of ["Windows", "Kitchen", "Attic"])
                EditorFixture.addTask({ content: sub, date: "2026-12-31", parent: parent })
            let page = open("/task/" + parent + "/edit", "taskEditPage")
            tryCompare(page.pageModel, "childCount", 3)
            page.pageModel.setTimeTakenSeconds(75 * 60)
            shoot("task_edit_" + suffix)
            const flick = findChild(page, "fullEditor").parent.parent
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            shoot("task_edit_lower_" + suffix)

            const tea = EditorFixture.addTask({ content: "Brew tea", date: "2026-12-31", time: "08:00", minutes: 5 })
            EditorFixture.runCountdown(tea, 5)
            page = open("/task/" + tea + "/edit", "taskEditPage")
            tryCompare(page.pageModel, "countdownActive", true)
            tryVerify(() => findChild(page, "reducedBody") !== null)
            shoot("task_countdown_" + suffix)
            page.pageModel.editorExpanded = true
            tryVerify(() => findChild(page, "compactCountdownPanel") !== null)
            shoot("task_countdown_expanded_" + suffix)

            const workout = EditorFixture.addPTask({ content: "Morning workout", day: "2026-12-31", planMinutes: 45,
                                                     subs: ["Warm up", "Run 5 km"] })
            page = open("/ptask/" + workout + "/edit", "pTaskDetailsPage")
            tryCompare(page.pageModel, "subItemCount", 2)
            shoot("ptask_details_" + suffix)
            const abandoned = EditorFixture.addPTask({ content: "Evening walk", day: "2026-12-31", abandoned: true })
            page = open("/ptask/" + abandoned + "/edit", "pTaskDetailsPage")
            shoot("ptask_abandoned_" + suffix)
        }
    }
}
