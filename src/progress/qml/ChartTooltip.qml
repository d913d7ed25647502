import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// The tooltip of a touched point or bar: the date label, a line break and the value, centred, 12 medium; at most
// 120 wide, centred horizontally on `anchorX` and standing above `anchorY`.
Rectangle {
    id: tip

    property string text: ""
    property real anchorX: 0
    property real anchorY: 0

    objectName: "chartTooltip"
    width: label.width + 16
    height: label.height + 12
    x: Math.max(0, Math.min(parent ? parent.width - width : 0, anchorX - width / 2))
    y: Math.max(0, anchorY - height - 8)
    radius: 6
    color: Theme.inverseSurface
    z: 10

    Label {
        id: label
        objectName: "chartTooltipText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, 120)
        text: tip.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Theme.onInverseSurface
    }
}
