import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// One decimal amount typed in a field 200 wide, labelled "Custom Float", starting at `initialValue` with one
// decimal. Answers the text as a number (a comma reads as the decimal point), 0.0 when it is not one.
PickerSheet {
    id: sheet
    objectName: "floatAmountSheet"

    property real initialValue: 0
    property string label: qsTr("Custom Float")
    readonly property alias field: field

    title: qsTr("Adjust Total Completed")
    onAboutToShow: {
        field.text = AmountText.floatText(initialValue)
        field.forceActiveFocus()
    }
    onConfirmClicked: finish(AmountText.floatOf(field.text))

    AmountTextField {
        id: field
        onAccepted: sheet.confirmClicked()
        objectName: "amountField"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 24
        width: 200
        decimal: true
        label: sheet.label
    }
}
