import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// A line of information (an outlined information icon, the theme's colours) or of error (an outlined error icon,
// the error colours): above the conflict's comparison, and with a title and a warning icon as the account page's
// e-mail notice.
Pane {
    id: card
    property string message: ""
    property bool isError: false
    // A semi-bold first line above the message; none when empty.
    property string title: ""
    property url iconSource: isError ? "icons/error_outline.svg" : "icons/info_outline.svg"
    property int messageSize: Qt.application.font.pixelSize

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
            source: card.iconSource
            sourceSize: Qt.size(22, 22)
            color: card.tone
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                objectName: "noticeTitle"
                Layout.fillWidth: true
                visible: card.title !== ""
                text: card.title
                wrapMode: Text.Wrap
                font.weight: Font.DemiBold
                color: card.isError ? card.tone : card.Material.foreground
            }
            Label {
                objectName: "noticeText"
                Layout.fillWidth: true
                text: card.message
                wrapMode: Text.Wrap
                font.pixelSize: card.messageSize
                color: card.isError ? card.tone : card.Material.foreground
            }
        }
    }
}
