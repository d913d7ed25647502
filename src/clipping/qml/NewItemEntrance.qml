import QtQuick

// The entrance of a freshly added row: once, when it is first built, the row fades in from transparent while it
// rises from 12 pixels below its place, over 320 ms on an ease-out cubic curve. Without `play` it stands still.
Item {
    id: entrance

    property bool play: true
    // Progress from 0 to 1.
    property real t: play ? 0 : 1
    default property alias content: holder.data
    readonly property bool running: animation.running

    signal finished()

    // The size of the row it wraps.
    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder
        width: entrance.width
        height: entrance.height
        opacity: entrance.t
        transform: Translate { y: (1 - entrance.t) * 12 }
    }

    NumberAnimation {
        id: animation
        target: entrance
        property: "t"
        from: 0
        to: 1
        duration: 320
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.215, 0.61, 0.355, 1.0, 1, 1]
        onFinished: entrance.finished()
    }

    Component.onCompleted: if (play) animation.start()
}
