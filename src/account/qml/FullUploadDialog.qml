import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// "Full Upload": whether to turn sync on for every item first and, without a key, whether to make one and encrypt
// the upload. Answers { enableSyncForAll, generateKey } for "Confirm", undefined for "Cancel" or when dismissed.
Dialog {
    id: dialog

    property bool hasKey: false
    property bool enableSyncForAll: false
    // "generate" or "none".
    property string keyChoice: "none"

    signal done(var value)

    property var answer: undefined

    objectName: "fullUploadDialog"
    title: qsTr("Full Upload")
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 440)
    modal: true
    Overlay.modal: Scrim {}
    focus: true

    onClosed: done(answer)

    contentItem: ColumnLayout {
        spacing: 8
        CheckBox {
            objectName: "enableSyncForAll"
            Layout.fillWidth: true
            text: qsTr("Enable sync for all items")
            contentItem: Label {
                text: parent.text
                wrapMode: Text.Wrap
                leftPadding: parent.indicator.width + parent.spacing
                verticalAlignment: Text.AlignVCenter
            }
            checked: dialog.enableSyncForAll
            onToggled: dialog.enableSyncForAll = checked
        }
        RowLayout {
            objectName: "keyNotice"
            Layout.fillWidth: true
            spacing: 12
            IconImage {
                source: dialog.hasKey ? "icons/lock.svg" : "icons/lock_open.svg"
                sourceSize: Qt.size(20, 20)
                color: Theme.mutedText
            }
            Label {
                objectName: "keyNoticeText"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: Theme.mutedText
                text: dialog.hasKey ? qsTr("Data will be encrypted during this upload")
                                    : qsTr("No encryption key set. Data will NOT be encrypted during upload.")
            }
        }
        RadioButton {
            objectName: "generateKeyChoice"
            Layout.fillWidth: true
            visible: !dialog.hasKey
            text: qsTr("Generate key and encrypt upload")
            contentItem: Label {
                text: parent.text
                wrapMode: Text.Wrap
                leftPadding: parent.indicator.width + parent.spacing
                verticalAlignment: Text.AlignVCenter
            }
            checked: dialog.keyChoice === "generate"
            onClicked: dialog.keyChoice = "generate"
        }
        RadioButton {
            objectName: "noKeyChoice"
            Layout.fillWidth: true
            visible: !dialog.hasKey
            text: qsTr("Upload without encryption")
            contentItem: Label {
                text: parent.text
                wrapMode: Text.Wrap
                leftPadding: parent.indicator.width + parent.spacing
                verticalAlignment: Text.AlignVCenter
            }
            checked: dialog.keyChoice === "none"
            onClicked: dialog.keyChoice = "none"
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "fullUploadCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "fullUploadConfirm"
            flat: true
            text: qsTr("Confirm")
            onClicked: {
                dialog.answer = { enableSyncForAll: dialog.enableSyncForAll,
                                  generateKey: !dialog.hasKey && dialog.keyChoice === "generate" }
                dialog.close()
            }
        }
    }
}
