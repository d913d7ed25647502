import QtQuick
import QtQuick.Controls
import Zelmarik.Controls
import Zelmarik.Task

// "Start Time": the value's time as "HH:MM:SS" or "Select time". A tap opens the time picker at the
// value's hour and minute (now in the settings' zone without a value); a picked time on the value's
// own date (today without a value) is handed to `chosen`, a cancelled picker changes nothing. The
// cross, offered only with a value, hands null. The tile never changes `value` itself.
ItemDelegate {
    id: tile

    // A date-time text; empty for none.
    property string value: ""
    // The settings' zone; empty for the device's.
    property string timezone: ""

    readonly property alias rules: rules

    signal chosen(var value)

    StartTimeState {
        id: rules
        value: tile.value
        timezone: tile.timezone
    }

    width: parent ? parent.width : implicitWidth
    onClicked: {
        const state = rules
        Popups.open(tile, "TimePickerDialog.qml", { hour: rules.baseHour, minute: rules.baseMinute }).then(picked => {
            if (picked === undefined || !state)
                return
            const parts = picked.split(":")
            tile.chosen(state.picked(Number(parts[0]), Number(parts[1])))
        })
    }

    contentItem: TileContent {
        iconSource: "qrc:/Zelmarik/Controls/icons/schedule.svg"
        label: qsTr("Start Time")
        valueText: rules.hasValue ? rules.subtitle : qsTr("Select time")
        valueName: "startTimeSubtitle"
        ToolButton {
            objectName: "startTimeClear"
            visible: rules.hasValue
            icon.source: "qrc:/Zelmarik/Controls/icons/close.svg"
            onClicked: tile.chosen(null)
        }
    }
}
