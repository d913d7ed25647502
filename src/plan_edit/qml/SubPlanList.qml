import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// The "Sub Plans" card of the plan editor: the plan's live sub-plans as dense plan cards in their colours (72 each,
// at most 360 high, longer lists scroll inside), dragged by their handles into a new order, and an add button.
// Without sub-plans it takes no space.
//
//   SubPlanList {
//       plan: editor.planValue       // the parent (a PlanValue)
//       port: port                   // the page's PageScreenPort, for the cards' actions
//       language: "en"               // the cards' trigger sentences
//       onAddRequested: …            // the plan editor opens the new item sheet for a sub-plan
//   }
Pane {
    id: section

    property var plan
    property var port: null
    property string language: "en"

    readonly property alias model: listModel
    readonly property alias list: rows

    signal addRequested()

    objectName: "subPlanList"
    visible: listModel.count > 0
    implicitHeight: visible ? implicitContentHeight + topPadding + bottomPadding : 0
    padding: 8
    background: Rectangle {
        color: Theme.card
        radius: 12
    }

    SubPlanListModel {
        id: listModel
        plan: section.plan
    }

    contentItem: ColumnLayout {
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Label {
                Layout.fillWidth: true
                text: qsTr("Sub Plans")
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            ToolButton {
                objectName: "subPlanAddButton"
                icon.source: "qrc:/Zelmarik/Controls/icons/add.svg"
                Accessible.name: qsTr("New Plan")
                onClicked: section.addRequested()
            }
        }
        ReorderableListView {
            id: rows
            objectName: "subPlanRows"
            Layout.fillWidth: true
            Layout.preferredHeight: listModel.listHeight
            model: listModel
            onMoveRequested: (from, to) => listModel.moveRow(from, to)
            rowDelegate: PlanCard {
                plan: parent && parent.rowData ? parent.rowData.plan : undefined
                port: section.port
                language: section.language
                dense: true
            }
        }
    }
}
