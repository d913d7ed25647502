import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// The shared confirmation: a title, a message, the confirm button and (unless asked otherwise) a
// "Cancel" button. Answers true for confirm, false for "Cancel", undefined when dismissed. With `dismissText` a
// third button, first in the row, dismisses it (answers undefined) in so many words.
Dialog {
    id: dialog

    property string message: ""
    property string confirmText: qsTr("Confirm")
    property bool showCancel: true
    // The confirm button filled, for a step that cannot be undone.
    property bool emphasised: false
    property string cancelText: qsTr("Cancel")
    property string dismissText: ""

    signal done(var value)

    property var answer: undefined

    objectName: "confirmDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 440)
    modal: true
    Overlay.modal: Scrim {}
    focus: true

    onAboutToShow: answer = undefined
    onClosed: done(answer)

    contentItem: Label {
        text: dialog.message
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "confirmDialogDismiss"
            visible: dialog.dismissText !== ""
            flat: true
            text: dialog.dismissText
            onClicked: {
                dialog.answer = undefined
                dialog.close()
            }
        }
        Button {
            objectName: "confirmDialogCancel"
            visible: dialog.showCancel
            flat: true
            text: dialog.cancelText
            onClicked: {
                dialog.answer = false
                dialog.close()
            }
        }
        Button {
            objectName: "confirmDialogConfirm"
            flat: !dialog.emphasised
            // Emphasised: filled with the accent under the text colour that reads on it (a highlighted button keeps
            // white text, which fades on the dark theme's light accent).
            Material.background: dialog.emphasised ? Theme.accent : "transparent"
            Material.foreground: dialog.emphasised ? Theme.textOn(Theme.accent) : undefined
            text: dialog.confirmText
            onClicked: {
                dialog.answer = true
                dialog.close()
            }
        }
    }
}
