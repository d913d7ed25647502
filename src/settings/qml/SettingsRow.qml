import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A tappable row of a settings card: its title, an optional second line, and a forward chevron when it opens a
// page.
ItemDelegate {
    id: row

    property string title: ""
    property string subtitle: ""
    property bool chevron: false

    Layout.fillWidth: true
    leftPadding: 4
    rightPadding: 4
    topPadding: 8
    bottomPadding: 8

    contentItem: RowLayout {
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: row.title
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            Label {
                objectName: "rowSubtitle"
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                color: Theme.mutedText
                elide: Text.ElideRight
            }
        }
        IconImage {
            visible: row.chevron
            source: "qrc:/Zelmarik/Controls/icons/chevron_right.svg"
            sourceSize: Qt.size(20, 20)
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            color: row.Material.foreground
            opacity: 0.6
        }
    }
}
