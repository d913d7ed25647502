import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The readable sentence at the top of a simple form: right-aligned, at most two lines, cut with an ellipsis.
Label {
    objectName: "triggerSentence"
    horizontalAlignment: Text.AlignRight
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
    font.pixelSize: 16
    font.weight: Font.Medium
    color: Material.accent
}
