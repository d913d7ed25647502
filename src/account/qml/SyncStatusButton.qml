import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Account

// How sync stands, at a glance: a sync icon that runs one sync cycle on a tap while sync is idle and connected, a
// spinner while a run goes on, the outcome of the last run for a few seconds, a cloud that is crossed out without
// network, a pause while paused; the crossed-out sync icon while sync is not set up, and nothing while it is closed.
// The tap's outcome goes to the page's port as a message.
Item {
    id: root

    // The icon's colour, the owner's to choose.
    property color iconColor: Material.foreground
    // The page's screen port.
    property alias port: status.port
    readonly property alias iconName: status.iconName
    // The state behind it.
    readonly property SyncStatusModel model: status

    visible: status.shown
    implicitWidth: status.shown ? button.implicitWidth : 0
    implicitHeight: status.shown ? button.implicitHeight : 0

    SyncStatusModel {
        id: status
    }

    ToolButton {
        id: button
        objectName: "syncStatusButton"
        anchors.fill: parent
        enabled: status.enabled
        icon.source: status.running ? "" : "icons/" + status.iconName + ".svg"
        icon.color: root.iconColor
        onClicked: status.syncNow()
        // The downloaded changes the last sync could not read, said on hover and to assistive tools.
        ToolTip.visible: hovered && status.problemText !== ""
        ToolTip.text: status.problemText
        Accessible.description: status.problemText

        BusyIndicator {
            objectName: "syncStatusSpinner"
            anchors.centerIn: parent
            width: 16
            height: 16
            padding: 0
            running: status.running
            visible: status.running
            Material.accent: root.iconColor
        }
    }
}
