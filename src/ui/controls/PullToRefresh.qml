import QtQuick
import QtQuick.Controls

// Pull a list down past its top and let go to refresh it. Place it over the list with `target` set
// to the list; it asks `refreshRequested` and shows a spinner while `refreshing`.
Item {
    id: pull

    property Flickable target: null
    property bool refreshing: false
    // How far the list must be pulled.
    property real threshold: 72
    // How far the list is pulled now.
    readonly property real distance: target ? Math.max(0, target.originY - target.contentY) : 0
    readonly property bool armed: distance >= threshold

    signal refreshRequested()

    anchors.fill: target
    z: 1

    Connections {
        target: pull.target
        function onDraggingChanged() {
            if (!pull.target.dragging && pull.armed && !pull.refreshing)
                pull.refreshRequested()
        }
    }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        y: pull.refreshing ? 12 : Math.min(pull.distance, pull.threshold) - height
        width: 40
        height: 40
        visible: pull.refreshing || pull.distance > 0
        running: visible
        opacity: pull.refreshing ? 1 : Math.min(1, pull.distance / pull.threshold)
    }
}
