import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// Floating messages at the bottom of the page, one at a time; later messages wait their turn, unless one asks to
// replace the message on screen.
// show(text, { icon: url, duration: ms, actionText: text, onAction: function, replace: bool }). A page with a bar
// along the bottom edge sets `bottomInset` (the height it covers, from the bottom edge) while it is shown, so that
// the messages stand above that bar, never over it.
Item {
    id: host

    // The text of the message on screen; empty when none is shown.
    readonly property string currentText: current ? current.text : ""
    readonly property bool showing: current !== null
    property int defaultDuration: 4000
    property real bottomInset: 0

    property var current: null
    property var queue: []

    function show(text, options) {
        const message = Object.assign({ text: text, icon: "", duration: host.defaultDuration, actionText: "",
                                        onAction: null, replace: false }, options || {})
        if (current === null || message.replace) {
            current = message
            timer.interval = message.duration
            timer.restart()
        } else {
            queue = queue.concat([message])
        }
    }

    function dismiss() {
        timer.stop()
        if (queue.length > 0) {
            current = queue[0]
            queue = queue.slice(1)
            timer.interval = current.duration
            timer.restart()
        } else {
            current = null
        }
    }

    Timer {
        id: timer
        onTriggered: host.dismiss()
    }

    Rectangle {
        id: bar
        objectName: "snackBar"
        visible: host.current !== null
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: host.bottomInset > 0 ? host.bottomInset + 8 : 24
        width: Math.min(row.implicitWidth + 32, host.width - 32)
        height: Math.max(48, row.implicitHeight + 20)
        radius: 8
        color: Theme.inverseSurface
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            spacing: 10

            Image {
                visible: host.current !== null && host.current.icon !== ""
                source: host.current ? host.current.icon : ""
                Layout.preferredHeight: 20
                Layout.preferredWidth: 20
                sourceSize.height: 40
                fillMode: Image.PreserveAspectFit
            }
            Label {
                objectName: "snackBarText"
                Layout.fillWidth: true
                text: host.currentText
                wrapMode: Text.Wrap
                color: Theme.onInverseSurface
            }
            Button {
                visible: host.current !== null && host.current.actionText !== ""
                text: host.current ? host.current.actionText : ""
                flat: true
                Material.foreground: Material.accent
                onClicked: {
                    const action = host.current.onAction
                    host.dismiss()
                    if (action)
                        action()
                }
            }
        }
    }
}
