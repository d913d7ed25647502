import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// "Add Category" of the plans page: the new category's name, the plan pack to make it from (a "Plan Packs" field
// only when a stored pack qualifies: saved, out of the trash, its plans without fixed dates; "None" at first) and
// its sync choice (on). "Add" does nothing while the trimmed name is empty; otherwise it hands the trimmed name, the
// chosen pack's id ("" for none) and the sync choice to `submit`, which answers true once the category is stored
// (the sheet then closes) and false when refused (the sheet stays open; the page has shown why). "Add" is disabled
// while the submit runs.
BottomSheet {
    id: sheet

    // (name, packId, enableSync) → true or false (or a Promise of one); by default the plans page's creation.
    property var submit: function (name, packId, enableSync) { return choices.createCategory(name, packId, enableSync) }
    // Where a refused creation is shown: the page's screen port.
    property alias port: choices.port
    property bool busy: false
    readonly property alias nameField: nameField
    readonly property alias packField: packField
    readonly property alias syncRow: syncRow
    readonly property alias choices: choices

    objectName: "planCatgAddSheet"
    showHeader: false
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    // As high as its content; the keyboard's room is the window's own on the desktop.
    sheetHeight: Math.min(parent ? parent.height : 400, column.implicitHeight + 24)

    // The packs can arrive while the sheet comes up: it grows upwards and keeps standing on the window's edge.
    function standOnTheEdge() {
        if (parent)
            y = parent.height - height
    }
    onOpened: {
        standOnTheEdge()
        nameField.forceActiveFocus()
    }
    onHeightChanged: if (opened) standOnTheEdge()

    PackChoicesModel {
        id: choices
        language: PageHost.language
    }

    function add() {
        const name = nameField.text.trim()
        if (busy || name === "")
            return
        busy = true
        const packId = choices.packCount > 0 ? choices.packIdAt(packField.currentIndex) : ""
        Promise.resolve(submit(name, packId, syncRow.value)).then(stored => {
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
            title: qsTr("Add Category")
            addEnabled: !sheet.busy
            onCancel: sheet.close()
            onAdd: sheet.add()
        }

        TextField {
            id: nameField
            objectName: "catgNameField"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            placeholderText: qsTr("Name")
            placeholderTextColor: Theme.mutedText
            Accessible.name: qsTr("Name")
            onAccepted: sheet.add()
        }

        RowLayout {
            objectName: "catgPackRow"
            visible: choices.packCount > 0
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 12
            Label {
                text: qsTr("Plan Packs")
                color: Theme.mutedText
            }
            ComboBox {
                id: packField
                objectName: "catgPackField"
                Layout.fillWidth: true
                model: choices
                textRole: "name"
                valueRole: "packId"
                Accessible.name: qsTr("Plan Packs")
            }
        }

        SyncSwitch {
            id: syncRow
            objectName: "catgSyncSwitch"
            Layout.fillWidth: true
            value: true
            onFlipped: value => syncRow.value = value
        }

        Item { Layout.preferredHeight: 8 }
    }
}
