import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.MyDay

// The bar above a filtered list: which parts of the list filter are set, and a button that clears it.
Item {
    id: bar

    required property MyDayModel dayModel

    objectName: "activeFilterBar"
    implicitHeight: visible ? chips.implicitHeight + 16 : 0
    clip: true

    component Chip: Rectangle {
        property alias text: chipLabel.text
        implicitWidth: chipLabel.implicitWidth + 16
        implicitHeight: chipLabel.implicitHeight + 8
        radius: 4
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15)
        Label {
            id: chipLabel
            anchors.centerIn: parent
            font.pixelSize: 12
        }
    }

    Row {
        id: chips
        x: 8
        y: 8
        spacing: 8
        Chip {
            visible: bar.dayModel.filterPlan !== ""
            text: qsTr("Tasks of Plan ") + bar.dayModel.filterPlan
        }
        Chip {
            visible: bar.dayModel.filterProgress !== ""
            text: qsTr("Progress Account") + " #" + bar.dayModel.filterProgress
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            objectName: "keywordText"
            visible: bar.dayModel.keyword !== ""
            text: qsTr("Filter result for ") + "\"" + bar.dayModel.keyword + "\""
        }
        Row {
            visible: bar.dayModel.filterTags.length > 0
            spacing: 4
            Repeater {
                model: bar.dayModel.filterTags
                Chip {
                    required property string modelData
                    text: modelData
                }
            }
        }
        Chip {
            visible: bar.dayModel.showDeleted
            text: qsTr("Show Deleted")
        }
        Chip {
            visible: bar.dayModel.showChildren
            text: qsTr("Show Children")
        }
        ToolButton {
            objectName: "clearFilterButton"
            visible: bar.dayModel.filterActive
            icon.source: "icons/close.svg"
            icon.width: 18
            icon.height: 18
            Accessible.name: qsTr("Clear")
            onClicked: bar.dayModel.resetFilter()
        }
    }
}
