import QtQuick
import Zelmarik.Task

// The leading control of a task row while the task's countdown is active: the countdown's clock at the
// given size, counting down in the lead-in and while in progress, faint while paused, counting up
// after the target. Nothing once the countdown is unused or ended.
Item {
    id: badge

    property string taskUuid: ""
    property int size: 28

    readonly property alias model: panelModel

    implicitWidth: size
    implicitHeight: size

    CountdownPanelModel {
        id: panelModel
        taskUuid: badge.taskUuid
        badgeSize: badge.size
    }

    CountdownClock {
        objectName: "badgeClock"
        anchors.fill: parent
        visible: panelModel.badgeVisible
        mode: panelModel.badgeMode
        initialMs: panelModel.badgeInitialMs
        limitMs: panelModel.badgeLimitMs
        totalMs: panelModel.clockTotalMs
        revision: panelModel.revision
        clockHeight: badge.size
        textSize: Math.max(9, Math.round(badge.size * 0.42))
    }
}
