import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Account

// Asks for the account's user name (or shows a fixed one) and its password, for a step that needs them again
// (deleting the account, enabling sync). Answers { username, password } (the password as typed, the user name
// without the blanks around it, "" with a fixed one) or undefined when cancelled or dismissed. The fields are
// judged when confirming; the texts go with the dialog.
Dialog {
    id: dialog

    property string message: ""
    property string confirmLabel: qsTr("Confirm")
    property string fixedUsername: ""
    property bool hasFixedUsername: false

    signal done(var value)

    property var answer: undefined
    property string usernameError: ""
    property string passwordError: ""

    objectName: "accountCredentialsDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 420)
    modal: true
    Overlay.modal: Scrim {}
    focus: true

    function confirm() {
        usernameError = hasFixedUsername ? "" : AccountForms.usernameError(usernameField.text)
        passwordError = AccountForms.passwordError(passwordField.text)
        if (usernameError !== "" || passwordError !== "")
            return
        answer = { username: hasFixedUsername ? "" : usernameField.text.trim(), password: passwordField.text }
        close()
    }

    onOpened: (hasFixedUsername ? passwordField : usernameField).field.forceActiveFocus()
    onClosed: {
        const value = answer
        answer = undefined
        usernameField.text = ""
        passwordField.text = ""
        done(value)
    }

    contentItem: ColumnLayout {
        spacing: 16
        Label {
            objectName: "credentialsMessage"
            Layout.fillWidth: true
            text: dialog.message
            wrapMode: Text.Wrap
            color: Material.color(Material.Red)
            font.weight: Font.DemiBold
        }
        AccountTextField {
            id: usernameField
            objectName: "credentialsUsername"
            Layout.fillWidth: true
            visible: !dialog.hasFixedUsername
            label: qsTr("Username")
            placeholder: qsTr("Username")
            iconSource: "icons/person.svg"
            error: dialog.usernameError
            onAccepted: passwordField.field.forceActiveFocus()
        }
        Label {
            objectName: "credentialsFixedUsername"
            Layout.fillWidth: true
            visible: dialog.hasFixedUsername
            text: dialog.fixedUsername
            font.pixelSize: 16
            elide: Text.ElideRight
        }
        AccountTextField {
            id: passwordField
            objectName: "credentialsPassword"
            Layout.fillWidth: true
            label: qsTr("Password")
            placeholder: qsTr("Enter your password")
            iconSource: "icons/lock.svg"
            password: true
            error: dialog.passwordError
            onAccepted: dialog.confirm()
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "credentialsCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "credentialsConfirm"
            // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
            // white text, which fades on the dark theme's light accent).
            Material.background: Theme.accent
            Material.foreground: Theme.textOn(Theme.accent)
            Material.accent: Material.color(Material.Red)
            text: dialog.confirmLabel
            onClicked: dialog.confirm()
        }
    }
}
