import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls
import Zelmarik.PlanEdit

// "Start Time" of the pack plan text mode: the plan editor's start-time row, starting empty, with "Cancel" and
// "Confirm". Confirm answers the last value the row produced (nothing when it produced none); Cancel and a dismissal
// answer nothing.
Dialog {
    id: dialog
    objectName: "packStartTimeDialog"

    property var value: null
    property bool finished: false

    signal done(var value)

    function finish(answer) {
        finished = true
        done(answer)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 420)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Start Time")
    onClosed: {
        if (!finished)
            done(undefined)
    }

    contentItem: StartTimeField {
        objectName: "packStartTimeField"
        at: dialog.value
        onEdited: text => dialog.value = text
    }

    footer: DialogButtonBox {
        Button {
            objectName: "startTimeCancel"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            onClicked: dialog.finish(undefined)
        }
        Button {
            objectName: "startTimeConfirm"
            text: qsTr("Confirm")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            onClicked: dialog.finish(dialog.value === null || dialog.value === undefined ? undefined : dialog.value)
        }
    }
}
