import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Task

// "Edit Plan" (the route "/plan/:planPk/edit"), or "Copy Plan" when a copy's state is given (the page a "Copy"
// pushes): the plan's description, triggers with their match chips, start time, time taken, exceptions, tags,
// category, comment, relationship, sub-plans, plan controls, style with its reminder warning and the "More" rows
// inside the common editor frame, with the menu that switches the description source or copies the stored plan's
// JSON. A sub-plan has no start time and no category (it takes its parent's); a copy has no sub-plans and no "More".
EntityEditorFrame {
    id: page

    // The stored plan's id (URL text), from the route.
    property string planPk: ""
    // The copy's state of a copy page.
    property PlanEditModel editState: null

    readonly property alias pageModel: pageModel
    readonly property alias screenPort: pagePort

    objectName: "planEditPage"
    title: pageModel.copyMode ? qsTr("Copy Plan") : qsTr("Edit Plan")
    editor: pageModel.editor
    port: pagePort
    deleteTitle: qsTr("Delete Plan")
    deleteMessage: pageModel.descText
    showDelete: !pageModel.copyMode
    menuItems: [{ value: "changeDescSource", text: qsTr("Change Description Source") },
                { value: "export", text: qsTr("Export plan") }]
    onMenuSelected: value => {
        if (value === "changeDescSource")
            showDescriptionSourceDialog()
        else
            pageModel.menuSelected(value)
    }

    // "Change Description Source" on the draft: a Promise of true once confirmed (false for "Cancel", undefined when
    // dismissed).
    function showDescriptionSourceDialog() {
        if (!pageModel.editor)
            return Promise.resolve(undefined)
        return Popups.open(page, "qrc:/Zelmarik/PlanEdit/DescriptionSourceDialog.qml", { editor: pageModel.editor })
    }

    PageScreenPort {
        id: pagePort
    }

    PlanEditPageModel {
        id: pageModel
        planId: page.planPk
        editState: page.editState
        port: pagePort
    }

    // The fields between the page's blocks (match chips, time taken, chips, category, comment, reminder warning,
    // "More").
    PlanFieldsModel {
        id: planFields
        editor: pageModel.editor
    }

    Loader {
        objectName: "planEditBody"
        anchors.fill: parent
        active: pageModel.editor !== null
        sourceComponent: Flickable {
            id: flick
            contentWidth: width
            contentHeight: column.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                objectName: "planEditor"
                // A wide window keeps the fields in a readable column.
                width: Math.min(flick.width - 32, 760)
                x: (flick.width - width) / 2
                y: 16
                spacing: 16

                Label {
                    objectName: "unreadableNotice"
                    visible: pageModel.unreadable
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: Material.color(Material.Red)
                    text: qsTr("The stored definition of this plan could not be read; it cannot be edited here.")
                }

                DescriptionSection {
                    objectName: "descriptionSection"
                    Layout.fillWidth: true
                    editor: pageModel.editor
                    port: pagePort
                    availableHeight: page.height
                }

                PlanTriggerHeader {
                    objectName: "triggerHeader"
                    Layout.fillWidth: true
                    Layout.bottomMargin: -16
                    fields: planFields
                    triggers: pageModel.triggers
                }

                TriggerListSection {
                    objectName: "triggerListSection"
                    Layout.fillWidth: true
                    triggers: pageModel.triggers
                }

                // A sub-plan starts with its parent.
                StartTimeField {
                    objectName: "planStartTime"
                    visible: !pageModel.hasParent
                    Layout.fillWidth: true
                    at: pageModel.at
                    onEdited: text => pageModel.setAt(text)
                }

                DurationTile {
                    objectName: "timeTakenTile"
                    Layout.fillWidth: true
                    editable: true
                    seconds: planFields.timeTakenSeconds
                    onPicked: seconds => planFields.setTimeTakenSeconds(seconds)

                    ToolButton {
                        objectName: "timeTakenClearButton"
                        visible: planFields.canClearTimeTaken
                        icon.source: "qrc:/Zelmarik/Controls/icons/close.svg"
                        Accessible.name: qsTr("Clear")
                        onClicked: planFields.clearTimeTaken()
                    }
                }

                ChipListField {
                    objectName: "exceptField"
                    Layout.fillWidth: true
                    title: qsTr("Except")
                    iconSource: "icons/block.svg"
                    items: planFields.exceptList
                    port: pagePort
                    onAdd: text => planFields.addExcept(text)
                    onRemove: text => planFields.removeExcept(text)
                }

                ChipListField {
                    objectName: "tagsField"
                    Layout.fillWidth: true
                    title: qsTr("Tags")
                    iconSource: "icons/sell.svg"
                    items: planFields.tags
                    port: pagePort
                    onAdd: text => planFields.addTag(text)
                    onRemove: text => planFields.removeTag(text)
                }

                PlanCategoryField {
                    visible: !planFields.hasParent
                    Layout.fillWidth: true
                    fields: planFields
                }

                ColumnLayout {
                    objectName: "commentSection"
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        Layout.leftMargin: 16
                        text: qsTr("Comment")
                        font.pixelSize: 16
                        font.weight: Font.Medium
                    }
                    TextArea {
                        id: commentField
                        objectName: "commentField"
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        wrapMode: TextEdit.Wrap
                        selectByMouse: true
                        Accessible.name: qsTr("Comment")
                        // Filled from the draft when its editor comes; every change of the text goes into the
                        // draft as typed.
                        function fill() {
                            if (planFields.editor)
                                text = planFields.comment
                        }
                        Component.onCompleted: fill()
                        onTextChanged: planFields.setComment(text)
                        Connections {
                            target: planFields
                            function onEditorChanged() { commentField.fill() }
                        }
                    }
                }

                RelationshipSection {
                    id: relationship
                    objectName: "relationshipSection"
                    Layout.fillWidth: true
                    editor: pageModel.editor
                    port: pagePort
                    subItemCount: pageModel.copyMode ? 0 : subPlans.model.count
                }

                SubPlanList {
                    id: subPlans
                    objectName: "subPlanList"
                    visible: !pageModel.copyMode && model.count > 0
                    Layout.fillWidth: true
                    plan: pageModel.planValue
                    port: pagePort
                    language: PageHost.language
                    onAddRequested: relationship.openSubItemSheet()
                }

                PlanControlsSection {
                    objectName: "planControlsSection"
                    Layout.fillWidth: true
                    editor: pageModel.editor
                    port: pagePort
                }

                StyleSection {
                    objectName: "styleSection"
                    Layout.fillWidth: true
                    editor: pageModel.editor
                    // After the reminder switch (a plan without a parent): why it cannot remind.
                    extra: Component {
                        Item {
                            implicitHeight: warning.visible ? warning.implicitHeight + 8 : 0
                            ProblemsBox {
                                id: warning
                                objectName: "reminderWarning"
                                x: 16
                                width: parent.width - 32
                                title: planFields.reminderTitle
                                reasons: planFields.reminderReasons
                            }
                        }
                    }
                }

                PlanDetailsMore {
                    visible: !pageModel.copyMode
                    Layout.fillWidth: true
                    fields: planFields
                }
            }
        }
    }
}
