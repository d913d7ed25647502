import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// "Add Category": the name of a new clipping category and its three choices ("Deduplicate", "Fetch title" and
// "Sync", all on at first). "Add" does nothing while the trimmed name is empty; otherwise it hands the trimmed name
// and the choices to `submit`, which answers "" once the category is stored (the sheet then closes) or the
// failure to show. "Add" is disabled while the submit runs.
BottomSheet {
    id: sheet

    // (name, dedup, fetchTitle, sync) → "" or a failure's text (or a Promise of one).
    property var submit: function (name, dedup, fetchTitle, sync) { return "" }
    property bool busy: false
    readonly property alias nameField: nameField

    objectName: "clippingCatgAddSheet"
    showHeader: false
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    sheetHeight: Math.min(parent ? parent.height : 400, column.implicitHeight + 24)

    onOpened: nameField.forceActiveFocus()

    function add() {
        const name = nameField.text.trim()
        if (busy || name === "")
            return
        busy = true
        message = ""
        Promise.resolve(submit(name, dedupBox.checked, fetchBox.checked, syncRow.value)).then(failure => {
            busy = false
            if (failure === "" || failure === undefined || failure === null) {
                if (sheet.opened)
                    sheet.finish(true)
            } else {
                failureLabel.text = String(failure)
            }
        }, error => {
            busy = false
            failureLabel.text = String(error)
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

        Flow {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 8
            CheckBox {
                id: dedupBox
                objectName: "catgDedupBox"
                checked: true
                text: qsTr("Deduplicate")
                icon.source: "icons/filter_off.svg"
                // The style draws no icon on a check box: the row carries it before the label.
                contentItem: Row {
                    leftPadding: parent.indicator.width + parent.spacing
                    spacing: 6
                    IconImage {
                        anchors.verticalCenter: parent.verticalCenter
                        source: parent.parent.icon.source
                        sourceSize: Qt.size(18, 18)
                        color: Theme.mutedText
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.parent.text
                    }
                }
            }
            CheckBox {
                id: fetchBox
                objectName: "catgFetchTitleBox"
                checked: true
                text: qsTr("Fetch title")
                icon.source: "icons/title.svg"
                // The style draws no icon on a check box: the row carries it before the label.
                contentItem: Row {
                    leftPadding: parent.indicator.width + parent.spacing
                    spacing: 6
                    IconImage {
                        anchors.verticalCenter: parent.verticalCenter
                        source: parent.parent.icon.source
                        sourceSize: Qt.size(18, 18)
                        color: Theme.mutedText
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.parent.text
                    }
                }
            }
        }

        SyncSwitch {
            id: syncRow
            objectName: "catgSyncSwitch"
            Layout.fillWidth: true
            value: true
            onFlipped: value => syncRow.value = value
        }

        Label {
            id: failureLabel
            objectName: "catgAddFailure"
            visible: text !== ""
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            wrapMode: Text.Wrap
            color: Theme.error
        }

        Item { Layout.preferredHeight: 8 }
    }
}
