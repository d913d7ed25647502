import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "Image URL": a one-line field for the web address of a picture, with "Confirm" at its end. Its text starts as
// `initialText` and is never refilled afterwards; "Confirm" and the return key hand the text to `confirmed`. While
// `busy` the button is disabled and shows a small spinner in place of its icon.
ColumnLayout {
    id: field

    property string initialText: ""
    property bool busy: false
    // The placeholder's colour.
    property alias placeholderTextColor: input.placeholderTextColor
    readonly property alias text: input.text
    readonly property alias input: input

    signal confirmed(string text)

    spacing: 4

    Label {
        Layout.fillWidth: true
        text: qsTr("Image URL")
        font.pixelSize: 12
        color: Theme.mutedText
        elide: Text.ElideRight
    }

    TextField {
        id: input
        objectName: "imageUrlInput"
        Layout.fillWidth: true
        placeholderText: "https://example.com/picture.jpg"
        placeholderTextColor: Theme.mutedText
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
        selectByMouse: true
        leftPadding: 12
        rightPadding: confirm.width + 8
        topPadding: 10
        bottomPadding: 10
        background: Rectangle {
            radius: 4
            color: "transparent"
            border.width: input.activeFocus ? 2 : 1
            border.color: input.activeFocus ? Theme.accent : Theme.mutedText
        }
        // Set once: a binding would put the value back over the user's typing. The beginning shows.
        Component.onCompleted: {
            text = field.initialText
            cursorPosition = 0
        }
        onAccepted: if (!field.busy) field.confirmed(text)

        ToolButton {
            id: confirm
            objectName: "imageUrlConfirm"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            enabled: !field.busy
            icon.source: field.busy ? "" : "icons/check.svg"
            text: qsTr("Confirm")
            display: AbstractButton.IconOnly
            Accessible.name: text
            ToolTip.visible: hovered
            ToolTip.text: text
            onClicked: field.confirmed(input.text)
            BusyIndicator {
                anchors.centerIn: parent
                width: 24
                height: 24
                visible: field.busy
                running: visible
            }
        }
    }
}
