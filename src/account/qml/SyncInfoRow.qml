import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// One line of the sync account card: a dimmed small label at the start and its value at the end.
RowLayout {
    id: row

    property string label: ""
    property string value: ""

    spacing: 12

    Label {
        objectName: "infoLabel"
        text: row.label
        font.pixelSize: 13
        color: Theme.mutedText
    }
    Label {
        objectName: "infoValue"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignRight
        text: row.value
        font.pixelSize: 14
        elide: Text.ElideRight
    }
}
