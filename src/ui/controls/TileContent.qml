import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts

// The body of a form tile (its contentItem): the icon, the tile's label with its value below, then what the
// tile places after them (the children it declares, such as a clearing cross).
RowLayout {
    id: content

    property url iconSource
    property string label: ""
    property string valueText: ""
    // The objectName of the value's label.
    property string valueName: ""

    spacing: 16
    IconImage {
        source: content.iconSource
        sourceSize: Qt.size(24, 24)
        Layout.preferredWidth: 24
        Layout.preferredHeight: 24
        color: content.Material.foreground
        opacity: 0.7
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label {
            text: content.label
            font.pixelSize: 16
        }
        Label {
            objectName: content.valueName
            text: content.valueText
            opacity: 0.7
        }
    }
}
