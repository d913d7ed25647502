import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "Date": the date as "YYYY-MM-DD" or "Select Date". When `editable`, a tap opens the date picker
// (1 January 2020 to 1 January 2050, at the date or today) and a picked date is handed to `picked`;
// with `clearable` and a date, a cross hands "" (no date) to `picked`.
ItemDelegate {
    id: tile

    // "YYYY-MM-DD", or empty for none.
    property string date: ""
    property bool editable: false
    property bool clearable: false

    signal picked(string date)

    width: parent ? parent.width : implicitWidth
    hoverEnabled: editable
    onClicked: {
        if (!editable)
            return
        forceActiveFocus()
        Popups.showDatePicker(tile, tile.date, "2020-01-01", "2050-01-01").then(value => {
            if (value !== undefined && tile)
                tile.picked(value)
        })
    }

    contentItem: RowLayout {
        spacing: 16
        IconImage {
            source: "icons/calendar.svg"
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
                text: qsTr("Date")
                font.pixelSize: 16
            }
            Label {
                objectName: "dateTileValue"
                text: tile.date !== "" ? tile.date : qsTr("Select Date")
                opacity: 0.7
            }
        }
        ToolButton {
            objectName: "dateTileClear"
            visible: tile.clearable && tile.date !== "" && tile.editable
            icon.source: "icons/close.svg"
            onClicked: tile.picked("")
        }
    }
}
