import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// The selection page of the plans: the selected category's plans (none: the plans without category) in selection
// mode under a bar with the back arrow and the select-all toggle, and, while something is selected, the delete
// button along the bottom. Back empties the selection; a confirmed delete empties it and closes the page. It
// answers nothing when it closes.
Popup {
    id: page

    signal done(var value)
    readonly property alias selection: selectionModel
    readonly property alias list: planList
    readonly property alias port: port

    objectName: "planSelectionPage"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    modal: true
    Overlay.modal: Scrim {}
    padding: 0
    // Over the window's overlay it takes the theme itself.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    closePolicy: Popup.CloseOnEscape
    onClosed: {
        selectionModel.clearSelection()
        done(undefined)
    }

    PlanSelectionModel {
        id: selectionModel
        port: port
        language: PageHost.language
    }

    function leave() {
        selectionModel.clearSelection()
        page.close()
    }

    contentItem: Page {
        background: Rectangle { color: Theme.background }

        // Inside the page, so that its dialogs open over it.
        PageScreenPort {
            id: port
            onCloseRequested: page.close()
        }
        header: TitleBar {
            RowLayout {
                anchors.fill: parent
                ToolButton {
                    objectName: "selectionBack"
                    icon.source: "qrc:/Zelmarik/Controls/icons/arrow_back.svg"
                    Accessible.name: qsTr("Back")
                    onClicked: page.leave()
                }
                // No title: the bar holds the back arrow and the select-all toggle only.
                Item {
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "selectAllButton"
                    icon.source: selectionModel.allSelected ? "qrc:/Zelmarik/Controls/icons/check_circle.svg"
                                                            : "icons/radio.svg"
                    Accessible.name: qsTr("Select All")
                    onClicked: selectionModel.toggleAll()
                }
            }
        }

        CategoryPlanList {
            id: planList
            anchors.fill: parent
            anchors.bottomMargin: deleteBar.visible ? deleteBar.height : 0
            categoryId: selectionModel.categoryId
            plain: true
            rowDelegate: Component {
                PlanCard {
                    readonly property var rowData: parent ? parent.rowData : null
                    width: parent ? parent.width : 0
                    plan: rowData ? rowData.plan : undefined
                    port: page.port
                    language: PageHost.language
                    selectionMode: true
                }
            }
        }

        Pane {
            id: deleteBar
            objectName: "deleteBar"
            visible: selectionModel.selectedCount > 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            Material.elevation: 6
            Button {
                objectName: "deleteButton"
                anchors.horizontalCenter: parent.horizontalCenter
                flat: true
                icon.source: "qrc:/Zelmarik/Controls/icons/delete.svg"
                Accessible.name: qsTr("Delete")
                onClicked: selectionModel.deleteSelected()
            }
        }
    }
}
