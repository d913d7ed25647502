import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// One picture credit of the licences page, framed like the About card's link rows: which background it is, who
// made it where, the picture's address, and a button that copies the address.
Rectangle {
    id: row

    property string label: ""
    // The author, " on " and the picture's site.
    property string credit: ""
    property string address: ""

    signal copyRequested(string address)

    implicitHeight: content.implicitHeight + 16
    radius: 10
    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(0.5, 0.5, 0.5, 0.3)

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8
        Label {
            objectName: "creditLabel"
            Layout.preferredWidth: 68
            text: row.label
            font.weight: 600
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "creditLine"
                Layout.fillWidth: true
                text: row.credit
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "creditAddress"
                Layout.fillWidth: true
                text: row.address
                font.pixelSize: 12
                color: Theme.mutedText
                maximumLineCount: 2
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideRight
            }
        }
        ToolButton {
            objectName: "copyCreditButton"
            icon.source: "qrc:/Zelmarik/Controls/icons/copy.svg"
            icon.width: 18
            icon.height: 18
            Accessible.name: qsTr("Copy")
            onClicked: row.copyRequested(row.address)
        }
    }
}
