import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress

// A log entry as a compact row: the reason's icon at 16 (muted), a gap of 8 and the entry's line in a small style
// that wraps; 8 below. `log` is the entry's map (ProgressFormat), `mode` and `unit` the account's current ones.
Item {
    id: row

    property var log: ({})
    property string mode: "time"
    property string unit: ""

    implicitWidth: 320
    implicitHeight: layout.implicitHeight + 8

    RowLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8
        IconImage {
            objectName: "logIcon"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            sourceSize: Qt.size(16, 16)
            source: ProgressFormat.logReasonIcon(row.log.reason || "")
            color: Theme.mutedText
        }
        Label {
            objectName: "logLine"
            Layout.fillWidth: true
            text: (PageHost.language, ProgressFormat.zone, ProgressFormat.logLine(row.log, row.mode, row.unit))
            wrapMode: Text.Wrap
            font.pixelSize: 12
        }
    }
}
