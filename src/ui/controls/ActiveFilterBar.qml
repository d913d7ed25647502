import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The bar above a filtered list (My Day, a category's plans): which parts of the list filter are set, and a button
// that clears it. It reads and resets the list filter itself; the list decides when it shows.
Item {
    id: bar

    readonly property alias filter: filter

    ActiveFilterModel {
        id: filter
    }

    objectName: "activeFilterBar"
    // The row leaves out chips that were hidden with the bar: it is laid out again when the bar shows.
    onVisibleChanged: if (visible) chips.forceLayout()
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
            visible: filter.plan !== ""
            text: qsTr("Tasks of Plan ") + filter.plan
        }
        Chip {
            visible: filter.progress !== ""
            text: qsTr("Progress Account") + " #" + filter.progress
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            objectName: "keywordText"
            visible: filter.keyword !== ""
            text: qsTr("Filter result for ") + "\"" + filter.keyword + "\""
        }
        Row {
            visible: filter.tags.length > 0
            spacing: 4
            Repeater {
                model: filter.tags
                Chip {
                    required property string modelData
                    text: modelData
                }
            }
        }
        Chip {
            visible: filter.showDeleted
            text: qsTr("Show Deleted")
        }
        Chip {
            visible: filter.showChildren
            text: qsTr("Show Children")
        }
        ToolButton {
            objectName: "clearFilterButton"
            visible: filter.active
            icon.source: "icons/close.svg"
            icon.width: 18
            icon.height: 18
            Accessible.name: qsTr("Clear")
            onClicked: filter.reset()
        }
    }
}
