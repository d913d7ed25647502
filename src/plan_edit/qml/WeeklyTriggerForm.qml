import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.PlanEdit

// Repeat every n weeks: the sentence, the count row, the seven day chips (Sunday first) and "From Day".
RepeatFormBody {
    id: form

    property TriggerEditorState editor
    readonly property alias state: weekly

    objectName: "weeklyForm"
    values: WeeklyFormState {
        id: weekly
        editor: form.editor
    }
    middle: Item {
        implicitHeight: chips.implicitHeight
        Flow {
            id: chips
            objectName: "dayChips"
            readonly property real chipSize: 44
            width: Math.min(parent.width, 7 * chipSize + 6 * spacing)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 3

            Repeater {
                model: weekly.dayChips
                delegate: Button {
                    required property var modelData
                    required property int index
                    objectName: "dayChip" + index
                    width: chips.chipSize
                    height: chips.chipSize
                    padding: 0
                    checkable: true
                    checked: modelData.selected
                    flat: !checked
                    highlighted: checked
                    text: modelData.label
                    onToggled: weekly.toggleDay(index, checked)
                }
            }
        }
    }
}
