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

    SettingsSwitchRow {
        objectName: "autoGenerateSwitch"
        text: qsTr("Auto-generate daily tasks")
        value: section.model.autoGenerateTasks
        onFlipped: on => section.model.setAutoGenerateTasks(on)
    }
}
