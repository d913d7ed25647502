import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A labelled text row of the trigger forms: the label (medium weight), then one bordered text field with its hint
// and an optional button at its end. Each change the user makes is told at once (`edited`); setting `text` from
// outside tells nothing.
ColumnLayout {
    id: row

    property string label: ""
    property string hint: ""
    property alias text: field.text
    readonly property alias field: field
    // An optional button inside the end of the field.
    property Component suffix: null

    signal edited(string text)

    spacing: 4

    Label {
        Layout.fillWidth: true
        text: row.label
        font.weight: Font.Medium
        elide: Text.ElideRight
    }
    TextField {
        id: field
        Layout.fillWidth: true
        placeholderText: row.hint
        placeholderTextColor: Theme.mutedText
        rightPadding: 12 + (suffixLoader.item ? suffixLoader.item.width : 0)
        leftPadding: 12
        topPadding: 8
        bottomPadding: 8
        verticalAlignment: TextInput.AlignVCenter
        selectByMouse: true
        background: Rectangle {
            implicitHeight: 44
            radius: 8
            color: "transparent"
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? row.Material.accent : Theme.mutedText
        }
        onTextEdited: row.edited(text)

        Loader {
            id: suffixLoader
            anchors.right: parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: row.suffix
        }
    }
}
