import QtQuick
import QtQuick.Controls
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

    contentItem: TileContent {
        iconSource: "icons/calendar.svg"
        label: qsTr("Date")
        valueText: tile.date !== "" ? tile.date : qsTr("Select Date")
        valueName: "dateTileValue"
        ToolButton {
            objectName: "dateTileClear"
            visible: tile.clearable && tile.date !== "" && tile.editable
            icon.source: "icons/close.svg"
            onClicked: tile.picked("")
        }
    }
}
