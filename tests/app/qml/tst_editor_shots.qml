import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Test

// Screenshots of the editor frame with its problems panel and of the colour picker, light and dark, saved into
// `shotFolder` (the Xvfb run: ZMK_SHOT_DIR); the offscreen run only builds the scenes.
Item {
    id: scene
    width: 560
    height: 760

    Component {
        id: editorComponent
        Item {
            id: holder
            anchors.fill: parent
            property alias frame: frame
            property alias section: section
            EntityEditorFrame {
                id: frame
                anchors.fill: parent
                title: "Edit Plan"
                editor: TestEditModel {
                    testKind: "plan"
                    testUuid: "AAECAwQFBgcICQoLDA0ODw"
                    offersRestore: true
                    offersDeleteForever: true
                }
                port: RecordingScreenPort {}
                deleteTitle: "Delete Plan"
                menuItems: [{ value: "export", text: "Export plan" }]
                ScrollView {
                    anchors.fill: parent
                    contentWidth: availableWidth
                    ColumnLayout {
                        width: parent.width
                        spacing: 8
                        TextField {
                            Layout.fillWidth: true
                            Layout.margins: 16
                            placeholderText: "Description"
                        }
                        StyleSection {
                            id: section
                            Layout.fillWidth: true
                            editor: frame.editor
                        }
                    }
                }
            }
        }
    }

    TestCase {
        name: "EditorShots"
        when: windowShown

        function init() {
            Shell.setLocale("en")
        }

        function save(item, file) {
            if (shotFolder === "")
                return
            let saved = false
            item.grabToImage(result => {
                verify(result.saveToFile(shotFolder + "/" + file))
                saved = true
            })
            tryVerify(() => saved, 5000)
        }

        function test_editorWithItsProblemsPanel_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
        }

        function test_editorWithItsProblemsPanel(data) {
            const holder = createTemporaryObject(editorComponent, scene)
            holder.Material.theme = data.dark ? Material.Dark : Material.Light
            const frame = holder.frame
            frame.editor.text = "changed"
            frame.editor.testProblems = ["Description must not be empty", "Trigger 2: \"every\" must be a number"]
            frame.editor.testConflict = true
            frame.editor.failure = ""
            holder.section.styleModel.setHide(true)
            holder.section.styleModel.applyPickedColor(StylePalette.values[5])
            mouseClick(findChild(frame, "saveButton"))
            tryCompare(frame.actions, "busy", false)
            verify(findChild(frame, "problemsPanel").visible)
            Settle.settle(holder)
            save(holder, "editor_frame_problems_" + data.tag + ".png")
        }

        function test_colorPicker_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
        }

        function test_colorPicker(data) {
            const holder = createTemporaryObject(editorComponent, scene)
            holder.Material.theme = data.dark ? Material.Dark : Material.Light
            holder.section.styleModel.applyPickedColor(StylePalette.values[4])
            mouseClick(findChild(holder.section, "styleColor"))
            let picker = null
            tryVerify(() => (picker = findChild(holder.section, "colorPickerDialog")) !== null && picker.opened)
            picker.Material.theme = data.dark ? Material.Dark : Material.Light
            compare(findChild(picker.contentItem, "colorChoice4").background.border.width, 3)
            Settle.settle(scene)
            save(scene.Window.contentItem, "color_picker_" + data.tag + ".png")
            picker.close()
            tryVerify(() => findChild(holder.section, "colorPickerDialog") === null)
        }
    }
}
