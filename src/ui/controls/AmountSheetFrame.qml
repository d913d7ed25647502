import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// The frame of the sheets that ask a typed amount: a panel 320 high, lifted above the on-screen keyboard, with the
// header "Cancel" | title | "Confirm". Enter in a field confirms (the sheets connect their fields' `accepted`).
BottomSheet {
    id: sheet

    sheetHeight: 320
    y: parent ? parent.height - height - (Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0) : 0
}
