import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The master key's line of the sync account card: "Encryption Key" and, without a key, "Add Key"; with one,
// "Delete Key" and "Copy Key". A key that is stored but cannot be read gets a notice under the line (sync uploads
// nothing meanwhile), "Enter Key" to type it again and "Delete Key" to give it up. The buttons only report the tap;
// the card runs the actions.
ColumnLayout {
    id: section
    objectName: "encryptionKeySection"

    property bool hasKey: false
    property bool keyUnreadable: false

    signal add()
    signal remove()
    signal copy()

    spacing: 2

    RowLayout {
        Layout.fillWidth: true
        spacing: 4

        Label {
            objectName: "encryptionKeyTitle"
            Layout.fillWidth: true
            Layout.minimumWidth: Math.min(implicitWidth, 96)
            text: qsTr("Encryption Key")
            font.pixelSize: 13
            color: Theme.mutedText
            elide: Text.ElideRight
        }
        Button {
            objectName: "addKeyButton"
            visible: !section.hasKey
            flat: true
            font.capitalization: Font.MixedCase
            leftPadding: 8
            rightPadding: 8
            text: section.keyUnreadable ? qsTr("Enter Key") : qsTr("Add Key")
            onClicked: section.add()
        }
        Button {
            objectName: "deleteKeyButton"
            visible: section.hasKey || section.keyUnreadable
            flat: true
            font.capitalization: Font.MixedCase
            leftPadding: 8
            rightPadding: 8
            text: qsTr("Delete Key")
            onClicked: section.remove()
        }
        Button {
            objectName: "copyKeyButton"
            visible: section.hasKey
            flat: true
            font.capitalization: Font.MixedCase
            leftPadding: 8
            rightPadding: 8
            text: qsTr("Copy Key")
            onClicked: section.copy()
        }
    }
    Label {
        objectName: "keyUnreadableNotice"
        Layout.fillWidth: true
        visible: section.keyUnreadable && !section.hasKey
        text: qsTr("The stored encryption key could not be read. Sync uploads nothing until you enter the key again.")
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: Theme.error
    }
}
