import QtQuick
import QtQuick.Controls

// The bottom panel of a picker, and of the sheets that adjust a progress account's total: "Cancel", the title and
// "Confirm" over a hairline, the picker below; 320 high with a margin of 20 under it, lifted above the on-screen
// keyboard. "Confirm" tells `confirmClicked`; the owner finishes the sheet. A sheet with a text field connects the
// field's `accepted` to `confirmClicked`, so that Enter confirms.
BottomSheet {
    sheetHeight: 340
    bottomPadding: 20
    separatorHeight: 0.5
    y: parent ? parent.height - height - (Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0) : 0
}
