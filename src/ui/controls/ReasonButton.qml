import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// Why an item counts for its progress account: "Proposed" or "Planned". Without a reason a plan shows
// planned and a task proposed. A press hands the other reason to `changed`; a task's reason can be
// changed only where the button is editable.
Button {
    id: button

    // "planned", "proposed" or empty for none.
    property string reason: ""
    property bool isPlan: false
    property bool editable: false

    readonly property string shownReason: FormTiles.shownReason(reason, isPlan)

    signal changed(string reason)

    flat: true
    enabled: FormTiles.reasonEnabled(isPlan, editable)
    text: shownReason === "planned" ? qsTr("Planned") : qsTr("Proposed")
    icon.source: Qt.resolvedUrl(shownReason === "planned" ? "icons/event_note.svg" : "icons/edit_note.svg")
    icon.width: 18
    icon.height: 18
    icon.color: Material.primary
    onClicked: changed(FormTiles.nextReason(shownReason))
}
