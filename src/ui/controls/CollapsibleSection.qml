import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import Zelmarik.Controls

// A panel hidden behind a full-width row with an arrow: down while collapsed, up while expanded; a tap on the row
// flips it. The panel (the section's children) fades in and out in 200 ms and the section's height follows it. It
// starts collapsed each time it is made; nothing is stored. With `dividers`, a line runs on each side of the arrow.
Column {
    id: section

    property bool expanded: false
    property bool dividers: false
    default property alias content: panel.data

    width: parent ? parent.width : implicitWidth

    ItemDelegate {
        id: toggle
        objectName: "collapsibleToggle"
        width: section.width
        height: 40
        Accessible.name: section.expanded ? qsTr("Collapse") : qsTr("Expand")
        onClicked: section.expanded = !section.expanded
        contentItem: Item {
            Rectangle {
                objectName: "collapsibleDividerStart"
                visible: section.dividers
                anchors.left: parent.left
                anchors.right: arrow.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                height: 1
                color: section.Material.dividerColor
            }
            Rectangle {
                objectName: "collapsibleDividerEnd"
                visible: section.dividers
                anchors.left: arrow.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: 1
                color: section.Material.dividerColor
            }
            IconImage {
                id: arrow
                objectName: "collapsibleArrow"
                // Which way the arrow points (read by tests).
                readonly property bool pointsUp: section.expanded
                anchors.centerIn: parent
                sourceSize: Qt.size(24, 24)
                source: section.expanded ? "icons/expand_less.svg" : "icons/chevron_down.svg"
                color: Theme.mutedText
            }
        }
    }

    Item {
        id: holder
        objectName: "collapsibleHolder"
        width: section.width
        height: section.expanded ? panel.childrenRect.height : 0
        clip: true
        visible: opacity > 0
        opacity: section.expanded ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

        Item {
            id: panel
            objectName: "collapsiblePanel"
            width: parent.width
            height: childrenRect.height
        }
    }
}
