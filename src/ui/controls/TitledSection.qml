import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A column of a title followed by its children.
ColumnLayout {
    property string title: ""
    spacing: 8
    Label {
        Layout.fillWidth: true
        text: parent.title
        font.pixelSize: 18
        font.weight: Font.DemiBold
    }
}
