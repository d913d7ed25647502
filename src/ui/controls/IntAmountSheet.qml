import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// One whole amount typed in a field 200 wide, labelled `label`, starting at `initialValue`. Answers the text as an
// integer, 0 when it is not one. A number too large to be carried exactly is refused: the header says so and the
// sheet stays open until the field changes.
PickerSheet {
    id: sheet
    objectName: "intAmountSheet"

    property real initialValue: 0
    property string label: ""
    readonly property alias field: field

    title: qsTr("Adjust Total Completed")
    onAboutToShow: {
        field.text = AmountText.intText(initialValue)
        field.forceActiveFocus()
    }
    onConfirmClicked: {
        const value = AmountText.intOf(field.text)
        if (value === null) {
            message = qsTr("This number is too large")
            return
        }
        finish(value)
    }

    AmountTextField {
        id: field
        onAccepted: sheet.confirmClicked()
        onTextChanged: sheet.message = ""
        objectName: "amountField"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 24
        width: 200
        label: sheet.label
    }
}
