import QtQuick
import QtQuick.Controls
import Zelmarik.Controls

// "Duration": the duration in compact form. When `editable`, a tap (after taking the keyboard focus
// away) opens the duration picker at the current value; a picked duration is handed to `picked` in
// seconds, a dismissed picker changes nothing.
ItemDelegate {
    id: tile

    property real seconds: 0
    property bool editable: false
    default property alias trailing: trailingArea.data

    signal picked(real seconds)

    width: parent ? parent.width : implicitWidth
    hoverEnabled: editable
    onClicked: {
        if (!editable)
            return
        forceActiveFocus()
        Popups.showDurationPicker(tile, tile.seconds).then(value => {
            if (value !== undefined)
                tile.picked(value)
        })
    }

    contentItem: TileContent {
        iconSource: "icons/timer.svg"
        label: qsTr("Duration")
        valueText: FormTiles.durationText(tile.seconds)
        valueName: "durationTileValue"
        Item {
            id: trailingArea
            visible: children.length > 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
