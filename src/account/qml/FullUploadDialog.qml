import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
        IconInfoRow {
            objectName: "keyNotice"
            Layout.fillWidth: true
            // The icon under the check box's box, the text in its text's column.
            Layout.leftMargin: 8
            icon: Qt.resolvedUrl(dialog.hasKey ? "icons/lock.svg" : "icons/lock_open.svg")
            text: dialog.hasKey ? qsTr("Data will be encrypted during this upload")
                                : qsTr("No encryption key set. Data will NOT be encrypted during upload.")
        }
        // Without a key: make one and encrypt, or upload as it is (chosen when the dialog opens).
        RadioOptionGroup {
            objectName: "keyChoices"
            Layout.fillWidth: true
            visible: !dialog.hasKey
            value: dialog.keyChoice
            onChosen: value => dialog.keyChoice = value
            Column {
                width: parent.width
                RadioOptionRow {
                    objectName: "generateKeyChoice"
                    leftPadding: 4
                    label: qsTr("Generate key and encrypt upload")
                    value: "generate"
                }
                RadioOptionRow {
                    objectName: "noKeyChoice"
                    leftPadding: 4
                    label: qsTr("Upload without encryption")
                    value: "none"
                }
            }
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
