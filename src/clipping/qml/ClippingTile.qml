import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// One clipping of a category's page: its text (at most six lines), its fetched page title (two lines), and at the
// end "×N" and "Used U"; a deleted clipping is struck through and muted. The row slides aside to its actions
// without a question: "Delete" for a live clipping (30 % of the width), "Del Forever" and "Restore" for one in the
// trash (50 % together). A tap runs `tapped`.
SlideActionsRow {
    id: tile

    property string content: ""
    property string pageTitle: ""
    property int number: 1
    property int used: 0
    // "×N" when N > 1, then "Used U" when U > 0, two spaces apart.
    readonly property string trailing: {
        const parts = []
        if (number > 1)
            parts.push("×" + number)
        if (used > 0)
            parts.push(qsTr("Used") + " " + used)
        return parts.join("  ")
    }
    property bool deleted: false

    signal tapped()
    signal trashRequested()
    signal restoreRequested()
    signal deleteForeverRequested()

    readonly property color errorFill: Theme.error

    onClicked: tapped()
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12

    trailingPaneFactor: deleted ? 0.5 : 0.3
    trailingActions: deleted
        ? [{ name: "deleteForever", text: qsTr("Del Forever"), icon: "qrc:/Zelmarik/Controls/icons/delete_forever.svg",
             color: errorFill, triggered: () => tile.deleteForeverRequested() },
           { name: "restore", text: qsTr("Restore"), icon: "qrc:/Zelmarik/Controls/icons/restore.svg",
             color: Theme.primary, triggered: () => tile.restoreRequested() }]
        : [{ name: "delete", text: qsTr("Delete"), icon: "qrc:/Zelmarik/Controls/icons/delete.svg",
             color: errorFill, triggered: () => tile.trashRequested() }]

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
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "clippingContent"
                Layout.fillWidth: true
                text: tile.content
                wrapMode: Text.Wrap
                maximumLineCount: 6
                elide: Text.ElideRight
                font.pixelSize: 15
                font.strikeout: tile.deleted
                color: tile.deleted ? Theme.mutedText : tile.Material.foreground
                opacity: tile.deleted ? 0.6 : 1
            }
            Label {
                objectName: "clippingPageTitle"
                visible: tile.pageTitle !== ""
                Layout.fillWidth: true
                text: tile.pageTitle
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 13
                font.strikeout: tile.deleted
                color: Theme.mutedText
            }
        }
        Label {
            objectName: "clippingTrailing"
            visible: tile.trailing !== ""
            text: tile.trailing
            font.pixelSize: 13
            color: Theme.mutedText
        }
    }
}
