import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A decimal amount on two wheels, the whole part 0 to 100 and the tenths 0 to 9 with a "." between them, starting
// at 1.0: "Cancel" | "Confirm". Answers whole + tenths / 10.
BottomSheet {
    id: sheet
    objectName: "decimalWheelSheet"

    property int whole: 1
    property int tenths: 0

    function numbers(count) {
        const list = []
        for (let n = 0; n < count; ++n)
            list.push(String(n))
        return list
    }

    sheetHeight: 280
    confirmOnEnter: true
    onAboutToShow: {
        whole = 1
        tenths = 0
    }
    onConfirmClicked: finish(whole + tenths / 10)

    RowLayout {
        anchors.centerIn: parent
        spacing: 8
        WheelColumn {
            objectName: "wholeWheel"
            focus: true
            Layout.preferredWidth: 80
            Layout.preferredHeight: 180
            rowHeight: 36
            texts: sheet.numbers(101)
            selectedIndex: sheet.whole
            onIndexChosen: index => sheet.whole = index
        }
        Label {
            text: "."
            font.pixelSize: 22
            font.weight: Font.DemiBold
        }
        WheelColumn {
            objectName: "tenthsWheel"
            Layout.preferredWidth: 64
            Layout.preferredHeight: 180
            rowHeight: 36
            texts: sheet.numbers(10)
            selectedIndex: sheet.tenths
            onIndexChosen: index => sheet.tenths = index
        }
    }
}
