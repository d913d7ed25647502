import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls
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
            // 44 wide, smaller in a narrow window so that the seven stay on one line.
            readonly property real chipSize: Math.min(44, Math.floor((parent.width - 6 * spacing) / 7))
            width: Math.min(parent.width, 7 * chipSize + 6 * spacing)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 3

            Repeater {
                model: weekly.dayChips
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    required property int index
                    objectName: "dayChip" + index
                    width: chips.chipSize
                    height: chips.chipSize
                    checkable: true
                    checked: modelData.selected
                    text: modelData.label
                    onToggled: weekly.toggleDay(index, checked)
                    contentItem: Label {
                        text: chip.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.weight: chip.checked ? Font.DemiBold : Font.Normal
                        color: chip.checked ? Theme.textOn(chip.Material.accent) : chip.Material.foreground
                    }
                    background: Rectangle {
                        radius: width / 2
                        color: chip.checked ? chip.Material.accent
                                            : chip.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.12) : "transparent"
                        border.width: chip.checked ? 0 : 1
                        border.color: Theme.mutedText
                    }
                }
            }
        }
    }
}
