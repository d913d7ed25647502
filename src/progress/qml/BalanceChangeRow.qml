import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// An account's balance before and after a change: its name in a title style; below it (4) the text before in a
// muted colour, an arrow to the right (16, muted) with 8 on each side, and the text after in the primary colour.
ColumnLayout {
    id: row

    property string name: ""
    property string beforeText: ""
    property string afterText: ""

    spacing: 4

    Label {
        objectName: "balanceName"
        Layout.fillWidth: true
        text: row.name
        font.pixelSize: 16
        font.weight: Font.Medium
        elide: Text.ElideRight
    }
    RowLayout {
        spacing: 0
        Label {
            objectName: "balanceBefore"
            text: row.beforeText
            color: Theme.mutedText
        }
        IconImage {
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            sourceSize: Qt.size(16, 16)
            source: "qrc:/Zelmarik/Controls/icons/arrow_forward.svg"
            color: Theme.mutedText
        }
        Label {
            objectName: "balanceAfter"
            text: row.afterText
            color: Theme.primary
        }
    }
}
