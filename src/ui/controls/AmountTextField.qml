import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// An outlined field for a typed amount: the label on the outline, centred text and a number keyboard that allows a
// sign (and, with `decimal`, a decimal point). What a text counts as is AmountText's.
OutlinedTextField {
    id: field

    property bool decimal: false

    horizontalAlignment: TextInput.AlignHCenter
    inputMethodHints: decimal ? Qt.ImhFormattedNumbersOnly : (Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText)
    onActiveFocusChanged: {
        if (activeFocus)
            selectAll()
    }
}
