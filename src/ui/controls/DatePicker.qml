import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The date picker: a month of days, Monday first. Only days inside [firstDate, lastDate] can be
// picked, and the months can only be turned as far as they hold such a day. Answers the day as
// "YYYY-MM-DD".
Dialog {
    id: picker
    objectName: "datePicker"

    // The day shown selected at first ("YYYY-MM-DD"); today when empty.
    property string initialDate: ""
    property string firstDate: ""
    property string lastDate: ""
    readonly property alias pickerState: pickerState

    signal done(var value)

    property bool finished: false

    function finish(value) {
        finished = true
        done(value)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Select Date")
    padding: 12

    DatePickerState {
        id: pickerState
        firstDate: picker.firstDate
        lastDate: picker.lastDate
    }

    onAboutToShow: {
        finished = false
        if (initialDate !== "")
            pickerState.selectedDate = initialDate
    }
    onClosed: {
        if (!finished)
            done(undefined)
    }

    contentItem: ColumnLayout {
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "previousMonth"
                enabled: pickerState.canShowPrevious
                icon.source: "icons/chevron_left.svg"
                onClicked: pickerState.showPrevious()
            }
            Label {
                objectName: "monthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: pickerState.monthTitle
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            ToolButton {
                objectName: "nextMonth"
                enabled: pickerState.canShowNext
                icon.source: "icons/chevron_right.svg"
                onClicked: pickerState.showNext()
            }
        }

        Grid {
            id: grid
            columns: 7
            spacing: 2
            Repeater {
                model: pickerState.weekdayNames
                delegate: Label {
                    required property string modelData
                    width: 40
                    height: 28
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.mutedText
                }
            }
            Repeater {
                objectName: "dayCells"
                model: pickerState.days
                delegate: AbstractButton {
                    id: cell
                    required property string date
                    required property int day
                    required property bool inMonth
                    required property bool selected
                    required property bool today
                    required property var model
                    objectName: "day_" + date
                    width: 40
                    height: 40
                    enabled: model.enabled
                    opacity: inMonth ? 1 : 0
                    text: day
                    onClicked: pickerState.select(date)
                    background: Rectangle {
                        radius: width / 2
                        color: cell.selected ? picker.Material.accent
                                             : cell.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.15) : "transparent"
                        border.width: cell.today && !cell.selected ? 1 : 0
                        border.color: picker.Material.accent
                    }
                    contentItem: Label {
                        text: cell.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: cell.selected ? Theme.textOn(picker.Material.accent) : picker.Material.foreground
                        opacity: cell.enabled ? 1 : 0.35
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            flat: true
            text: qsTr("Cancel")
            onClicked: picker.close()
        }
        Button {
            objectName: "datePickerConfirm"
            flat: true
            text: qsTr("OK")
            onClicked: picker.finish(pickerState.selectedDate)
        }
    }
}
