import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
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

    contentItem: RowLayout {
        spacing: 16
        IconImage {
            source: "qrc:/Zelmarik/Controls/icons/schedule.svg"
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
                text: qsTr("Start Time")
                font.pixelSize: 16
            }
            Label {
                objectName: "startTimeSubtitle"
                text: rules.hasValue ? rules.subtitle : qsTr("Select time")
                opacity: 0.7
            }
        }
        ToolButton {
            objectName: "startTimeClear"
            visible: rules.hasValue
            icon.source: "qrc:/Zelmarik/Controls/icons/close.svg"
            onClicked: tile.chosen(null)
        }
    }
}
