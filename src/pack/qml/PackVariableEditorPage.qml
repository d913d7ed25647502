import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Pack

// "Variable": the editor of one variable of the pack editor's draft, over the whole window. Its Save puts the
// edited variable back into the pack's draft and its Delete removes it; nothing is stored until the pack is saved.
Popup {
    id: page
    objectName: "packVariableEditorPage"

    // The pack editor's model (a PlanPackEditModel) and the variable's index in its draft.
    property var packEditor: null
    property int index: -1
    readonly property alias editor: variableModel
    readonly property alias port: port
    property var answer: undefined

    signal done(var value)

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    padding: 0
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    closePolicy: Popup.NoAutoClose
    onClosed: {
        port.close()
        done(answer)
    }

    PageScreenPort {
        id: port
        onCloseRequested: value => {
            page.answer = value
            page.close()
        }
    }

    PackVariableEditModel {
        id: variableModel
        packEditor: page.packEditor
        index: page.index
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc"]
        enabled: page.opened
        onActivated: frame.handleBack()
    }

    background: Rectangle { color: Theme.background }

    contentItem: EntityEditorFrame {
        id: frame
        objectName: "packVariableFrame"
        title: qsTr("Variable")
        editor: variableModel
        port: port
        deleteTitle: qsTr("Delete Variable")
        deleteMessage: variableModel.varName
        background: null

        Component.onCompleted: {
            varNameField.text = variableModel.initialVarName
            nameField.text = variableModel.initialName
            descriptionField.text = variableModel.initialDescription
            defaultField.text = variableModel.initialDefault
        }

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: body.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: body
                x: 16
                y: 16
                width: flick.width - 32
                spacing: 8

                Label {
                    text: qsTr("Variable Name")
                    color: Theme.mutedText
                }
                TextField {
                    id: varNameField
                    objectName: "varNameField"
                    Layout.fillWidth: true
                    placeholderText: "study_duration"
                    placeholderTextColor: Theme.mutedText
                    Accessible.name: qsTr("Variable Name")
                    onTextChanged: variableModel.setVarName(text)
                }
                Label {
                    text: qsTr("Name")
                    color: Theme.mutedText
                }
                TextField {
                    id: nameField
                    objectName: "varLabelField"
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Name")
                    onTextChanged: variableModel.setName(text)
                }
                Label {
                    text: qsTr("Description")
                    color: Theme.mutedText
                }
                TextField {
                    id: descriptionField
                    objectName: "varDescriptionField"
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Description")
                    onTextChanged: variableModel.setDescription(text)
                }
                PackVariableTypeField {
                    Layout.fillWidth: true
                    type: variableModel.type
                    onTypeChosen: chosen => variableModel.type = chosen
                }
                Label {
                    text: qsTr("Default")
                    color: Theme.mutedText
                }
                TextField {
                    id: defaultField
                    objectName: "varDefaultField"
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Default")
                    onTextChanged: variableModel.setDefaultText(text)
                }
                SwitchDelegate {
                    objectName: "varRequiredSwitch"
                    Layout.fillWidth: true
                    Layout.leftMargin: -16
                    Layout.rightMargin: -16
                    text: qsTr("Required")
                    checked: variableModel.required
                    onToggled: variableModel.required = checked
                }
            }
        }
    }
}
