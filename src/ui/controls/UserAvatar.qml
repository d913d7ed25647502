import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import Zelmarik.Controls

// A round avatar: the name's first letter in upper case, bold, or a person icon without a name.
Rectangle {
    id: avatar

    property string name: ""
    property color background: Theme.primary
    property color foreground: Theme.textOn(background)
    property real radiusSize: 20

    readonly property string letter: FormTiles.avatarLetter(name)

    width: radiusSize * 2
    height: radiusSize * 2
    radius: radiusSize
    color: background

    Label {
        objectName: "avatarLetter"
        anchors.centerIn: parent
        visible: avatar.letter !== ""
        text: avatar.letter
        color: avatar.foreground
        font.weight: Font.Bold
        font.pixelSize: avatar.radiusSize * 0.9
    }
    IconImage {
        objectName: "avatarIcon"
        anchors.centerIn: parent
        visible: avatar.letter === ""
        source: "icons/person.svg"
        sourceSize: Qt.size(avatar.radiusSize, avatar.radiusSize)
        color: avatar.foreground
    }
}
