import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.MyDay

// The list filter dialog: a card with the filter panel over the window. The panel works on its own copy of the
// filter, read when it opens; "Confirm" makes it the list filter, "Clear" puts back the default filter at once.
// A tap outside the card closes it and changes nothing.
Popup {
    id: dialog

    required property MyDayModel dayModel
    // The short form: only "Show Deleted".
    property bool deletedOnly: false

    signal done(var value)

    // The working filter.
    property bool workDeleted: false
    property bool workChildren: false
    property bool workHidden: false

    objectName: "filterDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 480)
    modal: true
    focus: true
    padding: 16
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    background: Rectangle {
        radius: 12
        color: Theme.surface
        border.width: 1
        border.color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
    }

    onAboutToShow: {
        keywordField.text = dayModel.keyword
        workDeleted = dayModel.showDeleted
        workChildren = dayModel.showChildren
        workHidden = dayModel.showHidden
    }
    onClosed: done(undefined)

    component SwitchRow: AbstractButton {
        id: switchRow
        property bool on: false
        implicitWidth: rowContent.implicitWidth
        implicitHeight: 40
        contentItem: RowLayout {
            id: rowContent
            spacing: 4
            CheckBox {
                checked: switchRow.on
                onClicked: switchRow.clicked()
            }
            Label {
                text: switchRow.text
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 8
        TextField {
            id: keywordField
            objectName: "keywordField"
            visible: !dialog.deletedOnly
            Layout.fillWidth: true
            placeholderText: qsTr("Keyword...")
            inputMethodHints: Qt.ImhNoPredictiveText
            rightPadding: clearKeyword.visible ? clearKeyword.width : 8
            ToolButton {
                id: clearKeyword
                objectName: "clearKeyword"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: keywordField.text !== ""
                icon.source: "icons/close.svg"
                icon.width: 16
                icon.height: 16
                onClicked: keywordField.text = ""
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            SwitchRow {
                objectName: "showDeletedSwitch"
                text: qsTr("Show Deleted")
                on: dialog.workDeleted
                onClicked: dialog.workDeleted = !dialog.workDeleted
            }
            SwitchRow {
                objectName: "showChildrenSwitch"
                visible: !dialog.deletedOnly
                text: qsTr("Show Children")
                on: dialog.workChildren
                onClicked: dialog.workChildren = !dialog.workChildren
            }
            SwitchRow {
                objectName: "showHiddenSwitch"
                visible: !dialog.deletedOnly
                text: qsTr("Show Hidden")
                on: dialog.workHidden
                onClicked: dialog.workHidden = !dialog.workHidden
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Button {
                objectName: "filterClear"
                flat: true
                text: qsTr("Clear")
                onClicked: {
                    if (dialog.deletedOnly) {
                        dialog.dayModel.applyFilter(dialog.dayModel.keyword, false, dialog.dayModel.showChildren,
                                                    dialog.dayModel.showHidden)
                    } else {
                        keywordField.text = ""
                        dialog.workDeleted = dialog.workChildren = dialog.workHidden = false
                        dialog.dayModel.resetFilter()
                    }
                    dialog.close()
                }
            }
            Button {
                objectName: "filterConfirm"
                highlighted: true
                text: qsTr("Confirm")
                onClicked: {
                    dialog.dayModel.applyFilter(dialog.deletedOnly ? dialog.dayModel.keyword : keywordField.text,
                                                dialog.workDeleted,
                                                dialog.deletedOnly ? dialog.dayModel.showChildren : dialog.workChildren,
                                                dialog.deletedOnly ? dialog.dayModel.showHidden : dialog.workHidden)
                    dialog.close()
                }
            }
        }
    }
}
