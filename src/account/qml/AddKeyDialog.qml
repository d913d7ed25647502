import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Account

// "Add Key": a key typed in, or a new one. Answers the key text without the blanks around it for a valid "OK",
// AddKeyForm.generateAnswer for "Generate" (whatever the field holds), undefined for "Cancel" or when dismissed.
// The field is judged only when "OK" is pressed; its text goes with the dialog.
Dialog {
    id: dialog

    signal done(var value)

    property var answer: undefined
    property string keyError: ""

    objectName: "addKeyDialog"
    title: qsTr("Add Key")
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 460)
    modal: true
    Overlay.modal: Scrim {}
    focus: true

    function confirm() {
        keyError = AddKeyForm.keyError(keyField.text)
        if (keyError !== "")
            return
        answer = keyField.text.trim()
        close()
    }

    function generate() {
        answer = AddKeyForm.generateAnswer
        close()
    }

    onOpened: keyField.forceActiveFocus()
    onClosed: {
        const value = answer
        answer = undefined
        keyField.text = ""
        done(value)
    }

    contentItem: ColumnLayout {
        spacing: 16
        Label {
            objectName: "addKeyMessage"
            Layout.fillWidth: true
            text: qsTr("Enter a key below, or generate a new one.")
            wrapMode: Text.Wrap
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            OutlinedTextField {
                id: keyField
                objectName: "addKeyField"
                Layout.fillWidth: true
                label: qsTr("Key")
                placeholderText: qsTr("Enter key")
                placeholderTextColor: Theme.mutedText
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
                font.family: "monospace"
                onAccepted: dialog.confirm()
            }
            Label {
                objectName: "addKeyError"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                visible: dialog.keyError !== ""
                text: dialog.keyError
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Material.color(Material.Red)
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "addKeyCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "addKeyGenerate"
            flat: true
            text: qsTr("Generate")
            onClicked: dialog.generate()
        }
        Button {
            objectName: "addKeyConfirm"
            // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
            // white text, which fades on the dark theme's light accent).
            Material.background: Theme.accent
            Material.foreground: Theme.textOn(Theme.accent)
            text: qsTr("OK")
            onClicked: dialog.confirm()
        }
    }
}
