import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls
import Zelmarik.Task

// The timer display: the running time in large thin figures (faint while paused) with an optional line
// below it, inside a progress ring when asked. It counts by itself once a second and tells
// `limitReached`; new inputs or a new `revision` restart it.
Item {
    id: clock

    property string mode: "paused"
    property real initialMs: 0
    property real limitMs: -1
    property real totalMs: 0
    property int revision: 0
    property bool showTime: true
    property bool ring: false
    // The ring's diameter; by default the time's size plus 36, at least 218.
    property real ringDiameter: -1
    property real ringThickness: 4
    property int textSize: 64
    property real clockHeight: 268
    // The line under the time.
    default property alias subtitle: subtitleArea.data

    readonly property alias ticker: ticker
    readonly property bool ringShown: ring && ticker.ringFraction >= 0

    signal limitReached()

    implicitWidth: Math.max(body.implicitWidth, ringShown ? ringItem.width : 0)
    implicitHeight: clockHeight

    CountdownClockState {
        id: ticker
        mode: clock.mode
        initialMs: clock.initialMs
        limitMs: clock.limitMs
        totalMs: clock.totalMs
        revision: clock.revision
        onLimitReached: clock.limitReached()
    }

    ProgressRing {
        id: ringItem
        visible: clock.ringShown
        anchors.centerIn: parent
        size: clock.ringDiameter > 0 ? clock.ringDiameter
                                     : Math.max(218, Math.max(timeText.implicitWidth, timeText.implicitHeight) + 36)
        thickness: clock.ringThickness
        color: clock.Material.primary
        value: Math.max(0, ticker.ringFraction)
    }

    Column {
        id: body
        anchors.centerIn: parent
        spacing: 4

        Label {
            id: timeText
            objectName: "clockTime"
            visible: clock.showTime
            anchors.horizontalCenter: parent.horizontalCenter
            text: ticker.text
            font.pixelSize: clock.textSize
            font.weight: Font.ExtraLight
            opacity: clock.mode === "paused" ? 0.38 : 1
        }
        Item {
            id: subtitleArea
            anchors.horizontalCenter: parent.horizontalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
