import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelmarik.Settings

// "Task Summary Settings": the shortest time taken that the summary texts write after a task, and the texts
// between tasks and between a label and its value (kept for the page's Save).
SettingsCard {
    id: section
    objectName: "taskSummarySection"

    required property SettingsPageModel model

    title: qsTr("Task Summary Settings")

    SettingsField {
        objectName: "minTimeTakenField"
        Layout.fillWidth: true
        label: qsTr("Minimum time taken (minutes)")
        placeholder: "3"
        numeric: true
        initialText: section.model.initialMinTimeTakenText
        errorText: section.model.minTimeTakenError
        onEdited: text => section.model.setMinTimeTakenText(text)
    }

    RowLayout {
        id: texts
        Layout.fillWidth: true
        spacing: 8
        SettingsField {
            objectName: "separatorField"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: (texts.width - texts.spacing) / 2
            label: qsTr("Separator")
            placeholder: ", "
            multiLine: true
            initialText: section.model.initialSeparatorText
            onEdited: text => section.model.setSeparatorText(text)
        }
        SettingsField {
            objectName: "colonField"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            label: qsTr("Colon")
            placeholder: ": "
            initialText: section.model.initialColonText
            onEdited: text => section.model.setColonText(text)
        }
    }
}
