import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A switch row of a settings card without inner margins: its text, which wraps in a narrow window, and the switch
// at the end; a tap anywhere on the row flips it. The owner changes `value` (`flipped` hands over the wish).
ItemDelegate {
    id: row

    property bool value: false
    readonly property alias control: control

    signal flipped(bool on)

    Layout.fillWidth: true
    padding: 0
    topPadding: 4
    bottomPadding: 4
    onClicked: row.flipped(!row.value)

    contentItem: RowLayout {
        spacing: 12
        Label {
            objectName: "switchText"
            Layout.fillWidth: true
            text: row.text
            wrapMode: Text.Wrap
        }
        Switch {
            id: control
            objectName: "switchControl"
            padding: 0
            checked: row.value
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => row.value)
                row.flipped(wanted)
            }
        }
    }
}
