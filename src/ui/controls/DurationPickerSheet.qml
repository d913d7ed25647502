import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The duration picker: hours, minutes and seconds on wheels, quick chips for the minutes and for
// clearing the seconds, and an optional maximum. Answers the chosen duration in seconds.
BottomSheet {
    id: sheet
    objectName: "durationPickerSheet"

    property int initialSeconds: 0
    // Negative for no maximum.
    property int maximumSeconds: -1
    readonly property alias durationState: durationState

    sheetHeight: 320
    message: durationState.errorText
    confirmOnEnter: true

    function numbers(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push(String(i))
        return list
    }

    LimitedDurationState {
        id: durationState
        maximumSeconds: sheet.maximumSeconds
    }

    onAboutToShow: durationState.open(initialSeconds)
    onConfirmClicked: {
        if (durationState.confirm())
            finish(durationState.chosenSeconds)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 4
            WheelColumn {
                objectName: "hoursWheel"
                focus: true
                Layout.preferredWidth: 56
                Layout.preferredHeight: 160
                rowHeight: 32
                texts: sheet.numbers(24)
                selectedIndex: durationState.hours
                onIndexChosen: (index) => durationState.onWheel(index, durationState.minutes, durationState.seconds)
            }
            Label { text: qsTr("h", "hours unit of the duration wheel") }
            WheelColumn {
                objectName: "minutesWheel"
                Layout.preferredWidth: 56
                Layout.preferredHeight: 160
                rowHeight: 32
                texts: sheet.numbers(60)
                selectedIndex: durationState.minutes
                onIndexChosen: (index) => durationState.onWheel(durationState.hours, index, durationState.seconds)
            }
            Label { text: "min" }
            WheelColumn {
                objectName: "secondsWheel"
                Layout.preferredWidth: 56
                Layout.preferredHeight: 160
                rowHeight: 32
                texts: sheet.numbers(60)
                selectedIndex: durationState.seconds
                onIndexChosen: (index) => durationState.onWheel(durationState.hours, durationState.minutes, index)
            }
            Label { text: "sec" }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: [0, 15, 30, 45]
                delegate: Button {
                    required property int modelData
                    objectName: "minutesChip" + modelData
                    text: modelData + "min"
                    flat: true
                    font.capitalization: Font.MixedCase
                    topInset: 2
                    bottomInset: 2
                    onClicked: durationState.chooseMinutes(modelData)
                    background: Rectangle {
                        radius: 8
                        border.width: 1
                        border.color: sheet.Material.dividerColor
                        color: parent.down ? Qt.rgba(0.5, 0.5, 0.5, 0.15) : "transparent"
                    }
                }
            }
            Button {
                objectName: "secondsChip"
                visible: durationState.showSecondsChip
                text: "0sec"
                flat: true
                font.capitalization: Font.MixedCase
                topInset: 2
                bottomInset: 2
                onClicked: durationState.clearSeconds()
                background: Rectangle {
                    radius: 8
                    border.width: 1
                    border.color: sheet.Material.dividerColor
                    color: parent.down ? Qt.rgba(0.5, 0.5, 0.5, 0.15) : "transparent"
                }
            }
        }
    }
}
