import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelmarik.Settings

// "Task Generation": whether each day's tasks are made from the plans by themselves (stored the moment it changes).
SettingsCard {
    id: section
    objectName: "taskGenerationSection"

    required property SettingsPageModel model

    title: qsTr("Task Generation")

    Switch {
        objectName: "autoGenerateSwitch"
        Layout.fillWidth: true
        padding: 0
        text: qsTr("Auto-generate daily tasks")
        checked: section.model.autoGenerateTasks
        onToggled: section.model.setAutoGenerateTasks(checked)
    }
}
