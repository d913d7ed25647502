import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// A line of information (an outlined information icon, the theme's colours) or of error (an outlined error icon,
// the error colours) above the conflict's comparison.
Pane {
    id: card
    property string message: ""
    property bool isError: false

    readonly property color tone: isError ? (Theme.dark ? "#ffb4ab" : "#ba1a1a") : Theme.primary
    padding: 12
    background: Rectangle {
        radius: 12
        color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, Theme.dark ? 0.18 : 0.10)
        border.color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, 0.45)
    }

    RowLayout {
        anchors.fill: parent
        spacing: 12
        IconImage {
            objectName: "noticeIcon"
            Layout.alignment: Qt.AlignTop
            source: card.isError ? "icons/error_outline.svg" : "icons/info_outline.svg"
            sourceSize: Qt.size(22, 22)
            color: card.tone
        }
        Label {
            objectName: "noticeText"
            Layout.fillWidth: true
            text: card.message
            wrapMode: Text.Wrap
            color: card.isError ? card.tone : Material.foreground
        }
    }
}
