import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Test

// The blocks of the plan editor over a real plan draft, as a page shows them: the chip lists with their "Add" and
// chip dialogs, "Plan Controls" and the three editors of "Description".
Item {
    id: scene
    width: 600
    height: 900

    MemoryClipboard {
        id: memoryClipboard
    }

    Component {
        id: pageComponent
        Flickable {
            id: page
            anchors.fill: parent
            contentHeight: blocks.implicitHeight
            property alias port: pagePort
            property alias editor: planEditor
            property alias controls: controlsSection
            property alias description: descriptionSection
            PageScreenPort {
                id: pagePort
                clipboardObject: memoryClipboard
            }
            TestPlanEditor {
                id: planEditor
            }
            Column {
                id: blocks
                width: page.width
                DescriptionSection {
                    id: descriptionSection
                    width: parent.width
                    editor: planEditor
                    port: pagePort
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
        name: "PlanBlocks"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            memoryClipboard.text = ""
        }

        function cleanup() {
            for (const name of ["chipAddDialog", "chipChoiceDialog", "tagPickerDialog", "importMultiplePage"]) {
                const left = findChild(scene, name)
                if (left) {
                    left.close()
                    tryVerify(() => findChild(scene, name) === null)
                }
            }
        }

        function openPage(keys) {
            const page = createTemporaryObject(pageComponent, scene)
            if (keys)
                page.editor.start(keys)
            // The rows are laid out for the draft before they are clicked.
            Settle.settle(page)
            return page
        }

        function conditions(page, key) {
            return findChild(page.controls, "conditions_" + key)
        }

        // A list's flow resumes after its dialog has gone; until then the list takes no new action.
        function idle(list) {
            tryVerify(() => !list.actions.busy)
        }

        function openAddDialog(list) {
            idle(list)
            mouseClick(findChild(list, "chipListAdd"))
            let dialog = null
            tryVerify(() => (dialog = findChild(scene, "chipAddDialog")) !== null && dialog.opened)
            return dialog
        }

        function openChipDialog(list, index) {
            idle(list)
            mouseClick(findChild(list, "chip" + index))
            let dialog = null
            tryVerify(() => (dialog = findChild(scene, "chipChoiceDialog")) !== null && dialog.opened)
            return dialog
        }

        // ---- Plan Controls ----

        function test_aFreshRuleShowsItsControls() {
            const page = openPage()
            compare(findChild(page.controls, "planControlsTitle").text, "Plan Controls")
            compare(findChild(page.controls, "planOffTitle").text, "Enabled")
            verify(!findChild(page.controls, "planOffSubtitle").visible)
            verify(findChild(page.controls, "planOffSwitch").checked)
            const maxCount = findChild(page.controls, "maxCountRow")
            compare(findChild(maxCount, "counterValue").text, "No limit")
            verify(!findChild(maxCount, "counterReset").visible)
            verify(!findChild(maxCount, "counterDecrease").visible)
            compare(findChild(findChild(page.controls, "sleepRow"), "counterValue").text, "No sleep")
            for (const key of ["delay_if", "start_if", "stop_if", "del_if"])
                verify(!findChild(conditions(page, key), "chipFlow").visible, key)
            compare(findChild(conditions(page, "del_if"), "chipListTitle").text, "Delete If")
        }

        function test_maxCountIncreasesTwiceAndResets() {
            const page = openPage()
            const row = findChild(page.controls, "maxCountRow")
            mouseClick(findChild(row, "counterIncrease"))
            compare(findChild(row, "counterValue").text, "1")
            verify(findChild(row, "counterReset").visible)
            verify(!findChild(row, "counterDecrease").visible)
            mouseClick(findChild(row, "counterIncrease"))
            compare(findChild(row, "counterValue").text, "2")
            verify(findChild(row, "counterDecrease").visible)
            compare(page.editor.plan().max_count, 2)
            mouseClick(findChild(row, "counterDecrease"))
            compare(page.editor.plan().max_count, 1)
            mouseClick(findChild(row, "counterReset"))
            compare(findChild(row, "counterValue").text, "No limit")
            compare(page.editor.plan().max_count, null)
        }

        function test_sleepResetLeavesNoSleep() {
            const page = openPage({ sleep: 3 })
            const row = findChild(page.controls, "sleepRow")
            compare(findChild(row, "counterValue").text, "3")
            mouseClick(findChild(row, "counterReset"))
            compare(page.editor.plan().sleep, null)
            compare(findChild(row, "counterValue").text, "No sleep")
        }

        function test_theSwitchTurnsThePlanOffAndBack() {
            const page = openPage()
            const toggle = findChild(page.controls, "planOffSwitch")
            mouseClick(toggle)
            compare(page.editor.plan().off, true)
            compare(findChild(page.controls, "planOffTitle").text, "Disabled")
            compare(findChild(page.controls, "planOffSubtitle").text, "Plan will not execute")
            verify(!toggle.checked)
            verify(page.editor.dirty)
            mouseClick(toggle)
            compare(page.editor.plan().off, false)
            verify(toggle.checked)
            verify(!page.editor.dirty)
        }

        // ---- chip lists ----

        function test_addingPassesTheTextTrimmedAndBlanksCallNothing() {
            const page = openPage()
            const list = conditions(page, "start_if")
            let dialog = openAddDialog(list)
            compare(dialog.title, "Add")
            compare(dialog.field.placeholderText, "Tag")
            verify(dialog.field.activeFocus)
            dialog.field.text = "  {{ ready }}  "
            mouseClick(findChild(dialog.footer, "chipAddConfirm"))
            tryVerify(() => page.editor.plan().start_if === "{{ ready }}")
            tryVerify(() => findChild(scene, "chipAddDialog") === null)
            compare(findChild(list, "chip0").text, "{{ ready }}")

            const before = page.editor.planJson
            dialog = openAddDialog(list)
            // The field starts empty each time.
            compare(dialog.field.text, "")
            dialog.field.text = "   "
            mouseClick(findChild(dialog.footer, "chipAddConfirm"))
            tryVerify(() => findChild(scene, "chipAddDialog") === null)
            idle(list)
            compare(page.editor.planJson, before)

            // The same condition again keeps one copy.
            dialog = openAddDialog(list)
            dialog.field.text = "{{ ready }}"
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(scene, "chipAddDialog") === null)
            idle(list)
            compare(page.editor.planJson, before)
        }

        function pickTag(dialog, tag) {
            mouseClick(findChild(dialog.contentItem, "chipAddSearch"))
            let picker = null
            tryVerify(() => (picker = findChild(scene, "tagPickerDialog")) !== null && picker.opened)
            tryVerify(() => picker.items.indexOf(tag) >= 0)
            Settle.settle(picker)
            const index = picker.items.indexOf(tag)
            tryVerify(() => findChild(picker.contentItem, "selectItem" + index) !== null)
            mouseClick(findChild(picker.contentItem, "selectItem" + index))
            tryVerify(() => findChild(scene, "tagPickerDialog") === null)
        }

        function test_aPickedTagReplacesTheTypedText() {
            PlanFixture.clearPlans()
            PlanFixture.addPlan("Exam", ["exam", "school"])
            const page = openPage()
            const list = conditions(page, "delay_if")
            const dialog = openAddDialog(list)
            dialog.field.text = "typed"
            pickTag(dialog, "school")
            // The dialog stays open with the tag alone in its field.
            verify(dialog.opened)
            compare(dialog.field.text, "school")
            mouseClick(findChild(dialog.footer, "chipAddConfirm"))
            tryVerify(() => page.editor.plan().delay_if === "school")
            PlanFixture.clearPlans()
        }

        function test_searchWithoutAnyTagLeavesTheFieldAsItWas() {
            PlanFixture.clearPlans()
            const page = openPage()
            const dialog = openAddDialog(conditions(page, "start_if"))
            dialog.field.text = "typed"
            mouseClick(findChild(dialog.contentItem, "chipAddSearch"))
            let picker = null
            tryVerify(() => (picker = findChild(scene, "tagPickerDialog")) !== null && picker.opened)
            compare(findChild(picker.contentItem, "selectEmpty").text, "No items available")
            mouseClick(findChild(picker.footer, "selectCancel"))
            tryVerify(() => findChild(scene, "tagPickerDialog") === null)
            verify(dialog.opened)
            compare(dialog.field.text, "typed")
        }

        function test_cancellingAfterPickingAddsNothing() {
            PlanFixture.clearPlans()
            PlanFixture.addPlan("Exam", ["exam"])
            const page = openPage()
            const before = page.editor.planJson
            const dialog = openAddDialog(conditions(page, "stop_if"))
            pickTag(dialog, "exam")
            compare(dialog.field.text, "exam")
            mouseClick(findChild(dialog.footer, "chipAddCancel"))
            tryVerify(() => findChild(scene, "chipAddDialog") === null)
            idle(conditions(page, "stop_if"))
            compare(page.editor.planJson, before)
            PlanFixture.clearPlans()
        }

        function test_aChipsCopyPutsExactlyItsTextOnTheClipboard() {
            const page = openPage({ delay_if: ["{{ rain }}", "{{ snow }}"] })
            const list = conditions(page, "delay_if")
            const dialog = openChipDialog(list, 1)
            compare(dialog.title, "{{ snow }}")
            compare(dialog.contentItem.text, "Copy or delete \"{{ snow }}\"?")
            mouseClick(findChild(dialog.footer, "chipChoiceCopy"))
            tryCompare(memoryClipboard, "text", "{{ snow }}")
            compare(JSON.stringify(page.editor.plan().delay_if), JSON.stringify(["{{ rain }}", "{{ snow }}"]))
        }

        function test_aDismissedChipDialogChangesNothing() {
            const page = openPage({ del_if: ["{{ old }}"] })
            const before = page.editor.planJson
            openChipDialog(conditions(page, "del_if"), 0)
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(scene, "chipChoiceDialog") === null)
            // The flow has had the dismissal when the list takes actions again.
            idle(conditions(page, "del_if"))
            compare(page.editor.planJson, before)
            compare(memoryClipboard.text, "")
        }

        function test_deletingTheOnlyChipStoresNoList() {
            const page = openPage({ del_if: ["{{ old }}"] })
            const dialog = openChipDialog(conditions(page, "del_if"), 0)
            mouseClick(findChild(dialog.footer, "chipChoiceDelete"))
            tryVerify(() => page.editor.plan().del_if === null)
            verify(!findChild(conditions(page, "del_if"), "chipFlow").visible)
        }

        // ---- Description ----

        function listOf(count) {
            const items = []
            for (let i = 1; i <= count; ++i)
                items.push("Item " + i)
            return items
        }

        function test_expandIsOfferedFromSixItems() {
            let page = openPage({ desc: listOf(5) })
            const section = page.description
            compare(findChild(section, "descriptionCount").text, "Total 5 items")
            verify(findChild(section, "descriptionListBox").visible)
            verify(!findChild(section, "descriptionExpand").visible)
            verify(!findChild(section, "descriptionText").visible)
            page.editor.start({ desc: listOf(6) })
            Settle.settle(page)
            const expand = findChild(section, "descriptionExpand")
            verify(expand.visible)
            compare(expand.text, "Expand")
            const box = findChild(section, "descriptionListBox")
            tryCompare(box, "height", 105)
            mouseClick(expand)
            compare(expand.text, "Collapse")
            tryVerify(() => box.height > 105)
            mouseClick(expand)
            compare(expand.text, "Expand")
            tryCompare(box, "height", 105)
        }

        function test_anEmptyListShowsTotalZeroItems() {
            const page = openPage({ desc: [] })
            const section = page.description
            compare(findChild(section, "descriptionCount").text, "Total 0 items")
            verify(findChild(section, "descriptionEdit").visible)
            compare(findChild(section, "descriptionLines").count, 0)
            verify(findChild(section, "descriptionCurrent").visible)
        }

        function test_aListHoldingANumberShowsTheErrorInThePlainField() {
            const page = openPage({ desc: ["a", 1] })
            const field = findChild(page.description, "descriptionText")
            verify(field.visible)
            compare(field.text, "error behavior")
            verify(!findChild(page.description, "descriptionListBox").visible)
            verify(!findChild(page.description, "descriptionCurrent").visible)
            const before = page.editor.planJson
            field.forceActiveFocus()
            field.cursorPosition = field.length
            keyClick(Qt.Key_X)
            compare(page.editor.planJson, before)
        }

        function test_typingInThePlainFieldSetsTheText() {
            const page = openPage({ desc: "Walk" })
            const field = findChild(page.description, "descriptionText")
            compare(field.text, "Walk")
            field.forceActiveFocus()
            field.cursorPosition = field.length
            keyClick(Qt.Key_S)
            compare(page.editor.plan().desc, "Walks")
            // The field was not written back: the cursor stays at the end.
            compare(field.cursorPosition, 5)
        }

        function test_currentGoesFromNoneToOneAndBack() {
            const page = openPage({ desc: ["a", "b"] })
            const row = findChild(page.description, "descriptionCurrent")
            compare(findChild(row, "counterTitle").text, "Current")
            verify(!findChild(row, "counterValue").visible)
            mouseClick(findChild(row, "counterIncrease"))
            compare(page.editor.plan().index, 1)
            verify(!findChild(row, "counterDecrease").visible)
            mouseClick(findChild(row, "counterReset"))
            compare(page.editor.plan().index, null)
        }

        function test_editReplacesTheListByTheTypedLines() {
            const page = openPage({ desc: ["a", "b"] })
            mouseClick(findChild(page.description, "descriptionEdit"))
            let importPage = null
            tryVerify(() => (importPage = findChild(scene, "importMultiplePage")) !== null && importPage.opened)
            compare(importPage.title, "Import Multiple")
            verify(!importPage.offerFromFile)
            compare(importPage.text, "a\nb")
            importPage.initialText = ""
            findChild(importPage, "importField").text = "one\n\n  two  \n"
            importPage.importText()
            tryVerify(() => findChild(scene, "importMultiplePage") === null)
            // The old list had two items too: what is waited for is the new list itself.
            tryVerify(() => JSON.stringify(page.editor.plan().desc) === JSON.stringify(["one", "two"]), 5000,
                      "the typed lines reach the plan")
            tryCompare(findChild(page.description, "descriptionCount"), "text", "Total 2 items")
        }

        function test_aSourceShowsItsCardAndFormat() {
            const source = { source: "clipping", id: "0190b6a2-8f3e-7c3a-9a7e-3b2f1c4d5e6f", name: "Quotes",
                             format: "> {{ content }}" }
            const page = openPage({ desc: source })
            const section = page.description
            verify(findChild(section, "descriptionSourceCard").visible)
            compare(findChild(section, "descriptionSourceTitle").text, "Clippings")
            compare(findChild(section, "descriptionSourceName").text, "Quotes")
            const format = findChild(section, "descriptionFormat")
            compare(format.text, "> {{ content }}")
            format.text = ""
            compare(page.editor.plan().desc.format, undefined)
            format.text = "Quote: {{ content }}"
            compare(page.editor.plan().desc.format, "Quote: {{ content }}")
            verify(findChild(section, "descriptionCurrent").visible)
        }

        function test_theBlocksSpeakTheOtherLanguages() {
            const page = openPage({ desc: ["a"] })
            Shell.setLocale("zh")
            tryCompare(findChild(page.controls, "planControlsTitle"), "text", "计划控制")
            compare(findChild(page.description, "descriptionCount").text, "共 1 项")
            Shell.setLocale("ja")
            tryCompare(findChild(page.controls, "planOffTitle"), "text", "有効")
            compare(findChild(page.description, "descriptionCount").text, "合計 1件")
            Shell.setLocale("es")
            tryCompare(findChild(findChild(page.controls, "sleepRow"), "counterValue"), "text", "Sin pausa")
            compare(findChild(page.description, "descriptionCount").text, "Total 1 elemento")
            Shell.setLocale("en")
        }
    }
}
