import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The master key's line of the sync account card: "Encryption Key" and, without a key, "Add Key"; with one,
// "Delete Key" and "Copy Key". The buttons only report the tap; the card runs the actions.
RowLayout {
    id: section
    objectName: "encryptionKeySection"

    property bool hasKey: false

    signal add()
    signal remove()
    signal copy()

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
        text: qsTr("Add Key")
        onClicked: section.add()
    }
    Button {
        objectName: "deleteKeyButton"
        visible: section.hasKey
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
