import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Progress

// A labelled time total: the label at the left and the compact duration (milliseconds) at the right in `color`,
// both in the same small style.
RowLayout {
    id: row

    property string label: ""
    property real duration: 0
    property color color: Material.foreground

    spacing: 8

    Label {
        objectName: "totalLabel"
        Layout.fillWidth: true
        text: row.label
        font.pixelSize: 13
        elide: Text.ElideRight
    }
    Label {
        objectName: "totalValue"
        text: ProgressFormat.durationText(row.duration)
        font.pixelSize: 13
        color: row.color
    }
}
