import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.PlanEdit
import Zelmarik.Controls

// The caption of a plan's trigger list: "Triggers" with the button that adds a trigger ("Add Trigger") at the end of
// its line, and under it the "Match any" / "Match all" chips when the plan has two or more triggers (the chosen one
// filled; they wrap in a narrow window).
ColumnLayout {
    id: header

    // The page's fields model (PlanFieldsModel) and trigger list (PlanTriggersModel).
    property PlanFieldsModel fields
    property PlanTriggersModel triggers

    spacing: 0

    // A choice chip: outlined, tinted with the accent colour while chosen; its text keeps the theme's foreground so
    // that it reads in both themes.
    component MatchChip: AbstractButton {
        id: chip
        property string value
        objectName: "matchChip_" + value
        checkable: true
        checked: header.fields !== null && header.fields.match === value
        font.pixelSize: 13
        leftPadding: 12
        rightPadding: 12
        topPadding: 6
        bottomPadding: 6
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
        Accessible.role: Accessible.RadioButton
        contentItem: Label {
            text: chip.text
            font: chip.font
            color: chip.Material.foreground
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 8
            color: chip.checked ? Qt.rgba(chip.Material.accentColor.r, chip.Material.accentColor.g,
                                          chip.Material.accentColor.b, 0.22)
                                : chip.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.12) : "transparent"
            border.width: 1
            border.color: chip.checked ? chip.Material.accentColor : Theme.mutedText
        }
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
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 4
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
