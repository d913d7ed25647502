import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// "Start Time" of a plan rule: a clock time, a time word with an offset or an order relation to a tag, the first two
// on time or approximately. A tap opens the picker of the current kind, a long press the text dialog; the label in
// brackets swaps the precision, "Unspecified" clears, the swap button moves to the next kind. Every change hands the
// new `at` text (null for none) to `edited`; the owner sets it back as `at`, which does not reset the row.
//
//   StartTimeField {
//       at: plan.at
//       onEdited: text => draft.setAt(text)
//   }
ItemDelegate {
    id: field

    // The `at` text: a string, or null / undefined for none.
    property var at: null

    readonly property alias fieldState: fieldState

    signal edited(var text)

    objectName: "startTimeRow"
    width: parent ? parent.width : implicitWidth
    leftPadding: 16
    rightPadding: 4

    StartTimeFieldModel {
        id: fieldState
        at: field.at
        onEdited: text => field.edited(text)
    }

    function placeholder() {
        if (fieldState.kind === "clock")
            return qsTr("Select time")
        if (fieldState.kind === "wordOffset")
            return qsTr("Select dynamic time")
        return qsTr("Specify order relation")
    }

    // Each picker's answer is dropped once the row has left the screen.
    function pickStartTime() {
        const model = fieldState
        if (model.kind === "clock") {
            const start = model.pickerTime()
            return Popups.open(field, "TimePickerDialog.qml", { objectName: "timePickerDialog", hour: start.hour,
                                                                  minute: start.minute }).then(time => {
                if (time !== undefined && field.visible)
                    model.pickClock(time)
            })
        }
        if (model.kind === "wordOffset") {
            return Popups.open(field, "TimeWordPickerPanel.qml", { objectName: "timeWordPanel", form: model.wordForm() }).then(form => {
                if (form !== undefined && form !== null && field.visible)
                    model.pickWordOffset(form)
            })
        }
        return Popups.open(field, "qrc:/Zelmarik/PlanEdit/OrderRelationForm.qml", { spec: model.orderForm() }).then(spec => {
            if (spec !== undefined && spec !== null && field.visible)
                model.pickOrder(spec)
        })
    }

    function editStartTimeText() {
        const model = fieldState
        return Popups.open(field, "StartTimeDialog.qml", { objectName: "startTimeTextDialog",
                                                              text: model.editableText() }).then(text => {
            if (text !== undefined && text !== null && field.visible)
                model.applyText(text)
        })
    }

    onClicked: pickStartTime()
    onPressAndHold: editStartTimeText()

    contentItem: RowLayout {
        spacing: 0

        IconImage {
            source: "qrc:/Zelmarik/Controls/icons/schedule.svg"
            sourceSize: Qt.size(24, 24)
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            Layout.rightMargin: 16
            color: field.Material.foreground
            opacity: 0.7
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            // The precision goes under the title, without its leading space, when the row is too narrow for both.
            // The choice reads the texts' natural widths, never the laid-out ones, so it cannot swing back and forth.
            TextMetrics {
                id: bothMetrics
                font.pixelSize: 16
                text: title.text + precision.fullText
            }
            GridLayout {
                id: titleGrid
                readonly property bool wrapped: fieldState.showPrecision && bothMetrics.advanceWidth > width
                Layout.fillWidth: true
                columns: wrapped ? 1 : 2
                columnSpacing: 0
                rowSpacing: 0
                Label {
                    id: title
                    objectName: "startTimeTitle"
                    text: qsTr("Start Time")
                    font.pixelSize: 16
                }
                Label {
                    id: precision
                    objectName: "startTimePrecision"
                    // Full-width brackets in Chinese and Japanese.
                    readonly property string fullText: qsTr(" (%1)").arg(fieldState.approx ? qsTr("Approximately")
                                                                                          : qsTr("On time"))
                    visible: fieldState.showPrecision
                    Layout.fillWidth: true
                    text: titleGrid.wrapped ? fullText.trim() : fullText
                    font.pixelSize: 16
                    color: field.Material.accentColor
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Button
                    Accessible.name: fieldState.approx ? qsTr("Approximately") : qsTr("On time")
                    TapHandler {
                        onTapped: fieldState.togglePrecision()
                    }
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
            Label {
                objectName: "startTimeSubtitle"
                Layout.fillWidth: true
                text: fieldState.hasValue ? fieldState.text : field.placeholder()
                opacity: 0.7
                elide: Text.ElideRight
            }
        }

        Button {
            objectName: "startTimeClear"
            visible: fieldState.hasValue
            flat: true
            leftPadding: 6
            rightPadding: 6
            font.capitalization: Font.MixedCase
            font.pixelSize: 13
            text: qsTr("Unspecified")
            onClicked: fieldState.clear()
        }
        ToolButton {
            objectName: "startTimeSwap"
            icon.source: "qrc:/Zelmarik/PlanEdit/icons/swap_horiz.svg"
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Switch kind")
            Accessible.name: ToolTip.text
            onClicked: fieldState.swapKind()
        }
    }
}
