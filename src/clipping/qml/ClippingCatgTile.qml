import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// One category of the clippings home: a card with the icon in the primary colour, the name on one line and the
// number of its live clippings at the end; a tap anywhere on it runs `tapped`.
ItemDelegate {
    id: tile

    property url iconSource
    property string name: ""
    property int itemCount: 0

    signal tapped()

    implicitHeight: 56
    leftPadding: 16
    rightPadding: 16
    onClicked: tapped()
    Accessible.name: name

    background: Rectangle {
        radius: 4
        color: Theme.card
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.textOn(Theme.card)
            opacity: tile.down ? 0.12 : tile.hovered ? 0.05 : 0
        }
    }

    contentItem: RowLayout {
        spacing: 16
        IconImage {
            objectName: "catgTileIcon"
            source: tile.iconSource
            sourceSize: Qt.size(24, 24)
            color: Theme.primary
        }
        Label {
            objectName: "catgTileName"
            Layout.fillWidth: true
            text: tile.name
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 16
        }
        Label {
            objectName: "catgTileCount"
            text: String(tile.itemCount)
            font.pixelSize: 15
            color: Theme.mutedText
        }
    }
}
