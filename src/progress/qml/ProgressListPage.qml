import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress

// "Progress Tracking" (route "/progress"): the menu button of the navigation drawer, the add button, and the
// accounts in their order. The root draws the background image behind the page, which stays transparent.
Page {
    id: page
    objectName: "progressListPage"
    background: null

    readonly property alias accounts: accounts
    readonly property alias accountList: accountList
    // The page's screen port: its messages go to the root's message area unless the page is given another.
    readonly property alias port: port
    property alias messageArea: port.messageArea

    PageScreenPort {
        id: port
    }

    ProgressAccountsModel {
        id: accounts
        language: PageHost.language
        port: port
    }

    // The add sheet over the page; it answers true once an account was added or refused.
    function openAddSheet() {
        return Popups.open(page, "qrc:/Zelmarik/Progress/AddItemDialog.qml", {
            submit: function (name, mode, enableSync) { return accounts.addAccount(name, mode, enableSync) }
        })
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 4
            ToolButton {
                objectName: "drawerButton"
                icon.source: "icons/menu.svg"
                Accessible.name: qsTr("Open navigation menu")
                onClicked: PageHost.openDrawer()
            }
            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                // The drawer's entry reads the same text.
                text: qsTranslate("DrawerModel", "Progress Tracking")
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            // The list filter in its deleted-only form: whether the trash is shown.
            ToolButton {
                objectName: "filterButton"
                icon.source: "icons/filter.svg"
                Accessible.name: qsTr("Filter")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Filter")
                onClicked: Popups.showFilterDialog(page, true, true)
            }
            ToolButton {
                objectName: "addButton"
                icon.source: "icons/add.svg"
                Accessible.name: qsTr("Add")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Add")
                onClicked: page.openAddSheet()
            }
        }
    }

    ProgressAccountList {
        id: accountList
        anchors.fill: parent
        accounts: accounts
    }
}
