import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// A row with a plus icon and a label that adds an item to a list.
ItemDelegate {
    property string label: ""
    signal tapped()

    text: label
    icon.source: "qrc:/Zelmarik/Controls/icons/add.svg"
    icon.width: 20
    icon.height: 20
    icon.color: Theme.primary
    Material.foreground: Theme.primary
    onClicked: tapped()
}
