import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// "Start Time": one field with the at value as text. Confirm answers the text exactly as typed; the
// caller reads it with the time-spec reader. Cancel answers nothing, whatever was typed.
Dialog {
    id: dialog

    property string text: ""

    signal done(var value)

    property bool finished: false

    function finish(value) {
        finished = true
        done(value)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 420)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Start Time")

    onAboutToShow: {
        finished = false
        field.text = text
        field.forceActiveFocus()
    }
    onClosed: {
        if (!finished)
            done(undefined)
    }

    contentItem: TextField {
        id: field
        objectName: "startTimeField"
        background: Rectangle {
            implicitHeight: 44
            radius: 10
            color: "transparent"
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? dialog.Material.accent : Theme.mutedText
        }
        leftPadding: 12
        rightPadding: 12
        onAccepted: dialog.finish(text)
    }

    footer: DialogButtonBox {
        Button {
            objectName: "startTimeCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "startTimeConfirm"
            flat: true
            text: qsTr("Confirm")
            onClicked: dialog.finish(field.text)
        }
    }
}
