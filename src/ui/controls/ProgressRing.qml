import QtQuick
import QtQuick.Shapes
import Zelmarik.Controls

// A ring of `thickness` on a faint track, its arc in `color` covering `value` (clamped to 0..1) of the
// circle clockwise from the top, with its content centred.
Item {
    id: ring

    property real value: 0
    property real size: 48
    property real thickness: 4
    property color color: Theme.primary
    default property alias content: centre.data

    readonly property real fraction: Math.max(0, Math.min(1, value))

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Shape {
        anchors.fill: parent
        
        ShapePath {
            fillColor: "transparent"
            strokeColor: "#22000000"
            strokeWidth: ring.thickness
            PathAngleArc {
                centerX: ring.size / 2
                centerY: ring.size / 2
                radiusX: (ring.size - ring.thickness) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: ring.color
            strokeWidth: ring.thickness
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.size / 2
                centerY: ring.size / 2
                radiusX: (ring.size - ring.thickness) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 360 * ring.fraction
            }
        }
    }

    Item {
        id: centre
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
}
