import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Test

// Screenshots (with ZMK_SHOT_DIR, under Xvfb) of the plan editor's blocks over a real plan draft: the three shapes
// of "Description" above "Plan Controls" with a few conditions, light and dark, narrow and wide, in the four
// languages; and the chip dialog and the Add dialog.
Item {
    id: scene
    width: 640
    height: 1000
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Component {
        id: pageComponent
        Flickable {
            id: page
            anchors.fill: parent
            contentHeight: blocks.implicitHeight
            property alias editor: planEditor
            property alias description: descriptionSection
            property alias controls: controlsSection
            PageScreenPort {
                id: pagePort
            }
            TestPlanEditor {
                id: planEditor
            }
            Column {
                id: blocks
                width: page.width
                topPadding: 8
                DescriptionSection {
                    id: descriptionSection
                    width: parent.width
                    editor: planEditor
                    port: pagePort
                    availableHeight: scene.height
                }
                PlanControlsSection {
                    id: controlsSection
                    width: parent.width
                    editor: planEditor
                    port: pagePort
                }
            }
        }
    }

    TestCase {
        name: "PlanBlockShots"
        when: windowShown

        function cleanup() {
            Shell.setLocale("en")
            scene.width = 640
            Theme.dark = false
        }

        function save(file) {
            mouseMove(scene, scene.width - 1, scene.height - 1)
            Settle.settle(scene)
            if (shotFolder === "")
                return
            let saved = false
            scene.Window.contentItem.grabToImage(result => {
                verify(result.saveToFile(shotFolder + "/" + file))
                saved = true
            })
            tryVerify(() => saved, 5000)
        }

        function shots_data() {
            return [
                { tag: "en_light", locale: "en", dark: false, width: 640 },
                { tag: "en_dark", locale: "en", dark: true, width: 640 },
                { tag: "zh_light_narrow", locale: "zh", dark: false, width: 360 },
                { tag: "ja_dark", locale: "ja", dark: true, width: 640 },
                { tag: "es_light_narrow", locale: "es", dark: false, width: 360 },
            ]
        }

        function shapes_data() {
            const shapes = [
                { shape: "text", keys: { desc: "Water the plants on the balcony", max_count: 3,
                                         delay_if: ["{{ rain }}"], start_if: ["exam"] } },
                { shape: "list", keys: { desc: ["Push-ups", "Squats", "Plank for one minute", "Lunges", "Burpees",
                                                "Stretch"], index: 2, off: true, sleep: 1,
                                         stop_if: ["{{ sick }}", "holiday"] } },
                { shape: "source", keys: { desc: { source: "clipping", id: "0190b6a2-8f3e-7c3a-9a7e-3b2f1c4d5e6f",
                                                   name: "Quotes", format: "Today: {{ content }}" },
                                           del_if: ["{{ done }}"] } },
            ]
            const rows = []
            for (const s of shots_data())
                for (const shape of shapes)
                    rows.push(Object.assign({}, s, shape, { tag: shape.shape + "_" + s.tag }))
            return rows
        }

        function test_shapes_data() {
            return shapes_data()
        }

        function test_shapes(data) {
            Shell.setLocale(data.locale)
            scene.width = data.width
            Theme.dark = data.dark
            const page = createTemporaryObject(pageComponent, scene)
            page.editor.start(data.keys)
            compare(page.description.description.shape, data.shape)
            save("plan_blocks_" + data.tag + ".png")
        }

        function test_chipDialogs() {
            const page = createTemporaryObject(pageComponent, scene)
            page.editor.start({ desc: "Read", delay_if: ["{{ rain }}"] })
            Settle.settle(page)
            const list = findChild(page.controls, "conditions_delay_if")
            // The clicks themselves are tried in tst_plan_blocks.qml; here only what they open is looked at.
            list.actions.tapChip("{{ rain }}")
            let dialog = null
            // The first dialog of the run is compiled and drawn by the software renderer: give it time on a busy machine.
            tryVerify(() => (dialog = findChild(scene, "chipChoiceDialog")) !== null && dialog.opened, 20000)
            save("plan_blocks_chip_dialog.png")
            dialog.close()
            tryVerify(() => findChild(scene, "chipChoiceDialog") === null)
            // The flow that asked resumes after its dialog has gone; until then the list takes no new action.
            tryVerify(() => !list.actions.busy)
            list.actions.addItem()
            tryVerify(() => (dialog = findChild(scene, "chipAddDialog")) !== null && dialog.opened, 20000)
            dialog.field.text = "{{ snow }}"
            save("plan_blocks_add_dialog.png")
            dialog.close()
            tryVerify(() => findChild(scene, "chipAddDialog") === null)
        }
    }
}
