import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// One pack of the plan packs page: a box icon, the title on one line, the trimmed description on one line when there
// is one, and at the end whether the pack claims to be idempotent (a check in a circle) or not (an error mark), the
// icon's tooltip and accessible text naming which. A tap runs `tapped` (the page opens the pack's editor).
ItemDelegate {
    id: tile

    property string title: ""
    property string description: ""
    property bool idempotent: true
    property bool deleted: false

    signal tapped()

    readonly property string idempotentText: idempotent ? qsTr("Idempotent") : qsTr("Not idempotent")

    implicitHeight: Math.max(56, content.implicitHeight + 16)
    leftPadding: 16
    rightPadding: 8
    onClicked: tapped()
    Accessible.name: title

    background: Rectangle {
        radius: 8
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
            source: "qrc:/Zelmarik/Controls/icons/box.svg"
            sourceSize: Qt.size(24, 24)
            color: Theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "packTileTitle"
                Layout.fillWidth: true
                text: tile.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 16
                font.strikeout: tile.deleted
            }
            Label {
                objectName: "packTileDescription"
                Layout.fillWidth: true
                visible: tile.description !== ""
                text: tile.description
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 13
                color: Theme.mutedText
            }
        }
        IconImage {
            id: mark
            objectName: "packTileIdempotent"
            source: tile.idempotent ? "qrc:/Zelmarik/Controls/icons/check_circle.svg" : "icons/error.svg"
            sourceSize: Qt.size(22, 22)
            color: tile.idempotent ? Theme.primary
                                   : Theme.error
            Accessible.role: Accessible.Graphic
            Accessible.name: tile.idempotentText
            HoverHandler {
                id: markHover
            }
            ToolTip.visible: markHover.hovered
            ToolTip.text: tile.idempotentText
        }
    }
}
