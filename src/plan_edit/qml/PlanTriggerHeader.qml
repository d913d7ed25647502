import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.PlanEdit

// The caption of a plan's trigger list: "Triggers" with the button that adds a trigger ("Add Trigger") at the end of
// its line, and under it the "Match any" / "Match all" chips when the plan has two or more triggers (the chosen one
// filled; they wrap in a narrow window).
ColumnLayout {
    id: header

    // The page's fields model (PlanFieldsModel) and trigger list (PlanTriggersModel).
    property PlanFieldsModel fields
    property PlanTriggersModel triggers

    spacing: 0

    component MatchChip: Button {
        id: chip
        property string value
        objectName: "matchChip_" + value
        checkable: true
        checked: header.fields !== null && header.fields.match === value
        highlighted: checked
        flat: !checked
        font.pixelSize: 13
        font.capitalization: Font.MixedCase
        leftPadding: 12
        rightPadding: 12
        onClicked: {
            checked = Qt.binding(() => header.fields !== null && header.fields.match === chip.value)
            header.fields.setMatch(chip.value)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Label {
            objectName: "triggersCaption"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            text: qsTr("Triggers")
            font.pixelSize: 16
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        ToolButton {
            objectName: "addTriggerButton"
            icon.source: "qrc:/Zelmarik/Controls/icons/add.svg"
            enabled: header.triggers !== null && !header.triggers.busy
            Accessible.name: qsTr("Add Trigger")
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Add Trigger")
            onClicked: header.triggers.addTrigger()
        }
    }
    Flow {
        objectName: "matchChips"
        visible: header.fields !== null && header.fields.showMatch
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        spacing: 8
        MatchChip {
            value: "any"
            text: qsTr("Match any")
        }
        MatchChip {
            value: "all"
            text: qsTr("Match all")
        }
    }
}
