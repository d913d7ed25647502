import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A whole amount from 1 to 25 on one wheel, starting at 1: "Cancel" | "Confirm". Answers the chosen number.
BottomSheet {
    id: sheet
    objectName: "intWheelSheet"

    readonly property int minimum: 1
    readonly property int maximum: 25
    // The number the wheel shows.
    property int value: minimum

    sheetHeight: 280
    confirmOnEnter: true
    onAboutToShow: value = minimum
    onConfirmClicked: finish(value)

    WheelColumn {
        objectName: "intWheel"
        focus: true
        anchors.centerIn: parent
        width: 96
        height: 180
        rowHeight: 36
        texts: {
            const list = []
            for (let n = sheet.minimum; n <= sheet.maximum; ++n)
                list.push(String(n))
            return list
        }
        selectedIndex: sheet.value - sheet.minimum
        onIndexChosen: index => sheet.value = sheet.minimum + index
    }
}
