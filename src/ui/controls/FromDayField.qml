import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "From Day" of a date trigger: the date as the trigger's period unit reads it (a year, a month or a
// day), or "Unspecified". A tap opens the date picker (2020-01-01 to 2050-01-01) and hands the picked
// date to `picked`; the cross hands "" (no date).
ItemDelegate {
    id: field

    // "YYYY-MM-DD", or empty for none.
    property string date: ""
    // "day", "week", "month" or "year".
    property string unit: "day"

    readonly property string dateText: FormTiles.fromDayText(date, unit)

    signal picked(string date)

    width: parent ? parent.width : implicitWidth
    background: Rectangle {
        radius: 8
        color: field.down ? Qt.rgba(0.5, 0.5, 0.5, 0.18) : field.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.1)
                                                                          : "transparent"
    }
    onClicked: {
        Popups.showDatePicker(field, field.date, "2020-01-01", "2050-01-01").then(value => {
            if (value !== undefined && field)
                field.picked(value)
        })
    }

    contentItem: RowLayout {
        spacing: 12
        Label {
            text: qsTr("From Day")
            font.pixelSize: 16
        }
        Label {
            objectName: "fromDayText"
            Layout.fillWidth: true
            text: field.dateText !== "" ? field.dateText : qsTr("Unspecified")
            opacity: field.dateText !== "" ? 1 : 0.5
            horizontalAlignment: Text.AlignRight
        }
        ToolButton {
            objectName: "fromDayClear"
            visible: field.dateText !== ""
            icon.source: "icons/close.svg"
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Unspecified")
            onClicked: field.picked("")
        }
    }
}
