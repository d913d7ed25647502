import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.PlanEdit
import Zelmarik.Controls

// "Add Trigger": the five repeat kinds, each on one line with its two example sentences for today, cut with an
// ellipsis. Answers the chosen kind ("daily", "weekly", "monthly", "yearly", "whatIf"), undefined when dismissed.
Dialog {
    id: sheet

    signal done(var value)

    property bool finished: false

    function choose(kind) {
        finished = true
        done(kind)
        close()
    }

    readonly property var labels: [qsTr("Daily"), qsTr("Weekly"), qsTr("Monthly"), qsTr("Yearly"), qsTr("What If")]

    objectName: "triggerKindSheet"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 24 : 520, 560)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Add Trigger")
    padding: 8
    topPadding: 4

    onAboutToShow: finished = false
    onClosed: {
        if (!finished)
            done(undefined)
    }

    TriggerKindsModel {
        id: kinds
    }

    contentItem: ColumnLayout {
        spacing: 0
        Repeater {
            model: kinds.kinds
            delegate: ItemDelegate {
                required property string modelData
                required property int index
                objectName: "kindOption_" + modelData
                Layout.fillWidth: true
                text: kinds.optionText(sheet.labels[index], qsTr("e.g., "), index)
                contentItem: Label {
                    text: parent.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: sheet.choose(modelData)
            }
        }
    }
}
