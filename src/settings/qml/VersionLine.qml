import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Settings

// The settings page's last line: the built-in version and, once the update check found one, the newer version
// under it in the accent colour. The check runs once, when the line is made.
Column {
    id: line
    objectName: "versionLine"

    readonly property alias check: check

    Layout.fillWidth: true
    spacing: 4

    UpdateCheck {
        id: check
    }

    Label {
        objectName: "versionText"
        width: line.width
        horizontalAlignment: Text.AlignHCenter
        text: check.versionText
        font.pixelSize: 12
        color: Theme.mutedText
    }
    Label {
        objectName: "newVersionText"
        width: line.width
        horizontalAlignment: Text.AlignHCenter
        visible: check.latestVersion !== ""
        text: qsTr("New version available: ") + check.latestVersion
        font.pixelSize: 12
        wrapMode: Text.Wrap
        color: Theme.accent
    }
}
