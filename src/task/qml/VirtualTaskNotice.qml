import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts

// The box above the fields of a virtual task: only some of its options can be edited, and, when a
// conversion is offered, the link that turns it into a real task.
Item {
    id: notice

    // The conversion (no arguments); none offers no link.
    property var convertAction: null

    readonly property bool convertible: typeof convertAction === "function"

    implicitWidth: 360
    implicitHeight: box.implicitHeight + 16

    Rectangle {
        id: box
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        implicitHeight: row.implicitHeight + 24
        radius: 8
        color: Qt.rgba(notice.Material.primary.r, notice.Material.primary.g, notice.Material.primary.b, 0.08)

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            IconImage {
                Layout.alignment: Qt.AlignTop
                source: "qrc:/Zelmarik/Controls/icons/info.svg"
                sourceSize: Qt.size(24, 24)
                color: notice.Material.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    objectName: "virtualTaskText"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: qsTr("Virtual tasks have fewer editable options. After converting to a real task, all options can be modified.")
                }
                Label {
                    objectName: "virtualTaskConvert"
                    visible: notice.convertible
                    text: qsTr("Convert to real task")
                    font.underline: true
                    color: notice.Material.primary
                    TapHandler {
                        enabled: notice.convertible
                        onTapped: notice.convertAction()
                    }
                }
            }
        }
    }
}
