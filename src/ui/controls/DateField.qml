import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A date of a range: a calendar icon and the day as "YYYY-MM-DD". A tap opens the date picker within
// the field's bounds; a picked day (also the one already shown) is handed to `picked`, a dismissed
// picker changes nothing. The field never changes its own date.
ItemDelegate {
    id: field

    property string date: ""
    property string firstDate: ""
    property string lastDate: ""

    signal picked(string date)

    icon.source: "icons/calendar.svg"
    text: date
    font.pixelSize: 16

    onClicked: {
        Popups.showDatePicker(field, field.date, field.firstDate, field.lastDate).then(function (value) {
            if (value !== undefined)
                field.picked(value)
        })
    }
}
