import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// The task text field of the task pages: an outlined multi-line field under its label ("Task"), without checks. The
// owner reads what is typed (`edited`) and sets the starting text once.
TextArea {
    id: field

    property string label: qsTr("Task")

    signal edited(string text)

    objectName: "taskContentField"
    placeholderText: field.label
    placeholderTextColor: Theme.mutedText
    wrapMode: TextEdit.Wrap
    Accessible.name: field.label
    leftPadding: 12
    rightPadding: 12
    topPadding: 14
    bottomPadding: 14
    onTextChanged: field.edited(text)
    background: Rectangle {
        color: "transparent"
        radius: 4
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? field.Material.accentColor : Theme.mutedText
    }
}
