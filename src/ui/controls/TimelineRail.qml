import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The rail beside one item of the day list: a line along the row, in the warning colour where other
// items overlap it or where it stands in the wrong order, fading out into free time, and a dot where
// now falls. It only draws; the marks are computed in C++ (TimelineMarksModel of Zelmarik.Task).
//
//   TimelineRail {
//       Layout.fillHeight: true   // as high as the item's row
//       mark: marks.get(index)    // one mark of a TimelineMarksModel (a delegate's model roles work too)
//       side: "right"             // "left" or "right": the side of the row the rail stands on
//   }
//
// `mark` is a map of: first, last (the item's place in the list: rounded ends, end spaces), stops (the
// line's gradient, a list of { position 0..1, paint "transparent" | "normal" | "warning" | "blended" }),
// now (where now falls, 0 top to 1 bottom; negative or absent: no dot), dotPaint ("warning" or
// "blended"), potential and done (the column's opacity). `pageColor` is what the rail stands on.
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
            // The normal colour faded out, so that a gradient into free time does not pass through grey.
            return Qt.rgba(normalColor.r, normalColor.g, normalColor.b, 0)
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
                color: Qt.tint(rail.pageColor, rail.columnColor)
            }
        }
    }

    // The line's gradient follows the mark: a new one for each mark (the line redraws when its gradient
    // is replaced, not when the stops of the one it has change), and the previous one is dropped.
    function rebuildStops() {
        const previous = line.gradient
        const gradient = gradientComponent.createObject(line)
        gradient.stops = (mark.stops || []).map(s => stopComponent.createObject(gradient, {
            position: s.position, paint: s.paint
        }))
        line.gradient = gradient
        if (previous)
            previous.destroy()
    }
    onMarkChanged: rebuildStops()
    Component.onCompleted: rebuildStops()

    Component {
        id: gradientComponent
        Gradient {}
    }
    Component {
        id: stopComponent
        GradientStop {
            property string paint: "normal"
            color: rail.paintColor(paint)
        }
    }
}
