import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Test

// The "Style" section over a test editor: its rows by kind and parent, the switches and the summary, the colour
// picker with its ring and clear circle, and the separator field.
Item {
    id: scene
    width: 520
    height: 800

    Component {
        id: sectionComponent
        StyleSection {
            width: scene.width
            editor: TestEditModel {}
        }
    }

    TestCase {
        name: "StyleSection"
        when: windowShown

        function init() {
            Shell.setLocale("en")
        }

        function makeSection(kind, parent) {
            const section = createTemporaryObject(sectionComponent, scene)
            verify(section)
            section.editor.testKind = kind
            section.editor.testParent = parent === true
            return section
        }

        // The draft's style with its set fields only; null without a style.
        function styleOf(editor) {
            const style = JSON.parse(editor.styleJson)
            if (style === null)
                return null
            const set = {}
            for (const key in style)
                if (style[key] !== null)
                    set[key] = style[key]
            return JSON.stringify(set)
        }

        function shown(section, name) {
            return findChild(section, name).visible
        }

        function pickerOf(section) {
            Settle.settle(section)
            mouseClick(findChild(section, "styleColor"))
            let picker = null
            tryVerify(() => (picker = findChild(section, "colorPickerDialog")) !== null && picker.opened)
            return picker
        }

        function test_rowsByKindAndParent_data() {
            return [
                { tag: "plan", kind: "plan", parent: false, reminder: true, banner: true },
                { tag: "sub-plan", kind: "plan", parent: true, reminder: false, banner: false },
                { tag: "task", kind: "task", parent: false, reminder: false, banner: true },
                { tag: "sub-task", kind: "task", parent: true, reminder: false, banner: false },
                { tag: "virtual task", kind: "ptask", parent: false, reminder: true, banner: true },
            ]
        }

        function test_rowsByKindAndParent(data) {
            const section = makeSection(data.kind, data.parent)
            compare(shown(section, "styleReminder"), data.reminder)
            compare(shown(section, "styleShowInBanner"), data.banner)
            verify(shown(section, "styleHide"))
            verify(shown(section, "styleColor"))
            verify(shown(section, "styleSeparator"))
        }

        function test_switchesMakeAStyleAndTheSummaryFollows() {
            const section = makeSection("plan", false)
            compare(styleOf(section.editor), null)
            verify(!findChild(section, "styleSummary").visible)
            mouseClick(findChild(section, "styleHide"))
            compare(styleOf(section.editor), '{"hide":true}')
            compare(findChild(section, "styleSummaryText").text, "Hide")
            // The summary under the title moved the rows down.
            Settle.settle(section)
            mouseClick(findChild(section, "styleReminder"))
            compare(findChild(section, "styleSummaryText").text, "Reminder, Hide")
            verify(!findChild(section, "styleSummarySwatch").visible)
            verify(section.editor.dirty)
        }

        function test_colorPickerSetsAndClears() {
            const section = makeSection("task", false)
            let picker = pickerOf(section)
            // Nothing is set: every circle has the thin ring.
            compare(findChild(picker.contentItem, "colorChoice0").background.border.width, 1)
            mouseClick(findChild(picker.contentItem, "colorChoice1"))
            tryVerify(() => findChild(section, "colorPickerDialog") === null)
            compare(section.styleModel.colorValue, StylePalette.values[1])
            compare(section.styleModel.color, StylePalette.colors[1])
            verify(Qt.colorEqual(findChild(section, "styleColorSquare").color, StylePalette.colors[1]))
            verify(findChild(section, "styleSummarySwatch").visible)
            verify(!findChild(section, "styleSummaryText").visible)

            // The colour already set has the thick ring.
            picker = pickerOf(section)
            compare(findChild(picker.contentItem, "colorChoice1").background.border.width, 3)
            compare(findChild(picker.contentItem, "colorChoice0").background.border.width, 1)
            // Dismissed: nothing changes.
            picker.close()
            tryVerify(() => findChild(section, "colorPickerDialog") === null)
            compare(section.styleModel.colorValue, StylePalette.values[1])

            // The clear circle leaves a style without a colour.
            picker = pickerOf(section)
            mouseClick(findChild(picker.contentItem, "noColorChoice"))
            tryVerify(() => findChild(section, "colorPickerDialog") === null)
            compare(section.styleModel.color, "")
            compare(styleOf(section.editor), "{}")
            verify(!findChild(section, "styleSummary").visible)
        }

        function test_clearingTheColourOfNoStyleKeepsNoStyle() {
            const section = makeSection("task", false)
            const picker = pickerOf(section)
            // Eighteen colours, then the clear circle.
            verify(findChild(picker.contentItem, "colorChoice17") !== null)
            verify(findChild(picker.contentItem, "colorChoice18") === null)
            mouseClick(findChild(picker.contentItem, "noColorChoice"))
            tryVerify(() => findChild(section, "colorPickerDialog") === null)
            compare(styleOf(section.editor), null)
        }

        function test_separatorField() {
            const section = makeSection("task", false)
            const input = findChild(section, "separatorInput")
            compare(input.text, "")
            input.forceActiveFocus()
            keyClick(Qt.Key_Semicolon)
            compare(styleOf(section.editor), '{"separator":";"}')
            compare(findChild(section, "styleSummaryText").text, ";")
            keyClick(Qt.Key_Backspace)
            // Typing then clearing leaves a style without a separator.
            compare(styleOf(section.editor), "{}")
            // The return key is a line break of the separator.
            keyClick(Qt.Key_Return)
            compare(styleOf(section.editor), '{"separator":"\\n"}')
        }

        function test_separatorStartsFromTheStyle() {
            const editor = Qt.createQmlObject('import Zelmarik.Test; TestEditModel {}', scene)
            editor.testKind = "plan"
            const first = createTemporaryObject(sectionComponent, scene, { editor: editor })
            findChild(first, "separatorInput").text = " / "
            compare(styleOf(editor), '{"separator":" / "}')
            const second = createTemporaryObject(sectionComponent, scene, { editor: editor })
            compare(findChild(second, "separatorInput").text, " / ")
        }
    }
}
