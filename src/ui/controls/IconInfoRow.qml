import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts

// One line of information behind an icon: the icon at 18 in the foreground colour at 0.6, the text at 13 in the
// same colour at 0.7, wrapping onto further lines beside the icon. It does not react to taps.
RowLayout {
    id: row

    property url icon
    property string text: ""

    spacing: 8

    IconImage {
        objectName: "infoIcon"
        Layout.alignment: Qt.AlignVCenter
        Layout.preferredWidth: 18
        Layout.preferredHeight: 18
        sourceSize: Qt.size(18, 18)
        source: row.icon
        color: row.Material.foreground
        opacity: 0.6
    }
    Label {
        objectName: "infoText"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        text: row.text
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: row.Material.foreground
        opacity: 0.7
    }
}
