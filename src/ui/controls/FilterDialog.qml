import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// The filter dialog of the list pages: a card over the window holding the filter panel on the list filter of the
// lists. "Confirm" stores the filter and closes; "Clear" puts back the default filter at once and closes. A tap outside
// the card (or Escape) closes it and changes nothing. Answers through `done` like every shared dialog (undefined).
Popup {
    id: dialog

    // The short form: only "Show Deleted" (the progress and clipping pages).
    property bool deletedOnly: false
    // The tag selector (the plans, progress and clipping pages).
    property bool showTags: false
    readonly property alias panel: filterPanel

    signal done(var value)

    objectName: "filterDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 480)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    padding: 16
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    background: Rectangle {
        radius: 12
        color: Theme.surface
        border.width: 1
        border.color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
    }
    onClosed: done(undefined)

    contentItem: Flickable {
        implicitHeight: filterPanel.implicitHeight
        contentHeight: filterPanel.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        FilterPanel {
            id: filterPanel
            width: parent.width
            source: "filter"
            closeAfterClear: true
            deletedOnly: dialog.deletedOnly
            showTags: dialog.showTags
            onFinished: dialog.close()
        }
    }
}
