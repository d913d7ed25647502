import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.App
import Zelmarik.Account
import Zelmarik.Controls

// The drawer of the main pages: the user and the product title, then one entry per main page
// whose route exists, the current one marked.
Drawer {
    id: drawer
    objectName: "navigationDrawer"

    width: Math.min(304, parent ? parent.width * 0.85 : 304)
    edge: Qt.LeftEdge
    Overlay.modal: Scrim { animated: false }

    background: Rectangle {
        color: Theme.surface
    }

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.topMargin: 24
            spacing: 12

            // The signed-in user's avatar (a person without one); a tap opens the account page once it exists.
            UserAvatar {
                objectName: "drawerAvatar"
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                radiusSize: 18
                name: user.avatarName
                UserStateModel {
                    id: user
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: Shell.router.hasRoute("/me")
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: {
                        drawer.close()
                        Shell.router.push("/me")
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "drawerTitle"
                    Layout.fillWidth: true
                    text: Shell.title
                    font.bold: true
                    font.pixelSize: 18
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "drawerGreeting"
                    Layout.fillWidth: true
                    text: qsTr("Welcome back")
                    color: Theme.mutedText
                    elide: Text.ElideRight
                }
            }
        }

        MenuSeparator {
            Layout.fillWidth: true
        }

        ListView {
            id: entries
            objectName: "drawerEntries"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: Shell.drawer
            delegate: ItemDelegate {
                id: entry
                required property int index
                required property string title
                required property string path
                required property bool selected
                objectName: "drawerEntry_" + path
                width: ListView.view.width
                text: title
                highlighted: selected
                font.weight: selected ? Font.DemiBold : Font.Normal
                Material.foreground: selected ? Theme.primary : drawer.Material.foreground
                background: Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    anchors.topMargin: 2
                    anchors.bottomMargin: 2
                    radius: height / 2
                    color: entry.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
                                          : entry.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.10) : "transparent"
                }
                leftPadding: 28
                onClicked: {
                    drawer.close()
                    Shell.drawer.activate(index)
                }
            }
        }
    }
}
