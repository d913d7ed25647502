import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The "Add" dialog of a chip list: one "Tag" field, focused at once, with a "Search" button that puts a tag the
// plans use in place of what was typed (the dialog stays open), and "Cancel" | "Confirm". Answers the field's text
// on "Confirm" (the list trims it), undefined on "Cancel" or when dismissed.
Dialog {
    id: dialog

    signal done(var value)
    property var answer: undefined
    readonly property alias field: input

    objectName: "chipAddDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 440)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Add")

    onAboutToShow: {
        answer = undefined
        input.text = ""
    }
    onOpened: input.forceActiveFocus()
    onClosed: done(answer)

    function confirm() {
        answer = input.text
        close()
    }

    contentItem: RowLayout {
        spacing: 4
        TextField {
            id: input
            objectName: "chipAddField"
            Layout.fillWidth: true
            placeholderText: "Tag"
            placeholderTextColor: Theme.mutedText
            inputMethodHints: Qt.ImhNoPredictiveText
            onAccepted: dialog.confirm()
        }
        ToolButton {
            objectName: "chipAddSearch"
            icon.source: "qrc:/Zelmarik/Controls/icons/search.svg"
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Search")
            Accessible.name: qsTr("Search")
            onClicked: {
                Popups.showTagPickerDialog(dialog.contentItem).then(picked => {
                    if (picked !== undefined && picked !== null && dialog.visible) {
                        input.text = String(picked)
                        input.deselect()
                        input.forceActiveFocus()
                    }
                })
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "chipAddCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "chipAddConfirm"
            flat: true
            text: qsTr("Confirm")
            onClicked: dialog.confirm()
        }
    }
}
