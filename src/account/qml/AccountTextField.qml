import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// A field of the account forms: an outlined field with its leading icon, for passwords a visibility toggle at its
// end (a crossed-out eye while the text is hidden), and its message under it.
ColumnLayout {
    id: box

    property alias field: field
    property alias text: field.text
    property alias label: field.label
    property alias placeholder: field.placeholderText
    property string iconSource: ""
    property string error: ""
    // A password field: hidden while `obscured`, with the toggle.
    property bool password: false
    property bool obscured: true
    property color surfaceColor: Material.dialogColor

    signal accepted()
    signal edited(string text)

    spacing: 4

    OutlinedTextField {
        id: field
        Layout.fillWidth: true
        surfaceColor: box.surfaceColor
        leftPadding: box.iconSource !== "" ? 44 : 12
        rightPadding: box.password ? 44 : 12
        echoMode: box.password && box.obscured ? TextInput.Password : TextInput.Normal
        inputMethodHints: box.password ? (Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase)
                                       : Qt.ImhNoAutoUppercase
        onAccepted: box.accepted()
        onTextEdited: box.edited(text)

        IconImage {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: box.iconSource !== ""
            source: box.iconSource
            sourceSize: Qt.size(22, 22)
            color: box.error !== "" ? Material.color(Material.Red) : Theme.mutedText
        }
        ToolButton {
            objectName: "visibilityToggle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: box.password
            focusPolicy: Qt.NoFocus
            icon.source: box.obscured ? "qrc:/Zelmarik/Controls/icons/eye_off.svg"
                                      : "qrc:/Zelmarik/Controls/icons/eye.svg"
            Accessible.name: box.obscured ? qsTr("Show password") : qsTr("Hide password")
            onClicked: box.obscured = !box.obscured
        }
    }
    Label {
        objectName: "fieldError"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        visible: box.error !== ""
        text: box.error
        color: Material.color(Material.Red)
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
