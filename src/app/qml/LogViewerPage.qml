import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.App
import Zelmarik.Controls

// The in-app log viewer: the records the logger kept in memory, newest first.
Page {
    id: page
    objectName: "logViewerPage"

    property LogModel logs: null

    header: AppToolBar {
        title: qsTr("Logs")
        ToolButton {
            text: "\u21BB"
            font.pixelSize: 18
            Accessible.name: qsTr("Refresh")
            onClicked: page.logs.refresh()
        }
        ToolButton {
            text: qsTr("Clear")
            onClicked: page.logs.clear()
        }
    }

    Component.onCompleted: if (logs) logs.refresh()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        TextField {
            objectName: "logFilter"
            Layout.fillWidth: true
            placeholderText: qsTr("Filter by key or text")
            placeholderTextColor: Theme.mutedText
            onTextChanged: page.logs.filter = text
        }
        Label {
            visible: page.logs.count === 0
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            text: qsTr("No log records")
            opacity: 0.7
        }
        ListView {
            id: list
            objectName: "logList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: page.logs
            spacing: 2
            delegate: ItemDelegate {
                id: row
                required property string time
                required property string level
                required property string key
                required property string message
                required property bool severe
                width: ListView.view.width
                contentItem: ColumnLayout {
                    spacing: 2
                    Label {
                        text: row.time + "  " + row.level + (row.key ? "  [" + row.key + "]" : "")
                        font.pixelSize: 12
                        color: row.severe ? Material.color(Material.Red) : Theme.mutedText
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.message
                        wrapMode: Text.Wrap
                        font.family: "monospace"
                        font.pixelSize: 13
                    }
                }
            }
            ScrollBar.vertical: ScrollBar {}
        }
    }
}
