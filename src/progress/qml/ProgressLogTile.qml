import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress

// A log entry as a list tile: the reason's icon (primary colour), the entry's line ("Manual Adjust: +30min
// (2025-03-07 21:15:00)") and the reason's word below it. No tap action. `log` is the entry's map (ProgressFormat),
// `mode` and `unit` the account's current ones.
ItemDelegate {
    id: tile

    property var log: ({})
    property string mode: "time"
    property string unit: ""

    width: parent ? parent.width : implicitWidth
    hoverEnabled: false
    down: false
    focusPolicy: Qt.NoFocus
    leftPadding: 16
    rightPadding: 16

    contentItem: RowLayout {
        spacing: 16
        IconImage {
            objectName: "logIcon"
            Layout.alignment: Qt.AlignVCenter
            sourceSize: Qt.size(24, 24)
            source: ProgressFormat.logReasonIcon(tile.log.reason || "")
            color: Theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "logLine"
                Layout.fillWidth: true
                text: (PageHost.language, ProgressFormat.zone, ProgressFormat.logLine(tile.log, tile.mode, tile.unit))
                wrapMode: Text.Wrap
                font.pixelSize: 15
            }
            Label {
                objectName: "logReason"
                Layout.fillWidth: true
                text: (PageHost.language, ProgressFormat.logReasonText(tile.log.reason || ""))
                font.pixelSize: 13
                color: Theme.mutedText
            }
        }
    }
}
