import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// The sync account card's way to the sync dashboard: "Sync Dashboard" and a chevron in a rounded row; a tap opens
// "/me/sync-dashboard".
ItemDelegate {
    id: link
    objectName: "syncDashboardLink"

    // The router to push on; the root's by default.
    property var router: ScreenHost.router

    Accessible.name: qsTr("Sync Dashboard")
    leftPadding: 12
    rightPadding: 8
    topPadding: 8
    bottomPadding: 8
    onClicked: if (link.router) link.router.push("/me/sync-dashboard")

    background: Rectangle {
        radius: 8
        color: link.down || link.hovered ? Qt.rgba(link.Material.foreground.r, link.Material.foreground.g,
                                                   link.Material.foreground.b, 0.08) : "transparent"
    }
    contentItem: RowLayout {
        spacing: 8
        Label {
            Layout.fillWidth: true
            text: qsTr("Sync Dashboard")
            color: Theme.mutedText
            elide: Text.ElideRight
        }
        IconImage {
            source: "qrc:/Zelmarik/Controls/icons/chevron_right.svg"
            sourceSize: Qt.size(20, 20)
            color: Theme.mutedText
        }
    }
}
