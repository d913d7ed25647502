import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Account

// The account page ("/me"): who is signed in, and the account's actions. Signed out it offers "Sign in with
// Account" (the sign-in page); signed in it shows the e-mail notice while the address is not verified, the sync
// account card, "Logout" and "Delete Account". Everything follows the user state; the page keeps none of its own.
Page {
    id: page
    objectName: "accountPage"

    readonly property alias user: user
    readonly property alias port: port
    property alias messageArea: port.messageArea

    readonly property color errorColor: Theme.error

    function handleBack() {
        port.close()
        return true
    }

    background: Rectangle { color: Theme.background }

    PageScreenPort {
        id: port
    }

    UserStateModel {
        id: user
        port: port
    }

    Keys.onEscapePressed: port.close()

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 0
            ToolButton {
                objectName: "accountBack"
                icon.source: "qrc:/Zelmarik/Controls/icons/arrow_back.svg"
                Accessible.name: qsTr("Back")
                onClicked: port.close()
            }
            Item { Layout.fillWidth: true }
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 32, 560)
            x: (scroller.availableWidth - width) / 2
            spacing: 16

            Item { Layout.preferredHeight: 8 }

            // The header: not tappable, the same three lines in both states.
            Label {
                objectName: "accountHeaderLine"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideMiddle
                text: user.isLoggedIn ? user.email : qsTr("Not logged in")
                font.pixelSize: 13
                opacity: 0.6
            }
            UserAvatar {
                objectName: "accountAvatar"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 80
                Layout.preferredHeight: 80
                radiusSize: 40
                name: user.avatarName
            }
            Label {
                objectName: "accountGreeting"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: user.isLoggedIn ? qsTr("Hi, %1!").arg(user.username) : qsTr("Tap to log in")
                font.pixelSize: 22
                font.weight: Font.Medium
            }

            FullWidthOutlinedButton {
                objectName: "signInButton"
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: !user.isLoggedIn
                iconSource: "icons/mail.svg"
                label: qsTr("Sign in with Account")
                font.capitalization: Font.MixedCase
                onTriggered: port.router.push("/me/email-login")
            }

            NoticeCard {
                objectName: "emailNotice"
                Layout.fillWidth: true
                visible: user.isLoggedIn && !user.isEmailVerified
                isError: true
                iconSource: "icons/warning.svg"
                title: qsTr("Email not verified")
                message: qsTr("Please check your inbox and click the verification link. If you need a new email, visit the website to resend.")
                messageSize: 13
            }

            // The sync account card, made while signed in (it reads the account's sync numbers anew when made).
            Loader {
                objectName: "syncCardLoader"
                Layout.fillWidth: true
                active: user.isLoggedIn
                visible: active
                sourceComponent: SyncAccountCard {
                    port: page.port
                }
            }

            FullWidthOutlinedButton {
                objectName: "logoutButton"
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: user.isLoggedIn
                enabled: !user.busy
                label: qsTr("Logout")
                font.capitalization: Font.MixedCase
                Material.foreground: page.errorColor
                outlineColor: page.errorColor
                onTriggered: user.signOut()
            }
            FullWidthOutlinedButton {
                objectName: "deleteAccountButton"
                Layout.fillWidth: true
                visible: user.isLoggedIn
                enabled: !user.busy
                label: qsTr("Delete Account")
                font.capitalization: Font.MixedCase
                Material.foreground: page.errorColor
                outlineColor: page.errorColor
                onTriggered: user.deleteAccount()
            }

            Item { Layout.preferredHeight: 24 }
        }
    }
}
