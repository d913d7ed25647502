import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "Reminder": a switch row with a bell, in the primary colour when on and outlined and muted when off.
// A flip hands the new value to `flipped`; the owner sets `value`.
SwitchDelegate {
    id: row

    property bool value: false

    signal flipped(bool value)

    width: parent ? parent.width : implicitWidth
    text: qsTr("Reminder")
    checked: value
    icon.source: Qt.resolvedUrl(value ? "icons/bell.svg" : "icons/bell_outline.svg")
    icon.color: value ? Material.primary : Theme.mutedText
    onToggled: {
        const wanted = checked
        checked = Qt.binding(() => row.value)
        flipped(wanted)
    }
}
