import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// "Edit Plan" (the route "/plan/:planPk/edit"), or "Copy Plan" when a copy's state is given (the page a "Copy"
// pushes): the stored plan's description, triggers, plan controls, sub-plans and style inside the common editor
// frame, with the menu that copies the stored plan's JSON.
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
                { value: "export", text: qsTr("Export to clipboard") }]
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

                PlanControlsSection {
                    objectName: "planControlsSection"
                    Layout.fillWidth: true
                    editor: pageModel.editor
                    port: pagePort
                }

                SubPlanList {
                    objectName: "subPlanList"
                    visible: !pageModel.copyMode && model.count > 0
                    Layout.fillWidth: true
                    plan: pageModel.planValue
                    port: pagePort
                }

                StyleSection {
                    objectName: "styleSection"
                    Layout.fillWidth: true
                    editor: pageModel.editor
                }
            }
        }
    }
}
