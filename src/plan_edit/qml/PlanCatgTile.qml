import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// A plan category in the plan lists: a card with a folder icon, the name (two lines at most) and the description
// (two lines at most, when there is one). A closed category's title is dimmed; a deleted one's title and description
// are struck through. A tap selects the category and opens its page ("/category/" and its id).
ItemDelegate {
    id: tile

    property alias category: tileModel.category
    property alias port: tileModel.port
    readonly property alias tileModel: tileModel

    objectName: "planCatgTile"
    implicitHeight: Math.max(56, content.implicitHeight + 20)
    leftPadding: 16
    rightPadding: 16
    onClicked: tileModel.open()
    Accessible.name: tileModel.name

    PlanCatgTileModel {
        id: tileModel
    }

    background: Rectangle {
        radius: 12
        color: Theme.card
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.textOn(Theme.card)
            opacity: tile.down ? 0.12 : tile.hovered ? 0.05 : 0
        }
    }

    contentItem: RowLayout {
        id: content
        spacing: 16
        IconImage {
            Layout.alignment: Qt.AlignTop
            source: "qrc:/Zelmarik/Controls/icons/folder.svg"
            sourceSize: Qt.size(24, 24)
            color: Theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "catgTileTitle"
                Layout.fillWidth: true
                text: tileModel.name
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                font.pixelSize: 16
                font.strikeout: tileModel.deleted
                color: tileModel.closed ? Qt.rgba(tile.Material.secondaryTextColor.r, tile.Material.secondaryTextColor.g,
                                                  tile.Material.secondaryTextColor.b,
                                                  tile.Material.secondaryTextColor.a * 0.6)
                                        : tile.Material.foreground
            }
            Label {
                objectName: "catgTileDesc"
                Layout.fillWidth: true
                visible: tileModel.desc !== ""
                text: tileModel.desc
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                font.pixelSize: 13
                font.strikeout: tileModel.deleted
                color: Theme.mutedText
            }
        }
    }
}
