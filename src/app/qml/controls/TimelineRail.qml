import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The rail beside one item of the day list: a line along the row, in the warning colour where other
// items overlap it or where it stands in the wrong order, fading out into free time, and a dot where
// now falls. `mark` is a row of TimelineMarksModel (or its get()); `side` is "left" or "right".
Item {
    id: rail

    property var mark: ({})
    property string side: "right"
    property color pageColor: Material.background

    readonly property bool first: mark.first === true
    readonly property bool last: mark.last === true
    readonly property color normalColor: Qt.rgba(Material.foreground.r, Material.foreground.g,
                                                 Material.foreground.b, 0.45)
    readonly property color warningColor: Qt.rgba(Material.color(Material.Red).r, Material.color(Material.Red).g,
                                                  Material.color(Material.Red).b, 0.9)
    readonly property color blendedColor: Qt.tint(pageColor, normalColor)
    readonly property color columnColor: {
        const base = mark.done ? Material.color(Material.Grey) : Material.primary
        const opacity = (mark.potential ? 0.6 : 1) * (mark.done ? 0.5 : 1) * 0.25
        return Qt.rgba(base.r, base.g, base.b, opacity)
    }

    function paintColor(paint) {
        switch (paint) {
        case "transparent":
            return "transparent"
        case "warning":
            return warningColor
        case "blended":
            return blendedColor
        default:
            return normalColor
        }
    }

    implicitWidth: 16
    width: 16

    Rectangle {
        id: column
        objectName: "railColumn"
        width: 10
        x: rail.side === "right" ? 6 : 0
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.bottomMargin: rail.last ? 8 : 0
        color: rail.columnColor
        // Rounded ends at the top of the first item and at the bottom of the last: the other end of a
        // rounded column is squared again by a cover.
        radius: rail.first || rail.last ? 3 : 0

        Rectangle {
            visible: rail.last && !rail.first
            anchors.top: parent.top
            width: parent.width
            height: 3
            color: parent.color
        }
        Rectangle {
            visible: rail.first && !rail.last
            anchors.bottom: parent.bottom
            width: parent.width
            height: 3
            color: parent.color
        }

        Rectangle {
            id: line
            objectName: "railLine"
            width: 3
            radius: 1
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.topMargin: rail.first ? 4 : 0
            anchors.bottomMargin: rail.last ? 4 : 0
            gradient: Gradient {
                id: gradient
                stops: (rail.mark.stops || []).map(s => stopComponent.createObject(gradient, {
                    position: s.position, color: rail.paintColor(s.paint)
                }))
            }
        }

        Rectangle {
            objectName: "railDot"
            visible: rail.mark.now !== undefined && rail.mark.now >= 0
            width: 8
            height: 8
            radius: 4
            anchors.horizontalCenter: line.horizontalCenter
            y: line.y + (rail.mark.now || 0) * line.height - height / 2
            color: rail.mark.dotPaint === "warning" ? rail.warningColor : rail.blendedColor
            Rectangle {
                z: -1
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                scale: 1.6
                color: rail.pageColor
            }
        }
    }

    Component {
        id: stopComponent
        GradientStop {}
    }
}
