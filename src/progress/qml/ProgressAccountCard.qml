import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// The card of one progress account: a warning icon (error colour) when it needs attention, else a check (primary
// colour); its name; the status word and the balance without sign ("Behind 2h30m"); the balance with its sign in a
// larger style, followed by a gap of 24 on the desktop. An account in the trash is struck through. A tap runs
// `tapped`.
Item {
    id: card

    property string name: ""
    property string subtitle: ""
    property string value: ""
    property bool warning: false
    property bool deleted: false

    signal tapped()

    readonly property color statusColor: warning ? Material.color(Material.Red) : Theme.primary

    implicitWidth: 360
    implicitHeight: pane.implicitHeight + 8

    Pane {
        id: pane
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        padding: 0
        Material.elevation: 1
        Material.background: Theme.card

        ItemDelegate {
            id: tile
            objectName: "accountTile"
            width: parent.width
            leftPadding: 16
            rightPadding: 16 + 24
            topPadding: 10
            bottomPadding: 10
            onClicked: card.tapped()
            Accessible.name: card.name

            contentItem: RowLayout {
                spacing: 16
                IconImage {
                    objectName: "statusIcon"
                    // "warning" or "check", read by tests.
                    readonly property string kind: card.warning ? "warning" : "check"
                    Layout.alignment: Qt.AlignVCenter
                    sourceSize: Qt.size(24, 24)
                    source: card.warning ? "icons/warning.svg" : "qrc:/Zelmarik/Controls/icons/check_circle.svg"
                    color: card.statusColor
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "accountName"
                        Layout.fillWidth: true
                        text: card.name
                        font.pixelSize: 16
                        font.strikeout: card.deleted
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "accountSubtitle"
                        Layout.fillWidth: true
                        text: card.subtitle
                        font.pixelSize: 13
                        font.strikeout: card.deleted
                        color: Theme.mutedText
                        elide: Text.ElideRight
                    }
                }
                Label {
                    objectName: "accountValue"
                    Layout.alignment: Qt.AlignVCenter
                    text: card.value
                    font.pixelSize: 20
                    font.weight: Font.Medium
                    font.strikeout: card.deleted
                    color: card.statusColor
                }
            }
        }
    }
}
