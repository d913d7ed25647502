import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Account

// The sync actions block of the sync account card: "Full Upload" and "Full Download" while sync runs, then
// "Pause Sync" (or "Resume Sync" while paused or closed) and "Decrypt Data". Every button is disabled while an
// action runs. `port` is the screen port of the page it is on.
ColumnLayout {
    id: block
    objectName: "syncActionsBlock"

    property var port: null
    readonly property alias actions: actions

    spacing: 8

    SyncActionsModel {
        id: actions
        port: block.port
        language: PageHost.language
    }

    RowLayout {
        Layout.fillWidth: true
        visible: !actions.suspended
        spacing: 8
        SyncActionButton {
            objectName: "fullUploadButton"
            text: qsTr("Full Upload")
            iconSource: "icons/cloud_upload.svg"
            running: actions.uploading
            enabled: !actions.busy
            onClicked: actions.fullUpload()
        }
        SyncActionButton {
            objectName: "fullDownloadButton"
            text: qsTr("Full Download")
            iconSource: "icons/cloud_download.svg"
            running: actions.downloading
            enabled: !actions.busy
            onClicked: actions.fullDownload()
        }
    }
    // A full transfer in progress: how far it is (a moving bar while its size is unknown) and its way out.
    RowLayout {
        objectName: "transferProgressRow"
        Layout.fillWidth: true
        visible: actions.uploading || actions.downloading
        spacing: 8
        ProgressBar {
            objectName: "transferProgress"
            Layout.fillWidth: true
            from: 0
            to: 1
            indeterminate: actions.transferProgress < 0
            value: Math.max(0, actions.transferProgress)
        }
        Button {
            objectName: "cancelTransferButton"
            flat: true
            text: qsTr("Cancel")
            onClicked: actions.cancelTransfer()
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        SyncActionButton {
            objectName: "pauseButton"
            text: actions.suspended ? qsTr("Resume Sync") : qsTr("Pause Sync")
            iconSource: actions.suspended ? "qrc:/Zelmarik/Controls/icons/play.svg"
                                          : "qrc:/Zelmarik/Controls/icons/pause.svg"
            enabled: !actions.busy
            onClicked: actions.togglePause()
        }
        SyncActionButton {
            objectName: "decryptButton"
            text: qsTr("Decrypt Data")
            iconSource: "icons/lock_open.svg"
            running: actions.decrypting
            enabled: !actions.busy
            onClicked: actions.decrypt()
        }
    }
}
