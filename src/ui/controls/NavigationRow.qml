import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts

// A tappable row with rounded corners: an icon in the primary colour, the title and a forward arrow;
// under it a gap and the children. A section header may set the title's font and take the row to the
// section's edges (`sidePadding`).
ColumnLayout {
    id: navigation

    property url iconSource
    property string title: ""
    property real gap: 0
    // The space before the icon and after the arrow inside the row.
    property real sidePadding: 16
    property alias titleFont: titleLabel.font
    default property alias content: below.data

    signal tapped()

    spacing: 0

    ItemDelegate {
        objectName: "navigationRowButton"
        Layout.fillWidth: true
        leftPadding: navigation.sidePadding
        rightPadding: navigation.sidePadding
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
                id: titleLabel
                objectName: "navigationRowTitle"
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
        visible: navigation.gap > 0
        Layout.preferredHeight: navigation.gap
    }
    ColumnLayout {
        id: below
        visible: children.length > 0
        Layout.fillWidth: true
    }
}
