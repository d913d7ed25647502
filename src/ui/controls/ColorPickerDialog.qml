import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import Zelmarik.Controls

// "Select color": one circle per colour of the palette, in order, and last a clear circle. Answers the chosen
// colour's ARGB number, StylePalette.noColorChoice for the clear circle, or undefined when dismissed. The circle
// of `current` (an ARGB number; -1 for none) has the thick ring.
Dialog {
    id: dialog

    property double current: -1

    signal done(var value)

    property var answer: undefined

    function choose(value) {
        answer = value
        close()
    }

    objectName: "colorPickerDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 360, 360)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Select color")

    onAboutToShow: answer = undefined
    onClosed: done(answer)

    contentItem: Flow {
        spacing: 8

        Repeater {
            model: StylePalette.colors
            delegate: AbstractButton {
                id: circle
                required property string modelData
                required property int index
                readonly property double value: StylePalette.values[index]
                readonly property bool chosen: value === dialog.current
                objectName: "colorChoice" + index
                width: 40
                height: 40
                Accessible.name: modelData
                onClicked: dialog.choose(value)
                background: Rectangle {
                    radius: width / 2
                    color: circle.modelData
                    // The thick ring marks the colour already set; it takes the text colour, so that it shows on
                    // the dark theme too.
                    border.width: circle.chosen ? 3 : 1
                    border.color: circle.chosen ? dialog.Material.foreground : Qt.rgba(0.5, 0.5, 0.5, 1)
                }
            }
        }

        AbstractButton {
            objectName: "noColorChoice"
            width: 40
            height: 40
            Accessible.name: qsTr("No color")
            onClicked: dialog.choose(StylePalette.noColorChoice)
            background: Rectangle {
                radius: width / 2
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(0.5, 0.5, 0.5, 1)
            }
            contentItem: Item {
                IconImage {
                    anchors.centerIn: parent
                    source: "icons/close.svg"
                    sourceSize: Qt.size(20, 20)
                    color: dialog.Material.foreground
                }
            }
        }
    }
}
