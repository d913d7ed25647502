import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// One whole amount typed in a field 200 wide, labelled `label`, starting at `initialValue`. Answers the text as an
// integer, 0 when it is not one.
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
    onConfirmClicked: finish(AmountText.intOf(field.text))

    AmountTextField {
        id: field
        onAccepted: sheet.confirmClicked()
        objectName: "amountField"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 24
        width: 200
        label: sheet.label
    }
}
