import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.MyDay

// The selection page of the day's items: the day's list in selection mode under a bar with the select-all
// toggle, and, while something is selected, the bulk actions along the bottom: "No Date" (not in the undated
// mode), "Specify Date" and delete. It answers nothing when it closes.
Popup {
    id: page

    signal done(var value)
    readonly property alias dayModel: selectionModel
    readonly property alias list: dayList

    objectName: "taskSelectionPage"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    modal: true
    Overlay.modal: Scrim {}
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onClosed: {
        selectionModel.clearSelection()
        done(undefined)
    }

    MyDayModel {
        id: selectionModel
        selectionMode: true
        language: PageHost.language
    }

    function leave() {
        selectionModel.clearSelection()
        page.close()
    }

    function confirmNoDate() {
        const question = selectionModel.noDateQuestion()
        Popups.showConfirmDialog(page.contentItem, qsTr("No Date"), question, qsTr("Confirm")).then(function (answer) {
            if (answer === true)
                report(selectionModel.moveSelectedTo(""))
        })
    }

    function specifyDate() {
        const initial = selectionModel.undated ? "" : selectionModel.shownDate
        Popups.showDatePicker(page.contentItem, initial, "2020-01-01", "2050-01-01").then(function (day) {
            if (day)
                report(selectionModel.moveSelectedTo(day))
        })
    }

    function confirmDelete() {
        const question = selectionModel.deleteQuestion()
        Popups.showConfirmDialog(page.contentItem, qsTr("Delete Task"), question, qsTr("Delete")).then(function (answer) {
            if (answer !== true)
                return
            report(selectionModel.deleteSelected())
            if (page.visible)
                page.close()
        })
    }

    function report(failure) {
        if (failure !== "")
            snackBar.show(failure)
    }

    contentItem: Page {
        background: Rectangle { color: Theme.background }
        header: TitleBar {
            RowLayout {
                anchors.fill: parent
                ToolButton {
                    objectName: "selectionBack"
                    icon.source: "icons/back.svg"
                    Accessible.name: qsTr("Back")
                    onClicked: page.leave()
                }
                // No title: the bar holds the back arrow and the select-all toggle only.
                Item {
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "selectAllButton"
                    icon.source: selectionModel.allSelected ? "icons/check_circle.svg" : "icons/radio.svg"
                    Accessible.name: qsTr("Select All")
                    onClicked: selectionModel.toggleAll()
                }
            }
        }

        DayTaskList {
            id: dayList
            anchors.fill: parent
            anchors.bottomMargin: bulkBar.visible ? bulkBar.height : 0
            dayModel: selectionModel
        }

        Pane {
            id: bulkBar
            objectName: "bulkBar"
            visible: selectionModel.selectedCount > 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            Material.elevation: 6
            RowLayout {
                anchors.fill: parent
                Button {
                    objectName: "noDateButton"
                    visible: !selectionModel.undated
                    flat: true
                    text: qsTr("No Date")
                    onClicked: page.confirmNoDate()
                }
                Button {
                    objectName: "specifyDateButton"
                    flat: true
                    text: qsTr("Specify Date")
                    onClicked: page.specifyDate()
                }
                Button {
                    objectName: "deleteButton"
                    Layout.fillWidth: true
                    flat: true
                    icon.source: "icons/delete.svg"
                    Accessible.name: qsTr("Delete")
                    onClicked: page.confirmDelete()
                }
            }
        }

        SnackBarHost {
            id: snackBar
            anchors.bottom: bulkBar.top
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
