import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Pack

// The form mode of the pack plan item editor: the template rendered with default and sample values, edited through
// the plan editor's blocks (the description, the triggers with their "+", the start time, the time taken, "Except",
// "Tags" and the plan controls). Unlike the plan edit screen there is no "Match any"/"Match all" choice, and no
// category, comment, relationship, sub-plan, reminder or "More" section. A notice names the keys whose template
// markup an edit here replaces.
ColumnLayout {
    id: body
    objectName: "packPlanFormBody"

    // The item editor's model (a PackPlanItemEditModel).
    property PackPlanItemEditModel model: null
    property QtObject port: null
    property real availableHeight: 600

    spacing: 16

    Label {
        objectName: "markerNotice"
        visible: body.model && body.model.markerKeys.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        wrapMode: Text.Wrap
        color: Material.color(Material.Orange, Theme.dark ? Material.Shade300 : Material.Shade900)
        text: body.model ? qsTr("Template markup in: %1. Editing these fields here replaces their markup.")
                           .arg(body.model.markerKeys.join(", ")) : ""
    }

    DescriptionSection {
        objectName: "descriptionSection"
        Layout.fillWidth: true
        editor: body.model
        port: body.port
        availableHeight: body.availableHeight
    }

    RowLayout {
        objectName: "triggerHeader"
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            text: qsTr("Triggers")
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
        ToolButton {
            objectName: "addTriggerButton"
            icon.source: "qrc:/Zelmarik/Controls/icons/add.svg"
            enabled: body.model && !body.model.triggers.busy
            Accessible.name: qsTr("Add Trigger")
            onClicked: body.model.triggers.addTrigger()
        }
    }

    TriggerListSection {
        objectName: "triggerListSection"
        Layout.fillWidth: true
        triggers: body.model ? body.model.triggers : null
    }

    StartTimeField {
        objectName: "startTimeRow"
        Layout.fillWidth: true
        at: body.model && body.model.at !== "" ? body.model.at : null
        onEdited: text => body.model.setAt(text === null || text === undefined ? "" : text)
    }

    DurationTile {
        objectName: "timeTakenTile"
        Layout.fillWidth: true
        editable: true
        seconds: body.model ? body.model.timeTakenSeconds : 0
        onPicked: value => body.model.setTimeTakenSeconds(value)
    }

    ChipListField {
        objectName: "exceptField"
        Layout.fillWidth: true
        title: qsTr("Except")
        iconSource: "qrc:/Zelmarik/Pack/icons/block.svg"
        items: body.model ? body.model.exceptList : []
        port: body.port
        onAdd: text => body.model.addExcept(text)
        onRemove: text => body.model.removeExcept(text)
    }

    ChipListField {
        objectName: "tagsField"
        Layout.fillWidth: true
        title: qsTr("Tags")
        iconSource: "qrc:/Zelmarik/Pack/icons/tag.svg"
        items: body.model ? body.model.tags : []
        port: body.port
        onAdd: text => body.model.addTag(text)
        onRemove: text => body.model.removeTag(text)
    }

    PlanControlsSection {
        objectName: "planControlsSection"
        Layout.fillWidth: true
        editor: body.model
        port: body.port
    }
}
