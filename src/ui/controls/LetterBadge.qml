import QtQuick
import QtQuick.Controls

// A 24 by 24 box with one letter centred ("P", "V").
Item {
    property string letter: ""
    width: 24
    height: 24
    Label {
        anchors.centerIn: parent
        text: parent.letter
        font.pixelSize: 18
        font.weight: Font.DemiBold
    }
}
