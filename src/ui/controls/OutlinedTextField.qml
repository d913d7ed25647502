import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// A one-line field with an outline whose label stays readable on its top edge, also once text is typed.
TextField {
    id: field

    property string label: ""
    // The colour behind the label's notch: the surface the field stands on.
    property color surfaceColor: Material.dialogColor

    Accessible.name: label
    selectByMouse: true
    leftPadding: 12
    rightPadding: 12
    topPadding: 14
    bottomPadding: 12

    background: Rectangle {
        implicitHeight: 52
        color: "transparent"
        radius: 4
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? field.Material.accentColor : Theme.mutedText

        Rectangle {
            x: 8
            y: -height / 2
            width: labelText.implicitWidth + 8
            height: labelText.implicitHeight
            color: field.surfaceColor
            visible: field.label !== ""
            Label {
                id: labelText
                objectName: "fieldLabel"
                anchors.centerIn: parent
                text: field.label
                font.pixelSize: 12
                color: field.activeFocus ? field.Material.accentColor : Theme.mutedText
            }
        }
    }
}
