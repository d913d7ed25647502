import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts

// The body of a form tile (its contentItem): the icon, then the text column with the tile's label and its value
// below, then what the tile places at the row's end (the children it declares, such as a clearing cross). The text
// column takes the width between them, so every tile's label starts at the same x, where the switch rows put theirs
// (the padding, the 24 of the icon and the spacing of 16), and the end items sit at the row's end.
RowLayout {
    id: content

    property url iconSource
    property string label: ""
    property string valueText: ""
    // The objectName of the value's label.
    property string valueName: ""
    // How many lines the value may take before it is cut with an ellipsis.
    property int valueLines: 1

    spacing: 16
    IconImage {
        objectName: "tileIcon"
        visible: content.iconSource.toString() !== ""
        source: content.iconSource
        sourceSize: Qt.size(24, 24)
        Layout.preferredWidth: 24
        Layout.preferredHeight: 24
        color: content.Material.foreground
        opacity: 0.7
    }
    ColumnLayout {
        objectName: "tileText"
        Layout.fillWidth: true
        spacing: 2
        // Each label fills the column: a layout is never wider than its children allow, and a narrower column would
        // stand centred in the row.
        Label {
            objectName: "tileLabel"
            Layout.fillWidth: true
            text: content.label
            font.pixelSize: 16
            elide: Text.ElideRight
        }
        Label {
            objectName: content.valueName
            Layout.fillWidth: true
            text: content.valueText
            opacity: 0.7
            maximumLineCount: content.valueLines
            wrapMode: content.valueLines > 1 ? Text.Wrap : Text.NoWrap
            elide: Text.ElideRight
        }
    }
}
