import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import Zelmarik.Controls
import Zelmarik.Settings

// A row of language chips, 8 apart, the chosen one marked. It starts with "Follow System" and "English"; a further
// chip shows every language (and hides them again). A tap on the chosen chip reports "" (follow the system), a tap
// on another its code; the owner stores it.
Flow {
    id: selector
    objectName: "languageChips"

    // The chosen code ("" follows the system).
    property string current: ""
    readonly property alias choices: choices

    signal changed(string code)

    spacing: 8

    LanguageChoices {
        id: choices
        current: selector.current
    }

    component Chip: AbstractButton {
        id: chip
        property bool selected: false
        // The icon upside down (the toggle while every language shows).
        property bool flipIcon: false
        implicitHeight: 32
        implicitWidth: Math.max(48, chipRow.implicitWidth + 24)
        hoverEnabled: true
        background: Rectangle {
            radius: 8
            color: chip.selected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.2)
                                 : chip.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.12) : "transparent"
            border.width: 1
            border.color: chip.selected ? Theme.accent : Qt.rgba(0.5, 0.5, 0.5, 0.5)
        }
        contentItem: Item {
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 4
                IconImage {
                    visible: chip.selected || chip.icon.source.toString() !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    source: chip.selected ? "qrc:/Zelmarik/Controls/icons/check.svg" : chip.icon.source
                    sourceSize: Qt.size(16, 16)
                    color: chip.Material.foreground
                    rotation: chip.flipIcon ? 180 : 0
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: chip.text !== ""
                    text: chip.text
                }
            }
        }
    }

    // Every chip exists; those the collapsed row leaves out are hidden.
    Repeater {
        model: choices.codes
        delegate: Chip {
            required property string modelData
            objectName: "languageChip_" + (modelData === "" ? "system" : modelData)
            visible: choices.shownCodes.indexOf(modelData) >= 0
            text: choices.names[modelData] || ""
            selected: modelData === choices.current
            onClicked: selector.changed(choices.answerFor(modelData))
        }
    }

    Chip {
        objectName: "languageChipsToggle"
        visible: choices.canExpand
        icon.source: "qrc:/Zelmarik/Controls/icons/chevron_down.svg"
        flipIcon: choices.expanded
        Accessible.name: choices.expanded ? qsTr("Show fewer languages") : qsTr("Show all languages")
        onClicked: choices.toggleExpanded()
    }
}
