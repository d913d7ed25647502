import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "Image URL": a one-line field for the web address of a picture, with "Confirm" at its end. It follows `value`, the
// address its owner holds: when that changes (a picture chosen with "Gallery", "Clear", a confirmed address), the
// field shows the new one with nothing selected; otherwise the user's typing is left alone. "Confirm" and the
// return key hand the text to `confirmed`. While `busy` the button is disabled and shows a small spinner in place of
// its icon.
ColumnLayout {
    id: field

    property string value: ""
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

    FollowedTextField {
        id: input
        objectName: "imageUrlInput"
        value: field.value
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
