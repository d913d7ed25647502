import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// The category editor (the editor of PlanCategoryEditorPage): name, description and sequence; the pack the
// category came from (it cannot be changed); the pack's variables, the required ones first and the optional ones
// behind "Optional variables (n)", with a warning while a required value is empty; whether its plans take part in
// task generation; and, for a new category only, whether it syncs. Save inserts a new category or writes the
// stored one; delete moves it to the trash with its plans and clears the selected category.
EntityEditorFrame {
    id: frame

    // Set by the loader page.
    property var category
    property var pack
    property bool isNew: false

    readonly property alias catg: catgModel
    readonly property alias nameField: nameField
    readonly property alias descField: descField
    readonly property alias seqField: seqField

    objectName: "planCategoryEditor"
    title: isNew ? qsTr("Add Category") : qsTr("Edit Category")
    editor: catgModel
    port: framePort
    showDelete: !isNew
    deleteTitle: qsTr("Delete Category")
    //: %1 is the category's name
    deleteMessage: qsTr("Are you sure you want to delete \"%1\"?").arg(catgModel.name)
    background: Rectangle { color: Theme.background }

    PageScreenPort {
        id: framePort
    }

    PlanCategoryEditModel {
        id: catgModel
        port: framePort
        language: PageHost.language
    }

    function load() {
        if (category === undefined)
            return
        catgModel.category = category
        catgModel.pack = pack === undefined ? null : pack
        nameField.text = catgModel.initialName
        descField.text = catgModel.initialDesc
        seqField.text = catgModel.initialSeq
    }
    onCategoryChanged: load()
    onPackChanged: if (category !== undefined) catgModel.pack = pack === undefined ? null : pack

    component VariableRow: VariableValueField {
        required property var modelData
        objectName: "variable_" + modelData.varName
        Layout.fillWidth: true
        width: parent ? parent.width : 360
        type: modelData.type
        varName: modelData.varName
        name: modelData.name
        description: modelData.description
        required: modelData.required
        initialValue: modelData.value
        onEdited: value => catgModel.setVariable(varName, value)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: 16
            y: 20
            width: Math.min(flick.width - 32, 720)
            spacing: 16

            OutlinedTextField {
                id: nameField
                objectName: "catgNameField"
                Layout.fillWidth: true
                label: qsTr("Name")
                surfaceColor: Theme.background
                onTextChanged: catgModel.setName(text)
            }

            TextArea {
                id: descField
                objectName: "catgDescField"
                Layout.fillWidth: true
                Layout.minimumHeight: 3 * descMetrics.lineSpacing + 26
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                placeholderText: qsTr("Description (optional)")
                placeholderTextColor: Theme.mutedText
                leftPadding: 12
                rightPadding: 12
                topPadding: 14
                bottomPadding: 12
                Accessible.name: qsTr("Description (optional)")
                onTextChanged: catgModel.setDesc(text)
                FontMetrics {
                    id: descMetrics
                    font: descField.font
                }
                background: Rectangle {
                    color: "transparent"
                    radius: 4
                    border.width: descField.activeFocus ? 2 : 1
                    border.color: descField.activeFocus ? Theme.primary : Theme.mutedText
                }
            }

            OutlinedTextField {
                id: seqField
                objectName: "catgSeqField"
                Layout.fillWidth: true
                label: qsTr("Sequence")
                surfaceColor: Theme.background
                inputMethodHints: Qt.ImhDigitsOnly
                validator: IntValidator {}
                onTextChanged: catgModel.setSeqText(text)
            }

            // The pack it was made from.
            Label {
                visible: catgModel.packName !== ""
                text: qsTr("Plan Packs")
                font.pixelSize: 14
                font.weight: Font.Medium
                color: Theme.primary
            }
            RowLayout {
                objectName: "catgPackRow"
                visible: catgModel.packName !== ""
                Layout.fillWidth: true
                spacing: 16
                IconImage {
                    source: "qrc:/Zelmarik/Controls/icons/box.svg"
                    sourceSize: Qt.size(24, 24)
                    color: frame.Material.foreground
                    opacity: 0.7
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "catgPackName"
                        Layout.fillWidth: true
                        text: catgModel.packName
                        font.pixelSize: 16
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Cannot be changed once set")
                        font.pixelSize: 13
                        color: Theme.mutedText
                        wrapMode: Text.Wrap
                    }
                }
                IconImage {
                    source: "icons/lock.svg"
                    sourceSize: Qt.size(20, 20)
                    color: Theme.mutedText
                }
            }

            // The pack's variables, each keyed by its varName.
            Label {
                visible: catgModel.requiredVariables.length + catgModel.optionalVariables.length > 0
                text: qsTr("Variables")
                font.pixelSize: 14
                font.weight: Font.Medium
                color: Theme.primary
            }
            Repeater {
                model: catgModel.requiredVariables
                VariableRow {}
            }
            Label {
                objectName: "optionalVariablesTitle"
                visible: catgModel.optionalVariables.length > 0
                //: %1 is the number of optional variables
                text: qsTr("Optional variables (%1)").arg(catgModel.optionalVariables.length)
                font.pixelSize: 14
                color: Theme.mutedText
            }
            CollapsibleSection {
                objectName: "optionalVariables"
                visible: catgModel.optionalVariables.length > 0
                Layout.fillWidth: true
                Repeater {
                    model: catgModel.optionalVariables
                    VariableRow {}
                }
            }
            RowLayout {
                objectName: "requiredWarning"
                visible: catgModel.requiredEmpty
                Layout.fillWidth: true
                spacing: 12
                readonly property color errorColor: Theme.error
                IconImage {
                    source: "icons/warning.svg"
                    sourceSize: Qt.size(22, 22)
                    color: parent.errorColor
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Some required options are empty. This plan pack will not participate in task generation.")
                    wrapMode: Text.Wrap
                    color: parent.errorColor
                }
            }

            SwitchDelegate {
                id: closedRow
                objectName: "catgClosedSwitch"
                Layout.fillWidth: true
                leftPadding: 0
                text: catgModel.closed ? qsTr("Disabled") : qsTr("Enabled")
                icon.source: catgModel.closed ? "qrc:/Zelmarik/Controls/icons/play.svg"
                                              : "qrc:/Zelmarik/Controls/icons/pause.svg"
                checked: !catgModel.closed
                Material.background: "transparent"
                onToggled: {
                    const open = checked
                    checked = Qt.binding(() => !catgModel.closed)
                    catgModel.setClosed(!open)
                }
            }
            Label {
                objectName: "catgClosedSubtitle"
                visible: catgModel.closed
                Layout.fillWidth: true
                Layout.topMargin: -16
                leftPadding: 40
                text: qsTr("All plans in this category will not participate in task generation")
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Theme.mutedText
            }

            SyncSwitch {
                id: syncRow
                objectName: "catgSyncSwitch"
                Layout.fillWidth: true
                padding: 0
                value: catgModel.enableSync
                enabled: frame.isNew
                onFlipped: value => catgModel.setEnableSync(value)
            }
        }
    }
}
