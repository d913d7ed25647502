import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Account

// The sync actions block of the sync account card: "Full Upload" and "Full Download" while sync runs, then
// "Pause Sync" (or "Resume Sync" while paused or closed) and "Decrypt Data". Every button is disabled while an
// action runs. `port` is the screen port of the page it is on. The buttons stand two by two while their whole
// labels fit side by side, else one under the other (a narrow window, the longer labels of a language).
ColumnLayout {
    id: block
    objectName: "syncActionsBlock"

    property var port: null
    readonly property alias actions: actions
    // Two by two also until the block has its width, so that its first layout is not one under the other.
    readonly property bool buttonsSideBySide:
        width <= 0 || width >= 2 * Math.max(uploadButton.naturalWidth, downloadButton.naturalWidth,
                                            pauseButton.naturalWidth, decryptButton.naturalWidth) + 8

    spacing: 8

    SyncActionsModel {
        id: actions
        port: block.port
        language: PageHost.language
    }

    GridLayout {
        Layout.fillWidth: true
        visible: !actions.suspended
        columns: block.buttonsSideBySide ? 2 : 1
        columnSpacing: 8
        rowSpacing: 8
        SyncActionButton {
            id: uploadButton
            objectName: "fullUploadButton"
            text: qsTr("Full Upload")
            iconSource: "icons/cloud_upload.svg"
            running: actions.uploading
            enabled: !actions.busy
            onClicked: actions.fullUpload()
        }
        SyncActionButton {
            id: downloadButton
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
    GridLayout {
        Layout.fillWidth: true
        columns: block.buttonsSideBySide ? 2 : 1
        columnSpacing: 8
        rowSpacing: 8
        SyncActionButton {
            id: pauseButton
            objectName: "pauseButton"
            text: actions.suspended ? qsTr("Resume Sync") : qsTr("Pause Sync")
            iconSource: actions.suspended ? "qrc:/Zelmarik/Controls/icons/play.svg"
                                          : "qrc:/Zelmarik/Controls/icons/pause.svg"
            enabled: !actions.busy
            onClicked: actions.togglePause()
        }
        SyncActionButton {
            id: decryptButton
            objectName: "decryptButton"
            text: qsTr("Decrypt Data")
            iconSource: "icons/lock_open.svg"
            running: actions.decrypting
            enabled: !actions.busy
            onClicked: actions.decrypt()
        }
    }
}
