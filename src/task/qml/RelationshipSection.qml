import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Task

// The collapsible "Relationship" section of the task, virtual task and plan editors, with the summary of the item's
// links under its title. Rows, in order: the plan the task came from (or the offer to make one), "View Related Tasks"
// (a plan; a long press makes a task for today), the progress account with its reason, the parent (only without
// sub-items; none for a virtual task) and the new sub-item (only without a parent). Link edits change the editor's
// edit state (RelationshipModel); its actions speak through the page's port.
//
//   RelationshipSection {
//       editor: editModel         // a TaskEditModel, or an EntityEditModel of a virtual task's or a plan's state
//       port: port                // the page's PageScreenPort
//       subItemCount: 0           // the item's sub-items, as the editor counts them
//   }
ColumnLayout {
    id: section

    property EntityEditModel editor: null
    property var port: null
    property int subItemCount: 0
    property bool expanded: true
    readonly property alias links: linkModel

    objectName: "relationshipSection"
    spacing: 0

    RelationshipModel {
        id: linkModel
        editor: section.editor
        port: section.port
        subItemCount: section.subItemCount
    }

    // The new item sheet for a sub-item; its "Add" stores the sub-item under this item.
    function openSubItemSheet() {
        const plan = linkModel.kind === "plan"
        Popups.open(section, "qrc:/Zelmarik/Task/NewItemSheet.qml", {
            title: plan ? qsTr("New Plan") : qsTr("New Task"),
            kind: plan ? "plan" : "task",
            date: linkModel.subItemDate,
            asChild: true,
        }).then(function (result) {
            if (result && typeof result === "object")
                linkModel.addSubItem(result.content)
        })
    }

    component LinkRow: ItemDelegate {
        id: linkRow
        property url iconSource
        property string subtitle: ""
        property url trailingIcon
        width: parent ? parent.width : implicitWidth
        enabled: !linkModel.busy
        contentItem: RowLayout {
            spacing: 16
            IconImage {
                source: linkRow.iconSource
                sourceSize: Qt.size(24, 24)
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                color: linkRow.Material.foreground
                opacity: 0.7
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: linkRow.text
                    font.pixelSize: 16
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "linkRowSubtitle"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: linkRow.subtitle
                    wrapMode: Text.Wrap
                    opacity: 0.7
                }
            }
            IconImage {
                visible: linkRow.trailingIcon.toString() !== ""
                source: linkRow.trailingIcon
                sourceSize: Qt.size(18, 18)
                color: linkRow.Material.foreground
                opacity: 0.6
            }
        }
    }

    ItemDelegate {
        objectName: "relationshipHeader"
        Layout.fillWidth: true
        onClicked: section.expanded = !section.expanded
        contentItem: RowLayout {
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Relationship")
                    font.pixelSize: 16
                    font.weight: Font.Medium
                }
                Label {
                    objectName: "relationshipSummary"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: linkModel.summary
                    elide: Text.ElideRight
                    opacity: 0.7
                    font.pixelSize: 13
                }
            }
            IconImage {
                source: "qrc:/Zelmarik/Controls/icons/chevron_down.svg"
                sourceSize: Qt.size(20, 20)
                rotation: section.expanded ? 180 : 0
                color: section.Material.foreground
            }
        }
    }

    // A positioner, not a layout: each row stands below the one before at its own height, whichever rows show and
    // whenever they come (a layout left rows on top of each other when one appeared later, as the account tile does
    // once the accounts are loaded).
    Column {
        objectName: "relationshipRows"
        Layout.fillWidth: true
        visible: section.expanded
        spacing: 0

        LinkRow {
            objectName: "planRow"
            visible: linkModel.showPlanRow
            iconSource: "qrc:/Zelmarik/Controls/icons/assignment.svg"
            text: qsTr("Plan")
            subtitle: linkModel.hasPlan ? "" : qsTr("No corresponding plan, you can create one based on this task")
            trailingIcon: linkModel.hasPlan ? "qrc:/Zelmarik/Controls/icons/arrow_forward.svg"
                                            : "qrc:/Zelmarik/Controls/icons/add.svg"
            onClicked: linkModel.openPlan()
        }
        LinkRow {
            objectName: "relatedTasksRow"
            visible: linkModel.showRelatedTasksRow
            iconSource: "qrc:/Zelmarik/Controls/icons/task.svg"
            text: qsTr("View Related Tasks")
            trailingIcon: "qrc:/Zelmarik/Controls/icons/arrow_forward.svg"
            onClicked: linkModel.viewRelatedTasks()
            onPressAndHold: linkModel.createTaskForToday()
        }
        // The progress account: nothing while there are no accounts and the item names none.
        SelectionTile {
            objectName: "progressAccountTile"
            visible: linkModel.accountNames.length > 0 || linkModel.accountIndex >= 0
            width: parent.width
            iconSource: "qrc:/Zelmarik/Controls/icons/folder.svg"
            label: qsTr("Progress Account")
            noneText: qsTr("None")
            readOnly: linkModel.accountReadOnly
            searchable: true
            options: linkModel.accountNames
            value: linkModel.accountIndex >= 0 ? linkModel.accountNames[linkModel.accountIndex] : null
            onChosen: item => linkModel.chooseAccount(item === null ? -1 : linkModel.accountNames.indexOf(item))
            ReasonButton {
                objectName: "reasonButton"
                visible: linkModel.showReason
                reason: linkModel.reason
                isPlan: linkModel.kind === "plan"
                editable: false
                onChanged: reason => linkModel.setReason(reason)
            }
        }
        Loader {
            objectName: "parentRow"
            width: parent.width
            active: linkModel.showParentRow
            // The tile's own wish, not its visibility: that follows this row's.
            visible: active && item !== null && item.choice.shown
            sourceComponent: linkModel.kind === "plan" ? parentPlan : parentTask
        }
        LinkRow {
            objectName: "subItemRow"
            visible: linkModel.showSubItemRow
            iconSource: "qrc:/Zelmarik/Controls/icons/add.svg"
            text: linkModel.kind === "plan" ? qsTr("Sub Plans") : qsTr("Sub Tasks")
            onClicked: section.openSubItemSheet()
        }
    }

    Component {
        id: parentTask
        ParentTaskTile {
            editor: section.editor
        }
    }
    Component {
        id: parentPlan
        ParentPlanTile {
            editor: section.editor
        }
    }
}
