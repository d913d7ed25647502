import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// The question of a tapped chip: titled with the chip's text, "Copy or delete …?", and "Cancel", "Delete" (in the
// error colour) and "Copy". Answers "delete" or "copy"; undefined on "Cancel" or when dismissed.
Dialog {
    id: dialog

    property string message: ""

    signal done(var value)
    property var answer: undefined

    objectName: "chipChoiceDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 440)
    modal: true
    Overlay.modal: Scrim {}
    focus: true

    onAboutToShow: answer = undefined
    onClosed: done(answer)

    function choose(value) {
        answer = value
        close()
    }

    contentItem: Label {
        objectName: "chipChoiceMessage"
        text: dialog.message
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "chipChoiceCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "chipChoiceDelete"
            flat: true
            text: qsTr("Delete")
            // The error colour (a flat button draws its text in the accent).
            readonly property color errorColor: Material.color(Material.Red, dialog.Material.theme === Material.Dark
                                                                ? Material.Shade300 : Material.Shade800)
            Material.foreground: errorColor
            Material.accent: errorColor
            onClicked: dialog.choose("delete")
        }
        Button {
            objectName: "chipChoiceCopy"
            flat: true
            text: qsTr("Copy")
            onClicked: dialog.choose("copy")
        }
    }
}
