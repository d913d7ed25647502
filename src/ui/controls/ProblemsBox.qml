import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Why something will not happen: the title and one "• " line per reason, small and muted. Without
// reasons it takes no space at all.
ColumnLayout {
    id: box

    property string title: ""
    property var reasons: []

    visible: reasons.length > 0
    spacing: 2
    opacity: 0.7

    Label {
        Layout.fillWidth: true
        visible: box.reasons.length > 0
        text: box.title
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
    Repeater {
        model: box.reasons
        delegate: Label {
            required property var modelData
            Layout.fillWidth: true
            text: "• " + modelData
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
}
