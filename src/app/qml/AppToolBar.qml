import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.App
import Zelmarik.Controls

// The app bar of the shell's pages: the drawer button on main pages, a back button on pushed pages, the
// title and room for actions, in the colours of every title bar.
TitleBar {
    id: bar

    property string title: ""
    // Main pages show the drawer button; the others a back button when there is a page to go back to.
    property bool showDrawerButton: false
    default property alias actions: actionRow.data

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 4

        ToolButton {
            objectName: "drawerButton"
            visible: bar.showDrawerButton
            text: "\u2630"
            font.pixelSize: 20
            Accessible.name: qsTr("Open navigation menu")
            onClicked: PageHost.openDrawer()
        }
        ToolButton {
            objectName: "backButton"
            visible: !bar.showDrawerButton && Shell.router.canPop
            text: "\u2190"
            font.pixelSize: 20
            Accessible.name: qsTr("Back")
            onClicked: Shell.router.pop()
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: bar.showDrawerButton || Shell.router.canPop ? 0 : 12
            text: bar.title
            elide: Label.ElideRight
            font.pixelSize: 20
            font.weight: Font.Medium
            verticalAlignment: Qt.AlignVCenter
        }
        RowLayout {
            id: actionRow
            spacing: 0
        }
    }
}
