import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The add-progress sheet: a name, the mode (Time, chosen at first, or Count) and the sync switch (on at first).
// "Add" with a name that is not blank hands (name, mode, sync) to `submit`, which answers whether the sheet may
// close; "Add" waits while a submit runs, so a double tap adds one account. A blank name does nothing. "Cancel"
// closes it.
BottomSheet {
    id: sheet

    // function (name, mode, enableSync) -> bool: true once the sheet may close.
    property var submit: null
    property string mode: "time"
    property bool enableSync: true
    property bool submitting: false
    readonly property alias nameField: nameField

    objectName: "addProgressSheet"
    showHeader: false
    sheetHeight: Math.min(parent ? parent.height : 280, 270)

    onOpened: nameField.forceActiveFocus()

    function add() {
        if (submitting || nameField.text.trim() === "" || !submit)
            return
        submitting = true
        const closeSheet = submit(nameField.text, mode, enableSync)
        submitting = false
        if (closeSheet)
            finish(true)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AddSheetHeader {
            Layout.fillWidth: true
            title: qsTr("Add")
            addEnabled: !sheet.submitting
            onCancel: sheet.close()
            onAdd: sheet.add()
        }

        TextField {
            id: nameField
            objectName: "progressNameField"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            placeholderText: qsTr("Name")
            placeholderTextColor: Theme.mutedText
            leftPadding: 12
            rightPadding: 12
            topPadding: 12
            bottomPadding: 12
            onAccepted: sheet.add()
            // Outlined, as the other form fields of the sheets.
            background: Rectangle {
                implicitHeight: 48
                color: "transparent"
                radius: 4
                border.width: nameField.activeFocus ? 2 : 1
                border.color: nameField.activeFocus ? nameField.Material.accentColor : Theme.mutedText
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            spacing: 8
            Repeater {
                model: [
                    { value: "time", label: qsTr("Time"), icon: "qrc:/Zelmarik/Controls/icons/timer.svg" },
                    { value: "count", label: qsTr("Count"), icon: "icons/repeat.svg" }
                ]
                delegate: Button {
                    id: option
                    required property var modelData
                    required property int index
                    readonly property bool chosen: sheet.mode === modelData.value
                    objectName: "mode_" + modelData.value
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    flat: true
                    topInset: 0
                    bottomInset: 0
                    text: modelData.label
                    icon.source: modelData.icon
                    icon.color: chosen ? Theme.primary : Material.foreground
                    Material.foreground: chosen ? Theme.primary : sheet.Material.foreground
                    Accessible.checkable: true
                    Accessible.checked: chosen
                    onClicked: sheet.mode = modelData.value
                    // Two halves of one outlined choice; the chosen one tinted with the primary colour.
                    background: Rectangle {
                        radius: 8
                        color: option.chosen ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
                                             : "transparent"
                        border.width: 1
                        border.color: option.chosen ? Theme.primary : Theme.mutedText
                    }
                }
            }
        }

        SyncSwitch {
            objectName: "progressSyncSwitch"
            Layout.fillWidth: true
            value: sheet.enableSync
            onFlipped: value => sheet.enableSync = value
        }

        Item { Layout.fillHeight: true }
    }
}
