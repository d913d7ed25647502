import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "New Plan Pack": the name of a new pack (empty at first) and whether it takes part in sync (on at first). "Add"
// does nothing while the trimmed name is empty; otherwise it hands the trimmed name and the sync choice to `submit`,
// which answers true once the pack is stored (the sheet then closes) and false when it failed (the sheet stays
// open; the page has shown why). "Add" is disabled while the submit runs.
BottomSheet {
    id: sheet

    // (name, enableSync) → true or false (or a Promise of one).
    property var submit: function (name, enableSync) { return true }
    property bool busy: false
    readonly property alias nameField: nameField
    readonly property alias syncRow: syncRow

    objectName: "newPlanPackDialog"
    showHeader: false
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    // As high as its content; the keyboard's room is the window's own on the desktop.
    sheetHeight: Math.min(parent ? parent.height : 400, column.implicitHeight + 24)

    onOpened: nameField.forceActiveFocus()

    function add() {
        const name = nameField.text.trim()
        if (busy || name === "")
            return
        busy = true
        Promise.resolve(submit(name, syncRow.value)).then(stored => {
            busy = false
            if (stored && sheet.opened)
                sheet.finish(true)
        }, () => {
            busy = false
        })
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 8

        AddSheetHeader {
            Layout.fillWidth: true
            title: qsTr("New Plan Pack")
            addEnabled: !sheet.busy
            onCancel: sheet.close()
            onAdd: sheet.add()
        }

        TextField {
            id: nameField
            objectName: "packNameField"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            placeholderText: qsTr("Name")
            placeholderTextColor: Theme.mutedText
            Accessible.name: qsTr("Name")
            onAccepted: sheet.add()
        }

        SyncSwitch {
            id: syncRow
            objectName: "packSyncSwitch"
            Layout.fillWidth: true
            value: true
            onFlipped: value => syncRow.value = value
        }

        Item { Layout.preferredHeight: 8 }
    }
}
