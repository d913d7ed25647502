import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Task

// The "Sub Tasks" card of the task pages: the item's live children as dense task rows (56 each, at most 360 high,
// longer lists scroll inside), dragged by their handles into a new order; an add button for a stored task's
// children (not for a virtual task's). Without children it takes no space.
//
//   SubTaskList {
//       isPlanTask: false           // the parent is a plan's virtual task
//       parentUuid: page.uuid       // URL text
//       parentSeq: page.seq         // the lower bound of the children's numbers
//       onAddRequested: …           // the add button (the page opens the new item sheet)
//   }
Pane {
    id: section

    property bool isPlanTask: false
    property string parentUuid: ""
    property real parentSeq: 0

    readonly property alias model: listModel
    readonly property alias list: rows

    signal addRequested()

    objectName: "subTaskList"
    visible: listModel.count > 0
    implicitHeight: visible ? implicitContentHeight + topPadding + bottomPadding : 0
    padding: 8
    Material.elevation: 1
    background: Rectangle {
        color: Theme.card
        radius: 12
    }

    SubTaskListModel {
        id: listModel
        isPlanTask: section.isPlanTask
        parentUuid: section.parentUuid
        parentSeq: section.parentSeq
    }

    contentItem: ColumnLayout {
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Label {
                Layout.fillWidth: true
                text: qsTr("Sub Tasks")
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            ToolButton {
                objectName: "subTaskAddButton"
                visible: !section.isPlanTask
                icon.source: "qrc:/Zelmarik/Controls/icons/add.svg"
                Accessible.name: qsTr("New Task")
                onClicked: section.addRequested()
            }
        }
        ReorderableListView {
            id: rows
            objectName: "subTaskRows"
            Layout.fillWidth: true
            Layout.preferredHeight: listModel.listHeight
            clip: true
            model: listModel
            onMoveRequested: (from, to) => listModel.moveRow(from, to)
            // The list's height counts 56 a row.
            rowDelegate: Item {
                implicitHeight: 56
                TaskListRow {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    item: parent.parent && parent.parent.rowData ? parent.parent.rowData.item : undefined
                    dense: true
                }
            }
        }
    }
}
