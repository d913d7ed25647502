import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Account

// "Login" ("/me/email-login"): signs in with a user name and a password, or registers a new account with an
// e-mail address, a user name and a password. The fields are judged when a submission starts; the model runs it
// and closes the page after a sign-in.
Page {
    id: page
    objectName: "emailLoginPage"

    readonly property alias login: login
    readonly property alias port: port
    property alias messageArea: port.messageArea

    function handleBack() {
        port.close()
        return true
    }

    function submit() {
        if (!login.loading)
            login.submit()
    }

    background: Rectangle { color: Theme.background }

    PageScreenPort {
        id: port
    }

    EmailLoginModel {
        id: login
        port: port
    }

    // The typed passwords go with the page.
    Component.onDestruction: login.clearPasswords()

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 0
            ToolButton {
                objectName: "emailLoginBack"
                icon.source: "qrc:/Zelmarik/Controls/icons/arrow_back.svg"
                Accessible.name: qsTr("Back")
                onClicked: port.close()
            }
            Label {
                objectName: "emailLoginTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 4
                text: qsTr("Login")
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Label.ElideRight
            }
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 48, 480)
            x: (scroller.availableWidth - width) / 2
            spacing: 16

            Item { Layout.preferredHeight: 8 }

            AccountTextField {
                id: emailField
                objectName: "emailField"
                Layout.fillWidth: true
                visible: login.registerMode
                surfaceColor: Theme.background
                label: qsTr("Email")
                placeholder: qsTr("Enter your email")
                iconSource: "icons/mail.svg"
                field.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                text: login.email
                error: login.emailError
                onEdited: text => login.email = text
                onAccepted: usernameField.field.forceActiveFocus()
            }
            AccountTextField {
                id: usernameField
                objectName: "usernameField"
                Layout.fillWidth: true
                surfaceColor: Theme.background
                label: qsTr("Username")
                placeholder: qsTr("Username")
                iconSource: "icons/person.svg"
                text: login.username
                error: login.usernameError
                onEdited: text => login.username = text
                onAccepted: passwordField.field.forceActiveFocus()
            }
            AccountTextField {
                id: passwordField
                objectName: "passwordField"
                Layout.fillWidth: true
                surfaceColor: Theme.background
                label: qsTr("Password")
                placeholder: qsTr("Enter your password")
                iconSource: "icons/lock.svg"
                password: true
                text: login.password
                error: login.passwordError
                onEdited: text => login.password = text
                onAccepted: {
                    if (login.registerMode)
                        confirmField.field.forceActiveFocus()
                    else
                        page.submit()
                }
            }
            AccountTextField {
                id: confirmField
                objectName: "confirmPasswordField"
                Layout.fillWidth: true
                visible: login.registerMode
                surfaceColor: Theme.background
                label: qsTr("Confirm Password")
                placeholder: qsTr("Re-enter your password")
                iconSource: "icons/lock.svg"
                password: true
                text: login.confirmPassword
                error: login.confirmPasswordError
                onEdited: text => login.confirmPassword = text
                onAccepted: page.submit()
            }

            Button {
                id: submitButton
                objectName: "submitButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                Layout.topMargin: 8
                // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
                // white text, which fades on the dark theme's light accent).
                Material.background: Theme.accent
                Material.foreground: Theme.textOn(Theme.accent)
                enabled: !login.loading
                text: login.registerMode ? qsTr("Register") : qsTr("Login")
                contentItem: Item {
                    implicitHeight: 24
                    Label {
                        anchors.centerIn: parent
                        visible: !login.loading
                        text: submitButton.text
                        font: submitButton.font
                        color: submitButton.enabled ? Theme.onPrimary : Theme.mutedText
                    }
                    BusyIndicator {
                        objectName: "submitRing"
                        anchors.centerIn: parent
                        visible: login.loading
                        running: login.loading
                        width: 20
                        height: 20
                        padding: 0
                    }
                }
                onClicked: page.submit()
            }
            Button {
                objectName: "switchModeButton"
                Layout.alignment: Qt.AlignHCenter
                flat: true
                font.capitalization: Font.MixedCase
                text: login.registerMode ? qsTr("Already have an account?") : qsTr("Don't have an account?")
                onClicked: login.switchMode()
            }
            Item { Layout.preferredHeight: 16 }
        }
    }
}
