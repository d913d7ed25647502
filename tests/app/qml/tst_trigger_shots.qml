import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Test

// Screenshots of the trigger dialog in its weekly and monthly forms and of the "Add Trigger" kind chooser with its
// examples, light and dark, in a wide and a narrow window and in the four languages, saved into `shotFolder` (the
// Xvfb run: ZMK_SHOT_DIR); the offscreen run only builds the scenes.
Item {
    id: scene
    width: 640
    height: 820
    // Dressed as the application's window dresses its pages.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: Theme.background
    }

    Component {
        id: editorState
        TriggerEditorState {}
    }

    Component {
        id: orderComponent
        OrderRelationForm {}
    }

    Component {
        id: pageComponent
        Item {
            anchors.fill: parent
            property alias triggers: triggerList
            property alias draft: draft
            PageScreenPort {
                id: pagePort
            }
            PlanTriggersModel {
                id: triggerList
                port: pagePort
            }
            TestPlanDraft {
                id: draft
                list: triggerList
            }
            TriggerListSection {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                triggers: triggerList
            }
        }
    }

    TestCase {
        name: "TriggerShots"
        when: windowShown

        function cleanup() {
            Shell.setLocale("en")
            scene.width = 640
            Theme.dark = false
        }

        function save(file) {
            // No row stands under the pointer; the wheels turn to their values when they appear.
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

        function arrange(data) {
            Shell.setLocale(data.locale)
            scene.width = data.width
            Theme.dark = data.dark
        }

        // Pop-ups stand over the window, outside the scene: they get the scene's theme and colours.
        function themed(popup) {
            popup.Material.theme = scene.Material.theme
            popup.Material.primary = scene.Material.primary
            popup.Material.accent = scene.Material.accent
            return popup
        }

        function openDialog(json) {
            const editor = createTemporaryObject(editorState, scene)
            editor.triggerJson = JSON.stringify(json)
            Popups.open(scene, "qrc:/Zelmarik/PlanEdit/TriggerEditorDialog.qml", { editor: editor })
            let dialog = null
            tryVerify(() => (dialog = findChild(scene, "triggerEditorDialog")) !== null && dialog.opened)
            return themed(dialog)
        }

        function close(dialog) {
            dialog.close()
            tryVerify(() => findChild(scene, "triggerEditorDialog") === null)
        }

        function test_weeklyForm_data() {
            return shots_data()
        }

        function test_weeklyForm(data) {
            arrange(data)
            const dialog = openDialog({ pattern: "AdvancedRP", from: "2030-03-04", every: "2week",
                                        on: ["Mon", "Wed", "Fri"] })
            compare(findChild(dialog.contentItem, "triggerFormLoader").item.objectName, "weeklyForm")
            save("trigger_weekly_" + data.tag + ".png")
            close(dialog)
        }

        function test_monthlyForm_data() {
            return shots_data()
        }

        function test_monthlyForm(data) {
            arrange(data)
            const dialog = openDialog({ pattern: "AdvancedRP", every: "2month", last: ["1Fri"] })
            compare(findChild(dialog.contentItem, "triggerFormLoader").item.objectName, "monthlyForm")
            save("trigger_monthly_" + data.tag + ".png")
            close(dialog)
        }

        function test_fieldFormWithItsErrors() {
            const dialog = openDialog({ pattern: "AdvancedRP", every: "fortnight", on: ["Mon", "someday"] })
            mouseClick(findChild(dialog.footer, "triggerSave"))
            verify(findChild(dialog.contentItem, "triggerErrors").visible)
            save("trigger_fields_errors.png")
            close(dialog)
        }

        function test_conditionAndOrderRelation_data() {
            return [
                { tag: "zh_light_narrow", locale: "zh", dark: false, width: 360 },
                { tag: "en_dark", locale: "en", dark: true, width: 640 },
            ]
        }

        function test_conditionAndOrderRelation(data) {
            arrange(data)
            const dialog = openDialog({ pattern: "DependP", if: "exam", before: "2Mon" })
            compare(findChild(dialog.contentItem, "triggerFormLoader").item.objectName, "conditionForm")
            save("trigger_condition_" + data.tag + ".png")
            close(dialog)

            const order = themed(orderComponent.createObject(scene, { spec: { relation: "after", tag: "" } }))
            order.open()
            tryVerify(() => order.opened)
            mouseClick(findChild(order.footer, "orderConfirm"))
            verify(order.rules.errorVisible)
            save("order_relation_" + data.tag + ".png")
            order.close()
            order.destroy()
        }

        function test_kindChooser_data() {
            return shots_data()
        }

        function test_kindChooser(data) {
            arrange(data)
            const page = createTemporaryObject(pageComponent, scene)
            page.triggers.addTrigger()
            let sheet = null
            tryVerify(() => (sheet = findChild(page, "triggerKindSheet")) !== null && sheet.opened)
            themed(sheet)
            verify(findChild(sheet.contentItem, "kindOption_whatIf").text !== "")
            save("trigger_kinds_" + data.tag + ".png")
            sheet.close()
            tryVerify(() => !page.triggers.busy)
        }

        function test_triggerList_data() {
            return shots_data()
        }

        // The rows of a plan's triggers: a simple form's label and sentence, a field form's pattern and text.
        function test_triggerList(data) {
            arrange(data)
            const page = createTemporaryObject(pageComponent, scene)
            page.draft.triggersJson = JSON.stringify([
                { pattern: "DateRP", every: ["day"] },
                { pattern: "AdvancedRP", from: "2030-03-04", every: "2week", on: ["Mon", "Wed", "Fri"] },
                { pattern: "AdvancedRP", every: "month", last: ["1Fri"] },
                { pattern: "DependP", if: "exam", before: "2Mon" },
                { pattern: "AdvancedRP", every: "fortnight", on: ["Mon", "someday"] },
            ])
            tryCompare(page.triggers, "count", 5)
            save("trigger_list_" + data.tag + ".png")
        }
    }
}
