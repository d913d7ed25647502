import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// "Sync": a switch row with a sync icon in the primary colour when on and a crossed-out one, muted, when
// off. `dense` is the compact form of the add dialogs. A flip hands the new value to `flipped`.
SwitchDelegate {
    id: row

    property bool value: false
    property bool dense: false

    signal flipped(bool value)

    width: parent ? parent.width : implicitWidth
    text: qsTr("Sync")
    checked: value
    // The full form keeps the padding of the other form rows, so that its label lines up with theirs.
    padding: dense ? 0 : 16
    verticalPadding: dense ? 0 : 8
    font.pixelSize: dense ? 14 : 16
    icon.source: Qt.resolvedUrl(value ? "icons/sync.svg" : "icons/sync_disabled.svg")
    icon.color: value ? Material.primary : Theme.mutedText
    icon.width: dense ? 20 : 24
    icon.height: dense ? 20 : 24
    Material.background: "transparent"
    onToggled: {
        const wanted = checked
        checked = Qt.binding(() => row.value)
        flipped(wanted)
    }
}
