import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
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

    contentItem: RowLayout {
        spacing: 16
        IconImage {
            source: "icons/timer.svg"
            sourceSize: Qt.size(24, 24)
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            color: tile.Material.foreground
            opacity: 0.7
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: qsTr("Duration")
                font.pixelSize: 16
            }
            Label {
                objectName: "durationTileValue"
                text: FormTiles.durationText(tile.seconds)
                opacity: 0.7
            }
        }
        Item {
            id: trailingArea
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
