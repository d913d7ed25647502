import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls
import QtQuick.Layouts

// One link of the About card: its label, the address (a tap opens it in the browser) and a copy button, with an
// optional line of description under them.
Rectangle {
    id: row

    property string label: ""
    property string address: ""
    property string description: ""

    signal copyRequested(string address)

    Layout.fillWidth: true
    implicitHeight: content.implicitHeight + 16
    radius: 10
    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(0.5, 0.5, 0.5, 0.3)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                Layout.preferredWidth: 68
                text: row.label
                font.weight: 600
                elide: Text.ElideRight
            }
            Label {
                objectName: "linkAddress"
                Layout.fillWidth: true
                text: row.address
                color: Theme.accent
                maximumLineCount: 2
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideRight
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: Qt.openUrlExternally(row.address)
                }
            }
            ToolButton {
                objectName: "copyLinkButton"
                icon.source: "qrc:/Zelmarik/Controls/icons/copy.svg"
                icon.width: 18
                icon.height: 18
                Accessible.name: qsTr("Copy")
                onClicked: row.copyRequested(row.address)
            }
        }
        Label {
            Layout.fillWidth: true
            visible: row.description !== ""
            text: row.description
            font.pixelSize: 12
            color: Theme.mutedText
            wrapMode: Text.Wrap
        }
    }
}
