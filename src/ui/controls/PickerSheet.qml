import QtQuick
import QtQuick.Controls

// The bottom panel of a picker: "Cancel", the title and "Confirm" over a hairline, the picker below; 320
// high with a margin of 20 under it. "Confirm" tells `confirmClicked`; the owner finishes the sheet.
BottomSheet {
    sheetHeight: 340
    bottomPadding: 20
}
