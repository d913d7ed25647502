import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Account

// The sync section of the account page: the sync space used (share, bar, sizes), the account's role, identity tags
// and devices, the encryption key (while an account server is configured), then either "Enable Sync" and
// "Decrypt Data" (sync closed on this device) or the run state, the link to the sync dashboard, the sync actions
// and, folded away, the devices. Self-contained: placed as `SyncAccountCard {}`, it uses a screen port of its own
// unless the page hands it its `port`.
Pane {
    id: card
    objectName: "syncAccountCard"

    // The page's screen port, where messages and dialogs go; the card's own by default.
    property var port: ownPort
    readonly property alias account: account

    padding: 16
    Material.elevation: 0

    background: Rectangle {
        radius: 12
        color: Theme.card
        border.width: 1
        border.color: Qt.rgba(card.Material.foreground.r, card.Material.foreground.g, card.Material.foreground.b,
                              0.08)
    }

    PageScreenPort {
        id: ownPort
    }

    SyncAccountModel {
        id: account
        port: card.port
        language: PageHost.language
    }

    contentItem: ColumnLayout {
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: "spaceTitle"
                Layout.fillWidth: true
                text: qsTr("Sync space used")
                font.pixelSize: 15
                elide: Text.ElideRight
            }
            Label {
                objectName: "spacePercent"
                text: account.percentText
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Theme.primary
            }
        }
        ProgressBar {
            id: bar
            objectName: "spaceBar"
            Layout.fillWidth: true
            from: 0
            to: 1
            value: account.barValue
            background: Rectangle {
                implicitHeight: 6
                radius: 3
                color: Qt.rgba(card.Material.foreground.r, card.Material.foreground.g, card.Material.foreground.b,
                               0.12)
            }
            contentItem: Item {
                implicitHeight: 6
                Rectangle {
                    width: bar.visualPosition * parent.width
                    height: parent.height
                    radius: 3
                    color: Theme.primary
                    visible: bar.visualPosition > 0
                }
            }
        }
        Label {
            objectName: "spaceSizes"
            Layout.fillWidth: true
            text: account.sizeText
            font.pixelSize: 12
            color: Theme.mutedText
        }

        SyncInfoRow {
            objectName: "roleRow"
            Layout.fillWidth: true
            Layout.topMargin: 4
            label: qsTr("Role")
            value: account.role
        }
        SyncInfoRow {
            objectName: "identityRow"
            Layout.fillWidth: true
            visible: account.tags.length > 0
            label: qsTr("Identity")
            value: account.tagsText
        }
        SyncInfoRow {
            objectName: "devicesRow"
            Layout.fillWidth: true
            label: qsTr("Devices")
            value: account.devicesText
        }

        EncryptionKeySection {
            Layout.fillWidth: true
            visible: account.hasTokenRepository
            hasKey: account.hasKey
            keyUnreadable: account.keyUnreadable
            onAdd: account.addKey()
            onRemove: account.deleteKey()
            onCopy: account.copyKey()
        }

        // Sync closed on this device.
        RowLayout {
            objectName: "closedRow"
            Layout.fillWidth: true
            visible: account.closed
            spacing: 8
            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: enableButton.implicitHeight
                SyncActionButton {
                    id: enableButton
                    objectName: "enableSyncButton"
                    anchors.fill: parent
                    visible: !account.enabling
                    text: qsTr("Enable Sync")
                    iconSource: "icons/sync.svg"
                    onClicked: account.enableSync()
                }
                BusyIndicator {
                    objectName: "enableSpinner"
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    padding: 0
                    visible: account.enabling
                    running: account.enabling
                }
            }
            SyncActionButton {
                objectName: "closedDecryptButton"
                text: qsTr("Decrypt Data")
                iconSource: "icons/lock_open.svg"
                running: account.decrypting
                enabled: !account.decrypting
                onClicked: account.decrypt()
            }
        }

        // Sync set up on this device: connected, paused or without network.
        RowLayout {
            objectName: "startSyncRow"
            Layout.fillWidth: true
            visible: !account.closed
            spacing: 8
            Label {
                Layout.fillWidth: true
                text: qsTr("Start sync")
                color: Theme.mutedText
                elide: Text.ElideRight
            }
            SyncStatusButton {
                objectName: "cardStatusButton"
                port: card.port
            }
        }
        SyncDashboardLink {
            Layout.fillWidth: true
            visible: !account.closed
        }
        SyncActionsBlock {
            objectName: "cardActionsBlock"
            Layout.fillWidth: true
            visible: !account.closed && account.hasApiClient
            port: card.port
        }

        // Made anew, and so collapsed, each time this device gets its connection.
        Loader {
            objectName: "devicesArea"
            Layout.fillWidth: true
            active: account.hasApiClient
            visible: active
            sourceComponent: CollapsibleSection {
                dividers: true
                DevicesSection {
                    width: parent ? parent.width : 0
                    port: card.port
                }
            }
        }
    }
}
