import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "Add Public Tag" or "Public Tag": the tag's name (with a search button over the candidate names when there are
// any) and its description. Answers undefined ("Cancel" or dismissed), "delete" ("Delete", only for an existing
// tag) or { name, description } as typed ("Confirm").
Dialog {
    id: dialog
    objectName: "publicTagDialog"

    property bool isNew: true
    property string initialName: ""
    property string initialDescription: ""
    property var candidates: []
    property bool finished: false

    signal done(var value)

    function finish(value) {
        finished = true
        done(value)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 440)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: isNew ? qsTr("Add Public Tag") : qsTr("Public Tag")
    onClosed: {
        if (!finished)
            done(undefined)
    }
    Component.onCompleted: {
        nameField.text = initialName
        descriptionField.text = initialDescription
        nameField.forceActiveFocus()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            TextField {
                id: nameField
                objectName: "tagNameField"
                Layout.fillWidth: true
                placeholderText: qsTr("Tag Name")
                placeholderTextColor: Theme.mutedText
                Accessible.name: qsTr("Tag Name")
            }
            ToolButton {
                objectName: "tagSearchButton"
                visible: dialog.candidates.length > 0
                icon.source: "qrc:/Zelmarik/Controls/icons/search.svg"
                Accessible.name: qsTr("Search")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Search")
                onClicked: Popups.open(dialog, "qrc:/Zelmarik/Controls/SelectDialog.qml", {
                    titleNoun: qsTr("Tag Name"),
                    items: dialog.candidates,
                    searchable: true
                }).then(chosen => {
                    if (chosen !== undefined && chosen !== null && dialog.visible)
                        nameField.text = chosen
                })
            }
        }
        TextArea {
            id: descriptionField
            objectName: "tagDescriptionField"
            Layout.fillWidth: true
            Layout.minimumHeight: 96
            wrapMode: TextEdit.Wrap
            placeholderText: qsTr("Description")
            placeholderTextColor: Theme.mutedText
            Accessible.name: qsTr("Description")
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "tagCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.finish(undefined)
        }
        Button {
            objectName: "tagDelete"
            visible: !dialog.isNew
            flat: true
            text: qsTr("Delete")
            onClicked: dialog.finish("delete")
        }
        Button {
            objectName: "tagConfirm"
            flat: true
            text: qsTr("Confirm")
            onClicked: dialog.finish({ name: nameField.text, description: descriptionField.text })
        }
    }
}
