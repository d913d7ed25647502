import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// One card of the settings page: a rounded surface over the page's background picture with the card's title and
// its rows below, one under the other.
Pane {
    id: card

    property string title: ""
    default property alias content: column.data
    // The card's colour, which its rows take where they draw over it.
    readonly property color surfaceColor: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.94)

    Layout.fillWidth: true
    padding: 16
    Material.elevation: 1

    background: Rectangle {
        radius: 12
        color: card.surfaceColor
        border.width: 1
        border.color: Qt.rgba(0.5, 0.5, 0.5, 0.18)
    }

    contentItem: ColumnLayout {
        id: column
        spacing: 12
        Label {
            objectName: "cardTitle"
            Layout.fillWidth: true
            text: card.title
            font.pixelSize: 18
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
    }
}
