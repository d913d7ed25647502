import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Account

// The devices section of the sync account card: "Clients" with its "Sync" button, one row per device of the
// account (this device's marked "This Device", every other with its delete button), then "Remove Device from Sync
// Service". Without a sync repository it takes no space. `port` is the screen port of the page it is on.
ColumnLayout {
    id: section
    objectName: "devicesSection"

    property var port: null
    readonly property alias devices: devices

    visible: devices.available
    spacing: 0

    DevicesModel {
        id: devices
        port: section.port
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 4
        Label {
            objectName: "clientsTitle"
            Layout.fillWidth: true
            text: qsTr("Clients")
            font.weight: Font.Medium
            font.pixelSize: 16
        }
        ToolButton {
            objectName: "clientsSync"
            icon.source: "qrc:/Zelmarik/Controls/icons/sync.svg"
            enabled: !devices.refreshing
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Sync")
            Accessible.name: qsTr("Sync")
            onClicked: devices.refresh()
        }
    }

    Repeater {
        model: devices.devices
        delegate: ItemDelegate {
            id: row
            required property var modelData
            required property int index
            objectName: "deviceRow" + index
            Layout.fillWidth: true
            hoverEnabled: false
            contentItem: RowLayout {
                spacing: 16
                IconImage {
                    source: "icons/devices.svg"
                    sourceSize: Qt.size(24, 24)
                    color: Material.foreground
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "deviceTitle"
                        Layout.fillWidth: true
                        text: row.modelData.title
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "deviceId"
                        Layout.fillWidth: true
                        text: row.modelData.clientId
                        color: Theme.mutedText
                        font.pixelSize: 12
                        elide: Text.ElideMiddle
                    }
                }
                ToolButton {
                    objectName: "deviceDelete"
                    visible: !row.modelData.isThisDevice
                    icon.source: "qrc:/Zelmarik/Controls/icons/delete.svg"
                    icon.color: Material.color(Material.Red)
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Delete")
                    Accessible.name: qsTr("Delete")
                    onClicked: devices.deleteDevice(row.modelData.clientId)
                }
            }
        }
    }

    Button {
        id: removeButton
        objectName: "removeThisDevice"
        Layout.alignment: Qt.AlignHCenter
        // A long label in a narrow card wraps instead of pushing the section wider than the card.
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        Layout.topMargin: 4
        flat: true
        font.capitalization: Font.MixedCase
        enabled: !devices.removing
        text: qsTr("Remove Device from Sync Service")
        contentItem: Item {
            implicitWidth: removeLabel.implicitWidth
            implicitHeight: removeLabel.height
            Label {
                id: removeLabel
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                visible: !devices.removing
                text: removeButton.text
                font: removeButton.font
                color: removeButton.enabled ? Material.accentColor : Theme.mutedText
            }
            BusyIndicator {
                objectName: "removeSpinner"
                anchors.centerIn: parent
                visible: devices.removing
                running: devices.removing
                width: 20
                height: 20
                padding: 0
            }
        }
        onClicked: devices.removeThisDevice()
    }
}
