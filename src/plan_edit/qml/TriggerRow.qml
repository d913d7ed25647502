import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// One trigger of a plan: the label of the simple form that shows it ("weekly", …) or its pattern, and its sentence
// cut with an ellipsis. A tap opens the trigger in its simple form, where "Delete" is offered too; a long press, a
// right click or the row's edit button opens the fields of its kind for a careful edit, without "Delete", so that a
// row opened to change one field cannot lose its trigger by a slip.
ItemDelegate {
    id: row

    property string label: ""
    property string sentence: ""

    // The simple form (`simple` true) or the field form was asked for, with "Delete" offered or not.
    signal openRequested(bool simple, bool deletable)

    width: parent ? parent.width : implicitWidth
    onClicked: openRequested(true, true)
    onPressAndHold: openRequested(false, false)

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: row.openRequested(false, false)
    }

    contentItem: RowLayout {
        spacing: 12
        Label {
            objectName: "triggerLabel"
            text: row.label
            color: row.Material.accent
            font.weight: Font.Medium
        }
        Label {
            objectName: "triggerText"
            Layout.fillWidth: true
            text: row.sentence
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        ToolButton {
            objectName: "triggerFields"
            icon.source: "qrc:/Zelmarik/Controls/icons/edit_note.svg"
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Edit fields")
            onClicked: row.openRequested(false, false)
        }
    }
}
