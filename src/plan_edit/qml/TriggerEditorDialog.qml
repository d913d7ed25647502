import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.PlanEdit
import Zelmarik.Controls

// The trigger dialog: "Add Trigger" or "Edit Trigger", the form the editor state chose (a simple form by repeat
// kind or the field form of the trigger's kind), the messages of a refused Save under it, and the actions "Delete"
// (an existing trigger that the asker lets be deleted), "Cancel" and "Save". Answers true (saved), false (deleted) or undefined.
Dialog {
    id: dialog

    // The state of this dialog (a TriggerEditorState), made by the asker.
    property TriggerEditorState editor

    signal done(var value)

    property bool finished: false

    function finish(value) {
        finished = true
        done(value)
        close()
    }

    function save() {
        if (editor.save())
            finish(true)
    }

    objectName: "triggerEditorDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 24 : 460, 480)
    height: Math.min(parent ? parent.height - 48 : 640, implicitHeight)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: editor && editor.isNew ? qsTr("Add Trigger") : qsTr("Edit Trigger")

    onAboutToShow: finished = false
    onClosed: {
        if (!finished)
            done(undefined)
    }

    readonly property var forms: ({
        daily: dailyForm, weekly: weeklyForm, monthly: monthlyForm, yearly: yearlyForm, condition: conditionForm,
        dateList: dateListForm, advanced: advancedForm, depend: dependForm, dynCheck: dynCheckForm,
        unsupported: unsupportedForm
    })

    Component { id: dailyForm; DailyTriggerForm { editor: dialog.editor } }
    Component { id: weeklyForm; WeeklyTriggerForm { editor: dialog.editor } }
    Component { id: monthlyForm; MonthlyTriggerForm { editor: dialog.editor } }
    Component { id: yearlyForm; YearlyTriggerForm { editor: dialog.editor } }
    Component { id: conditionForm; ConditionTriggerForm { editor: dialog.editor } }
    Component { id: dateListForm; DateListTriggerForm { editor: dialog.editor } }
    Component { id: advancedForm; AdvancedTriggerForm { editor: dialog.editor } }
    Component { id: dependForm; DependTriggerForm { editor: dialog.editor } }
    Component { id: dynCheckForm; DynCheckTriggerForm { editor: dialog.editor } }
    Component {
        id: unsupportedForm
        Label {
            objectName: "unsupportedForm"
            text: dialog.editor.unsupportedText
            wrapMode: Text.Wrap
        }
    }

    contentItem: ScrollView {
        id: scroller
        contentWidth: availableWidth
        implicitHeight: column.implicitHeight
        clip: true

        ColumnLayout {
            id: column
            width: scroller.availableWidth
            spacing: 12

            Loader {
                id: body
                objectName: "triggerFormLoader"
                Layout.fillWidth: true
                sourceComponent: dialog.editor ? dialog.forms[dialog.editor.form] : null
            }

            Label {
                objectName: "triggerErrors"
                Layout.fillWidth: true
                visible: dialog.editor && dialog.editor.errorText !== ""
                text: dialog.editor ? dialog.editor.errorText : ""
                wrapMode: Text.Wrap
                color: dialog.Material.color(Material.Red, dialog.Material.theme === Material.Dark
                                             ? Material.Shade300 : Material.Shade700)
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "triggerDelete"
            visible: dialog.editor !== null && dialog.editor.canDelete
            flat: true
            text: qsTr("Delete")
            // The row's buttons take the accent colour; the one that deletes takes the error colour.
            Material.foreground: Material.color(Material.Red, dialog.Material.theme === Material.Dark
                                                ? Material.Shade300 : Material.Shade700)
            onClicked: dialog.finish(false)
        }
        Button {
            objectName: "triggerCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "triggerSave"
            flat: true
            text: qsTr("Save")
            onClicked: dialog.save()
        }
    }
}
