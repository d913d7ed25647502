import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress

// The accounts of the "Progress Tracking" page in their order, under a header with their number: one card each, a
// tap opens the account's page (through the model's port), a drag by the handle stores the new order (the list then follows the stored
// order). While the list loads: a progress indicator; when it cannot be read: the failure.
Item {
    id: root

    required property ProgressAccountsModel accounts
    readonly property alias list: list

    BusyIndicator {
        objectName: "accountsLoading"
        anchors.centerIn: parent
        visible: root.accounts.loading
        running: visible
    }

    Label {
        objectName: "accountsFailure"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: root.accounts.errorText !== ""
        text: root.accounts.errorText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Material.color(Material.Red)
    }

    ReorderableListView {
        id: list
        objectName: "accountList"
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        visible: root.accounts.loaded
        model: root.accounts
        onMoveRequested: (from, to) => root.accounts.move(from, to)
        header: Label {
            objectName: "accountsHeader"
            width: ListView.view ? ListView.view.width : implicitWidth
            topPadding: 12
            bottomPadding: 8
            leftPadding: 4
            text: root.accounts.headerText
            font.pixelSize: 14
            font.weight: Font.Medium
            color: Theme.primary
        }
        rowDelegate: Component {
            ProgressAccountCard {
                // The row's model and index, from the list's loader.
                readonly property var rowData: parent ? parent.rowData : null
                readonly property int rowIndex: parent ? parent.rowIndex : -1
                objectName: "accountCard" + rowIndex
                name: rowData ? rowData.name : ""
                subtitle: rowData ? rowData.subtitle : ""
                value: rowData ? rowData.value : ""
                warning: rowData ? rowData.warning : false
                deleted: rowData ? rowData.deleted : false
                onTapped: root.accounts.open(rowIndex)
            }
        }
        ScrollBar.vertical: ScrollBar {}
    }
}
