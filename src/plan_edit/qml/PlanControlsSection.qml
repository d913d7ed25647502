import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.PlanEdit
import Zelmarik.Controls

// "Plan Controls" of a plan draft: the switch that turns the plan on or off, the counters "Max Count" and "Sleep",
// and the four condition lists as chip lists. Every row edits the draft through PlanControlsModel.
//
//   PlanControlsSection { editor: planEditor; port: pagePort }
ColumnLayout {
    id: section

    property alias editor: controls.editor
    // The page's screen port (for the chip lists' dialogs and the clipboard).
    property QtObject port
    readonly property alias controls: controls

    objectName: "planControlsSection"
    spacing: 0

    PlanControlsModel {
        id: controls
    }

    Label {
        objectName: "planControlsTitle"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 16
        Layout.bottomMargin: 4
        text: qsTr("Plan Controls")
        font.pixelSize: 18
        font.weight: Font.DemiBold
    }

    ItemDelegate {
        id: offRow
        objectName: "planOffRow"
        Layout.fillWidth: true
        leftPadding: 16
        rightPadding: 8
        onClicked: controls.toggleOff()
        contentItem: RowLayout {
            spacing: 16
            IconImage {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                source: controls.off ? "qrc:/Zelmarik/Controls/icons/play.svg"
                                     : "qrc:/Zelmarik/PlanEdit/icons/pause_circle.svg"
                sourceSize: Qt.size(24, 24)
                color: section.Material.foreground
                opacity: 0.7
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "planOffTitle"
                    Layout.fillWidth: true
                    text: controls.off ? qsTr("Disabled") : qsTr("Enabled")
                    font.pixelSize: 16
                }
                Label {
                    objectName: "planOffSubtitle"
                    Layout.fillWidth: true
                    visible: controls.off
                    text: qsTr("Plan will not execute")
                    color: Theme.mutedText
                    wrapMode: Text.Wrap
                }
            }
            Switch {
                objectName: "planOffSwitch"
                checked: !controls.off
                // The draft decides: the switch shows not off whatever was clicked.
                onToggled: {
                    controls.toggleOff()
                    checked = Qt.binding(() => !controls.off)
                }
            }
        }
    }

    CounterRow {
        objectName: "maxCountRow"
        Layout.fillWidth: true
        iconSource: "qrc:/Zelmarik/PlanEdit/icons/looks_one.svg"
        title: qsTr("Max Count")
        value: controls.maxCount
        emptyText: qsTr("No limit")
        onChange: step => controls.stepMaxCount(step)
    }

    CounterRow {
        objectName: "sleepRow"
        Layout.fillWidth: true
        iconSource: "qrc:/Zelmarik/PlanEdit/icons/bedtime.svg"
        title: qsTr("Sleep")
        value: controls.sleep
        emptyText: qsTr("No sleep")
        onChange: step => controls.stepSleep(step)
    }

    Repeater {
        model: [
            { key: "delay_if", title: qsTr("Delay If"), icon: "qrc:/Zelmarik/Controls/icons/schedule.svg" },
            { key: "start_if", title: qsTr("Start If"), icon: "qrc:/Zelmarik/Controls/icons/play.svg" },
            { key: "stop_if", title: qsTr("Stop If"), icon: "qrc:/Zelmarik/Controls/icons/stop.svg" },
            { key: "del_if", title: qsTr("Delete If"), icon: "qrc:/Zelmarik/Controls/icons/delete.svg" },
        ]
        delegate: ChipListField {
            required property var modelData
            objectName: "conditions_" + modelData.key
            Layout.fillWidth: true
            title: modelData.title
            iconSource: modelData.icon
            port: section.port
            items: modelData.key === "delay_if" ? controls.delayIf
                 : modelData.key === "start_if" ? controls.startIf
                 : modelData.key === "stop_if" ? controls.stopIf : controls.delIf
            onAdd: text => controls.addCondition(modelData.key, text)
            onRemove: text => controls.removeCondition(modelData.key, text)
        }
    }
}
