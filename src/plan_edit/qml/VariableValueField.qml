import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// The value of one pack variable, by its type: a text field (string; integer with a numeric keyboard), a switch
// (boolean), or a row that opens a picker (duration: the duration sheet; time: the time picker, 08:00 without a
// value; date: the date picker between 2020-01-01 and 2050-01-01). The label is the variable's name (its varName
// without one) with " *" when required; its description is the help text. Every value written goes to `edited`;
// the owner keeps it under the varName and keys the field by it, so the field keeps its state.
//
//   VariableValueField {
//       type: "duration"; varName: "focus_min"; name: "Focus"; description: ""; required: true
//       initialValue: "30min"
//       onEdited: value => values[varName] = value
//   }
Item {
    id: field

    property alias type: fieldState.type
    property alias varName: fieldState.varName
    property alias name: fieldState.name
    property alias description: fieldState.description
    property alias required: fieldState.required
    property alias initialValue: fieldState.initialValue

    readonly property alias valueState: fieldState
    readonly property string value: fieldState.value

    signal edited(string value)

    objectName: "variableValueField"
    implicitWidth: 360
    implicitHeight: column.implicitHeight

    VariableValueFieldState {
        id: fieldState
        language: PageHost.language
        onEdited: value => field.edited(value)
    }

    function pickDate() {
        return Popups.showDatePicker(field, fieldState.pickerDate(), fieldState.firstDate, fieldState.lastDate).then(day => {
            if (day !== undefined && field.visible)
                fieldState.select(day)
        })
    }

    function pickTime() {
        const start = fieldState.pickerTime()
        return Popups.open(field, "TimePickerDialog.qml", { hour: start.hour, minute: start.minute }).then(time => {
            if (time !== undefined && field.visible)
                fieldState.select(time)
        })
    }

    function pickDuration() {
        // Whatever field holds the keyboard lets it go before the sheet opens.
        if (field.Window.activeFocusItem)
            field.Window.activeFocusItem.focus = false
        return Popups.showDurationPicker(field, fieldState.pickerSeconds()).then(seconds => {
            if (seconds !== undefined && field.visible)
                fieldState.chooseSeconds(seconds)
        })
    }

    readonly property bool textual: fieldState.type === "string" || fieldState.type === "integer"

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 2

        // The label over the field; a switch's box carries it in its row.
        Label {
            objectName: "variableLabel"
            visible: fieldState.type !== "boolean"
            Layout.fillWidth: true
            text: fieldState.label
            elide: Text.ElideRight
            font.pixelSize: 12
            color: field.Material.accentColor
        }

        TextField {
            id: textField
            objectName: "variableTextField"
            visible: field.textual
            Layout.fillWidth: true
            text: fieldState.value
            placeholderText: fieldState.label
            placeholderTextColor: Theme.mutedText
            inputMethodHints: fieldState.type === "integer" ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
            Accessible.name: fieldState.label
            onTextEdited: fieldState.typeText(text)
        }

        Rectangle {
            objectName: "variableBox"
            visible: !field.textual
            Layout.fillWidth: true
            implicitHeight: boxContent.implicitHeight + 8
            radius: 4
            color: "transparent"
            border.width: 1
            border.color: Theme.mutedText

            Item {
                id: boxContent
                x: 4
                y: 4
                width: parent.width - 8
                implicitHeight: fieldState.type === "boolean" ? boolRow.implicitHeight : tapRow.implicitHeight

                RowLayout {
                    id: boolRow
                    visible: fieldState.type === "boolean"
                    width: parent.width
                    Label {
                        objectName: "variableSwitchLabel"
                        Layout.fillWidth: true
                        leftPadding: 8
                        text: fieldState.label
                        elide: Text.ElideRight
                    }
                    Switch {
                        objectName: "variableSwitch"
                        checked: fieldState.switchOn
                        Accessible.name: fieldState.label
                        onToggled: {
                            const wanted = checked
                            checked = Qt.binding(() => fieldState.switchOn)
                            fieldState.select(wanted ? "true" : "false")
                        }
                    }
                }

                VariableValueTapRow {
                    id: tapRow
                    objectName: "variableTapRow"
                    visible: fieldState.type !== "boolean"
                    width: parent.width
                    value: fieldState.rowText
                    onTapped: {
                        if (fieldState.type === "duration")
                            field.pickDuration()
                        else if (fieldState.type === "time")
                            field.pickTime()
                        else
                            field.pickDate()
                    }
                }
            }
        }

        Label {
            objectName: "variableHelp"
            visible: fieldState.helpText !== ""
            Layout.fillWidth: true
            leftPadding: 4
            text: fieldState.helpText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.mutedText
        }
    }
}
