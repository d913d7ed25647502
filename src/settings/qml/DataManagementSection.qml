import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.DataTransfer
import Zelmarik.Settings

// "Data Management": how many days old progress logs and trashed tasks are kept (kept for the page's Save, 0
// keeps them for ever), and the full export and import of all data on the page's screen port.
SettingsCard {
    id: section
    objectName: "dataManagementSection"

    required property SettingsPageModel model
    readonly property alias transfer: transfer

    title: qsTr("Data Management")

    FullDataTransfer {
        id: transfer
        port: section.model.port
    }

    SettingsField {
        objectName: "logCleanupField"
        Layout.fillWidth: true
        label: qsTr("Auto-delete logs older than (days)")
        placeholder: "30"
        numeric: true
        initialText: section.model.initialLogCleanupText
        errorText: section.model.logCleanupError
        onEdited: text => section.model.setLogCleanupText(text)
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: -8
        visible: section.model.logCleanupError === ""
        text: qsTr("0 means never delete")
        font.pixelSize: 12
        color: Theme.mutedText
        wrapMode: Text.Wrap
    }

    SettingsField {
        objectName: "trashCleanupField"
        Layout.fillWidth: true
        label: qsTr("Auto-delete trashed tasks older than (days)")
        placeholder: "180"
        numeric: true
        initialText: section.model.initialTrashCleanupText
        errorText: section.model.trashCleanupError
        onEdited: text => section.model.setTrashCleanupText(text)
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: -8
        visible: section.model.trashCleanupError === ""
        text: qsTr("0 means never delete")
        font.pixelSize: 12
        color: Theme.mutedText
        wrapMode: Text.Wrap
    }

    RowLayout {
        id: buttons
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 16

        Button {
            objectName: "fullExportButton"
            // Both halves alike, whatever their texts.
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            font.capitalization: Font.MixedCase
            enabled: !transfer.exporting
            text: qsTr("Full Export")
            icon.source: transfer.exporting ? "" : "qrc:/Zelmarik/Settings/icons/upload.svg"
            onClicked: transfer.runFullExport()
            BusyIndicator {
                objectName: "fullExportBusy"
                visible: transfer.exporting
                running: visible
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 12
            }
        }
        Button {
            objectName: "fullImportButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            font.capitalization: Font.MixedCase
            text: qsTr("Full Import")
            icon.source: "qrc:/Zelmarik/Settings/icons/download.svg"
            onClicked: transfer.openFullImport()
        }
    }
}
