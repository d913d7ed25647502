import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A duration typed in three fields of equal width, "Hour", "Minute" and "Second", starting at `initialMillis`
// (split with truncation toward zero). Answers the milliseconds they add up to: parts outside 0-59 and negative
// results are taken as they add up, a text that is no integer counts as 0.
PickerSheet {
    id: sheet
    objectName: "durationFieldsSheet"

    property real initialMillis: 0
    readonly property alias hoursField: hours
    readonly property alias minutesField: minutes
    readonly property alias secondsField: seconds

    title: qsTr("Adjust Total Completed")
    onAboutToShow: {
        const texts = AmountText.durationTexts(initialMillis)
        hours.text = texts[0]
        minutes.text = texts[1]
        seconds.text = texts[2]
        hours.forceActiveFocus()
    }
    onConfirmClicked: finish(AmountText.durationOf(hours.text, minutes.text, seconds.text))

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        y: 24
        spacing: 8
        AmountTextField {
            id: hours
            onAccepted: sheet.confirmClicked()
            objectName: "hoursField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: qsTr("Hour")
        }
        AmountTextField {
            id: minutes
            onAccepted: sheet.confirmClicked()
            objectName: "minutesField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: qsTr("Minute")
        }
        AmountTextField {
            id: seconds
            onAccepted: sheet.confirmClicked()
            objectName: "secondsField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: qsTr("Second")
        }
    }
}
