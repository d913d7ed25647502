import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// An outlined button with an icon in front of its label, as wide as its parent and 48 high: icon and label in the
// foreground colour, a solid outline of 1 in the muted colour, corners rounded by 8. A press runs
// `triggered` (the caller's action). A caller colours label and icon through `Material.foreground` and the outline
// through `outlineColor` (the error colour of "Logout").
Button {
    id: button

    property url iconSource
    property string label: ""
    property color outlineColor: Theme.mutedText

    signal triggered()

    width: parent ? parent.width : implicitWidth
    height: 48
    implicitHeight: 48
    flat: true
    text: label
    icon.source: iconSource
    icon.color: Material.foreground
    icon.width: 20
    icon.height: 20
    topInset: 0
    bottomInset: 0
    onClicked: triggered()

    background: Rectangle {
        objectName: "outline"
        radius: 8
        color: button.down ? Qt.rgba(0.5, 0.5, 0.5, 0.16) : button.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent"
        border.width: 1
        border.color: button.outlineColor
    }
}
