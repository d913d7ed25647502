import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.MyDay

// The new item sheet: one text field and the option rows of the draft. It stores nothing: "Add" answers
// { content } (the trimmed text) and leaves the draft to the opener, "Cancel" resets the draft and answers
// "cancel", and a sheet swiped away answers nothing and keeps the draft, text included.
Popup {
    id: sheet

    property string title: ""
    // "task" or "plan".
    property string kind: "task"
    // The day the new task belongs to ("YYYY-MM-DD"), empty for none.
    property string date: ""
    property bool asChild: false

    readonly property alias draft: draftModel
    readonly property alias textField: contentField

    signal done(var value)
    property var answer: undefined

    objectName: "newItemSheet"
    parent: Overlay.overlay
    x: 0
    width: parent ? parent.width : 400
    height: parent ? Math.round(parent.height * 0.8) : 480
    y: parent ? parent.height - height : 0
    modal: true
    padding: 0
    background: Rectangle {
        color: Shell.surfaceColor
        radius: 16
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 16
            color: parent.color
        }
    }

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: 180; easing.type: Easing.OutCubic }
    }

    onAboutToShow: {
        answer = undefined
        contentField.text = draftModel.content
        contentField.forceActiveFocus()
    }
    onClosed: done(answer)

    NewItemDraft {
        id: draftModel
        kind: sheet.kind
        sheetDate: sheet.date
        asChild: sheet.asChild
    }

    function add() {
        answer = { "content": contentField.text.trim() }
        close()
    }

    function cancel() {
        draftModel.reset()
        answer = "cancel"
        close()
    }

    component OptionRow: ItemDelegate {
        id: option
        property string value: ""
        property string iconText: ""
        Layout.fillWidth: true
        contentItem: RowLayout {
            spacing: 12
            Label {
                text: option.iconText
                font.pixelSize: 16
                Layout.preferredWidth: 24
                horizontalAlignment: Text.AlignHCenter
            }
            Label {
                Layout.fillWidth: true
                text: option.text
            }
            Label {
                text: option.value
                opacity: 0.7
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        // The header: "Cancel" | title | "Add".
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            Button {
                objectName: "sheetCancel"
                flat: true
                text: qsTr("Cancel")
                onClicked: sheet.cancel()
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: sheet.title
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
            Button {
                objectName: "sheetAdd"
                flat: true
                text: qsTr("Add")
                font.bold: true
                onClicked: sheet.add()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
        }

        TextArea {
            id: contentField
            objectName: "newItemContent"
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.minimumHeight: (draftModel.compact ? 5 : 1) * (font.pixelSize * 1.5) + topPadding + bottomPadding
            Layout.maximumHeight: 10 * (font.pixelSize * 1.5) + topPadding + bottomPadding
            placeholderText: qsTr("What needs to be done?")
            wrapMode: TextEdit.Wrap
            background: null
            onTextChanged: draftModel.setContent(text)
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            ColumnLayout {
                width: sheet.width
                spacing: 0

                SwitchDelegate {
                    objectName: "reminderSwitch"
                    visible: sheet.kind === "task" && draftModel.full
                    Layout.fillWidth: true
                    text: qsTr("Reminder")
                    checked: draftModel.reminder
                    onToggled: draftModel.reminder = checked
                }
                RowLayout {
                    visible: sheet.kind === "task" && draftModel.full
                    Layout.fillWidth: true
                    spacing: 0
                    OptionRow {
                        objectName: "startTimeRow"
                        iconText: "\u23F0"
                        text: qsTr("Start Time")
                        value: draftModel.startTime
                        onClicked: Popups.open(sheet.contentItem, "TimePickerDialog.qml", {
                            hour: draftModel.startTime !== "" ? parseInt(draftModel.startTime.substring(0, 2)) : 9,
                            minute: draftModel.startTime !== "" ? parseInt(draftModel.startTime.substring(3, 5)) : 0
                        }).then(function (time) {
                            if (time)
                                draftModel.setStartTime(time)
                        })
                    }
                    ToolButton {
                        visible: draftModel.startTime !== ""
                        icon.source: "icons/close.svg"
                        Accessible.name: qsTr("Clear")
                        onClicked: draftModel.setStartTime("")
                    }
                }
                OptionRow {
                    objectName: "durationRow"
                    visible: !draftModel.compact
                    iconText: "\u231B"
                    text: qsTr("Duration")
                    value: draftModel.timeTakenSeconds > 0
                           ? (Math.floor(draftModel.timeTakenSeconds / 3600) > 0
                              ? Math.floor(draftModel.timeTakenSeconds / 3600) + "h" : "")
                             + (Math.floor(draftModel.timeTakenSeconds % 3600 / 60) > 0
                                ? Math.floor(draftModel.timeTakenSeconds % 3600 / 60) + "m" : "")
                           : "0m"
                    onClicked: Popups.showDurationPicker(sheet.contentItem, draftModel.timeTakenSeconds).then(
                        function (seconds) {
                            if (seconds !== undefined)
                                draftModel.timeTakenSeconds = seconds
                        })
                }
                RowLayout {
                    visible: sheet.kind === "task" && draftModel.full
                    Layout.fillWidth: true
                    spacing: 0
                    OptionRow {
                        objectName: "dateRow"
                        iconText: "\uD83D\uDCC5"
                        text: qsTr("Date")
                        value: draftModel.dateText
                        onClicked: Popups.showDatePicker(sheet.contentItem, draftModel.dateText, "2020-01-01",
                                                         "2050-01-01").then(function (day) {
                            if (day)
                                draftModel.setDate(day)
                        })
                    }
                    ToolButton {
                        objectName: "clearDate"
                        visible: draftModel.dateText !== ""
                        icon.source: "icons/close.svg"
                        Accessible.name: qsTr("Clear")
                        onClicked: draftModel.setDate("")
                    }
                }
                // The progress account row: nothing while there are no accounts.
                RowLayout {
                    objectName: "progressRow"
                    visible: draftModel.accountNames.length > 0
                    Layout.fillWidth: true
                    spacing: 0
                    OptionRow {
                        objectName: "progressAccountRow"
                        iconText: "\uD83D\uDCC1"
                        text: qsTr("Progress Account")
                        value: draftModel.accountName !== "" ? draftModel.accountName : qsTr("None")
                        onClicked: Popups.open(sheet.contentItem, "SelectDialog.qml", {
                            title: qsTr("Progress Account"),
                            noneLabel: qsTr("None"),
                            allowNone: true,
                            items: draftModel.accountNames,
                            currentValue: draftModel.accountIndex >= 0
                                          ? draftModel.accountNames[draftModel.accountIndex] : null
                        }).then(function (name) {
                            if (name === undefined)
                                return
                            draftModel.setAccount(name === null ? -1 : draftModel.accountNames.indexOf(name))
                        })
                    }
                    Button {
                        objectName: "reasonButton"
                        visible: draftModel.accountIndex >= 0
                        flat: true
                        text: draftModel.reason === "planned" ? qsTr("Planned")
                              : draftModel.reason === "proposed" ? qsTr("Proposed")
                              : (sheet.kind === "plan" ? qsTr("Planned") : qsTr("Proposed"))
                        onClicked: draftModel.setReason(
                            (draftModel.reason === "" ? (sheet.kind === "plan" ? "planned" : "proposed")
                                                      : draftModel.reason) === "planned" ? "proposed" : "planned")
                    }
                }
                SwitchDelegate {
                    objectName: "syncSwitch"
                    Layout.fillWidth: true
                    text: qsTr("Sync")
                    checked: draftModel.enableSync
                    onToggled: draftModel.enableSync = checked
                }
            }
        }
    }
}
