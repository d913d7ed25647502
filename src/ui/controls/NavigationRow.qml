import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts

// A tappable row with rounded corners: an icon in the primary colour, the title and a forward arrow;
// under it a gap and the children.
ColumnLayout {
    id: navigation

    property url iconSource
    property string title: ""
    property real gap: 0
    default property alias content: below.data

    signal tapped()

    spacing: 0

    ItemDelegate {
        objectName: "navigationRowButton"
        Layout.fillWidth: true
        background: Rectangle {
            radius: 8
            color: parent.down ? Qt.rgba(0.5, 0.5, 0.5, 0.18) : parent.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.1)
                                                                                : "transparent"
        }
        onClicked: navigation.tapped()
        contentItem: RowLayout {
            spacing: 12
            IconImage {
                source: navigation.iconSource
                sourceSize: Qt.size(20, 20)
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                color: navigation.Material.primary
            }
            Label {
                Layout.fillWidth: true
                text: navigation.title
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            IconImage {
                source: "icons/arrow_forward.svg"
                sourceSize: Qt.size(16, 16)
                color: navigation.Material.foreground
                opacity: 0.5
            }
        }
    }
    Item {
        Layout.preferredHeight: navigation.gap
    }
    ColumnLayout {
        id: below
        Layout.fillWidth: true
    }
}
