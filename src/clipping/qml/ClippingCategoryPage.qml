import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Clipping

// The clippings of one category ("/clippings/category/:catId"; "" is the uncategorised clippings): the list by
// order number, reordered by dragging a row's handle, each row sliding aside to its actions; the menu "Edit
// Category", "Export to Clipboard", "Fetch title" and "Clear"; the add button opens "New Clipping" for this
// category. Clippings made here while the page is open enter animated.
Page {
    id: page
    objectName: "clippingCategoryPage"
    background: null

    // The category's id (Uuid::toUrlText); "" for the uncategorised clippings.
    property string catId: ""
    readonly property alias clippings: clippings
    readonly property alias port: port
    readonly property alias list: list
    readonly property alias menu: menu
    readonly property string pageTitle: catId === "" ? qsTr("Uncategorized")
                                        : clippings.categoryName !== "" ? clippings.categoryName : qsTr("Clippings")

    PageScreenPort {
        id: port
    }

    ClippingCategoryPageModel {
        id: clippings
        catId: page.catId
        port: port
    }

    // The menu's entries, in their order.
    readonly property var menuEntries: [
        { value: "edit_category", text: qsTr("Edit Category"), enabled: clippings.canEditCategory },
        { value: "copy", text: qsTr("Export to Clipboard"), enabled: true },
        { value: "fetch_titles", text: qsTr("Fetch title"), enabled: true },
        { value: "clear", text: qsTr("Clear"), enabled: true }
    ]

    // "New Clipping" for this page's category: no automatic choice, the chooser locked when there is a category.
    function openNewClipping() {
        return Popups.open(page, "qrc:/Zelmarik/Clipping/NewClippingDialog.qml", {
            initialCategory: page.catId,
            autoCategorize: false,
            categoryLocked: page.catId !== "",
            openerPort: port
        })
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 4
            ToolButton {
                objectName: "backButton"
                icon.source: "icons/back.svg"
                Accessible.name: qsTr("Back")
                onClicked: port.close()
            }
            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: page.pageTitle
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.Medium
            }
            ToolButton {
                id: menuButton
                objectName: "menuButton"
                icon.source: "icons/more_horiz.svg"
                Accessible.name: qsTr("More")
                onClicked: menu.open()
                TitleBarMenu {
                    id: menu
                    objectName: "categoryMenu"
                    y: menuButton.height
                    Repeater {
                        model: page.menuEntries
                        MenuItem {
                            required property var modelData
                            objectName: "menu_" + modelData.value
                            text: modelData.text
                            enabled: modelData.enabled
                            onTriggered: clippings.menu(modelData.value)
                        }
                    }
                }
            }
        }
    }

    BusyIndicator {
        objectName: "clippingsLoading"
        anchors.centerIn: parent
        visible: clippings.loading
        running: visible
    }

    Label {
        objectName: "clippingsError"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: clippings.errorText !== ""
        text: clippings.errorText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.error
    }

    Label {
        objectName: "clippingsEmptyText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: !clippings.loading && clippings.errorText === "" && clippings.count === 0
        text: clippings.includeDeleted ? "" : qsTr("No clippings here yet.")
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.mutedText
    }

    ReorderableListView {
        id: list
        objectName: "clippingList"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.leftMargin: 8
        visible: clippings.count > 0
        model: clippings
        footer: Item { height: 88 }
        ScrollBar.vertical: ScrollBar {}
        onMoveRequested: (from, to) => clippings.move(from, to)
        rowDelegate: rowComponent
    }

    Component {
        id: rowComponent
        Item {
            id: row
            readonly property var rowData: parent ? parent.rowData : null
            readonly property int rowIndex: parent ? parent.rowIndex : -1
            objectName: "clippingRow" + rowIndex
            readonly property alias tile: tile
            readonly property alias entrance: entrance
            width: parent ? parent.width : 0
            implicitHeight: entrance.implicitHeight + 6

            NewItemEntrance {
                id: entrance
                // Half the gap above and below, so that the row's handle stands at the card's middle.
                y: 3
                width: parent.width
                play: row.rowData ? row.rowData.entrance : false
                onFinished: if (row.rowData) clippings.entered(row.rowData.uuid)
                ClippingTile {
                    id: tile
                    width: parent.width
                    content: row.rowData ? row.rowData.content : ""
                    pageTitle: row.rowData ? row.rowData.pageTitle : ""
                    number: row.rowData ? row.rowData.number : 1
                    used: row.rowData ? row.rowData.used : 0
                    deleted: row.rowData ? row.rowData.deleted : false
                    onTapped: clippings.openClipping(row.rowIndex)
                    onTrashRequested: clippings.trash(row.rowIndex)
                    onRestoreRequested: clippings.restore(row.rowIndex)
                    onDeleteForeverRequested: clippings.deleteForever(row.rowIndex)
                }
            }
        }
    }

    RoundButton {
        objectName: "newClippingButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: 56
        height: 56
        // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
        // white text, which fades on the dark theme's light accent).
        Material.background: Theme.accent
        Material.foreground: Theme.textOn(Theme.accent)
        icon.source: "icons/add.svg"
        Accessible.name: qsTr("New Clipping")
        onClicked: page.openNewClipping()
    }
}
