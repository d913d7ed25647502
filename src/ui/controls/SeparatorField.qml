import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "Separator": a row with the segment icon, the title and a bordered text field of one or two lines (the return
// key inserts a line break). The field starts with `initialText` (the style's separator, empty for none) and hands
// every change, as typed, to `edited`; the owner writes it into the style.
ColumnLayout {
    id: field

    property string initialText: ""
    readonly property alias text: input.text

    signal edited(string text)

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        spacing: 16
        IconImage {
            source: "icons/segment.svg"
            sourceSize: Qt.size(24, 24)
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            color: field.Material.foreground
            opacity: 0.7
        }
        Label {
            objectName: "separatorTitle"
            Layout.fillWidth: true
            text: qsTr("Separator")
            font.pixelSize: 16
        }
    }

    TextArea {
        id: input
        objectName: "separatorInput"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        // One line, growing to two.
        Layout.maximumHeight: Math.ceil(font.pixelSize * 2.6) + topPadding + bottomPadding
        wrapMode: TextEdit.Wrap
        leftPadding: 12
        rightPadding: 12
        background: Rectangle {
            radius: 4
            color: "transparent"
            border.width: input.activeFocus ? 2 : 1
            border.color: input.activeFocus ? field.Material.accent : Theme.mutedText
        }
        property bool ready: false
        Component.onCompleted: {
            text = field.initialText
            ready = true
        }
        onTextChanged: if (ready) field.edited(text)
    }
}
