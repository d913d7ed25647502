import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// One differing field of a conflict: its name on its own line, and below it two columns of equal width, "Local"
// with the local value on the left and "Cloud" with the cloud value on the right.
Pane {
    id: card
    property string title: ""
    property string localValue: ""
    property string cloudValue: ""

    padding: 12
    Material.elevation: 1
    background: Rectangle {
        radius: 12
        color: Theme.card
    }

    readonly property string secondary: Theme.dark ? "#c4c7c5" : "#5f6368"

    function run(label, value) {
        // The label smaller and in the secondary colour, then the value in the body style.
        return "<small><font color=\"" + secondary + "\">" + label + "</font></small> "
             + value.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Label {
            objectName: "fieldTitle"
            Layout.fillWidth: true
            text: card.title
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Label {
                objectName: "localValue"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                text: card.run(qsTr("Local"), card.localValue)
            }
            Label {
                objectName: "cloudValue"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                text: card.run(qsTr("Cloud"), card.cloudValue)
            }
        }
    }
}
