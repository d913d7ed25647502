import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// A button of the sync actions block: its icon, or a small spinner while its action runs.
Button {
    id: button

    property string iconSource: ""
    property bool running: false
    // The width that shows the whole label beside its icon.
    readonly property real naturalWidth: leftPadding + rightPadding + 28 + Math.ceil(labelMetrics.advanceWidth)

    TextMetrics {
        id: labelMetrics
        font: button.font
        text: button.text
    }

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    font.capitalization: Font.MixedCase
    leftPadding: 8
    rightPadding: 8
    contentItem: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Item {
            implicitWidth: 20
            implicitHeight: 20
            IconImage {
                anchors.centerIn: parent
                visible: !button.running
                source: button.iconSource
                sourceSize: Qt.size(20, 20)
                color: button.enabled ? button.Material.foreground : Theme.mutedText
            }
            BusyIndicator {
                objectName: "actionSpinner"
                anchors.fill: parent
                visible: button.running
                running: button.running
                padding: 0
            }
        }
        Label {
            objectName: "actionLabel"
            Layout.maximumWidth: Math.max(0, button.availableWidth - 28)
            text: button.text
            font: button.font
            elide: Text.ElideRight
            color: button.enabled ? button.Material.foreground : Theme.mutedText
        }
        Item { Layout.fillWidth: true }
    }
}
