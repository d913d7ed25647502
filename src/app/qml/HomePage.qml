import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelmarik.App

// The home location until the day view takes it over: the app bar with the drawer over an empty page.
Page {
    id: page
    objectName: "homePage"
    background: null

    header: AppToolBar {
        title: Shell.title
        showDrawerButton: true

        ToolButton {
            objectName: "homeMenuButton"
            text: "\u22EE"
            font.pixelSize: 20
            Accessible.name: qsTr("More")
            onClicked: homeMenu.open()
            Menu {
                id: homeMenu
                y: parent.height
                MenuItem {
                    text: qsTr("Logs")
                    onTriggered: Shell.openLogViewer()
                }
            }
        }
    }
}
