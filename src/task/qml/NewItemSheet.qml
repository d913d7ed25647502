import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Task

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
    Overlay.modal: Scrim {}
    padding: 0
    background: Rectangle {
        color: Theme.surface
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

    // A blank text makes nothing: the sheet stays open.
    function add() {
        if (!draftModel.isAddable(contentField.text))
            return
        answer = { "content": contentField.text.trim() }
        close()
    }

    function enterPressed(event) {
        if (contentField.inputMethodComposing) {
            event.accepted = false
            return
        }
        event.accepted = true
        if (event.modifiers & Qt.ShiftModifier) {
            // A plain line break (the text field's own would be a line separator character).
            if (contentField.selectedText !== "")
                contentField.remove(contentField.selectionStart, contentField.selectionEnd)
            contentField.insert(contentField.cursorPosition, "\n")
            return
        }
        add()
    }

    function cancel() {
        draftModel.reset()
        answer = "cancel"
        close()
    }

    contentItem: ColumnLayout {
        spacing: 0

        AddSheetHeader {
            id: header
            Layout.fillWidth: true
            title: sheet.title
            addEnabled: draftModel.isAddable(contentField.text)
            // The shortcut tasks: a tap fills the draft from one, a long press opens its editor.
            options: sheet.kind === "task" ? draftModel.shortcutNames : []
            onCancel: sheet.cancel()
            onAdd: sheet.add()
            onOptionSelected: index => {
                const content = draftModel.chooseShortcut(index)
                if (content !== "")
                    contentField.text = content
            }
            onOptionOpened: index => {
                const location = draftModel.shortcutLocation(index)
                sheet.answer = "cancel"
                sheet.close()
                if (location !== "")
                    DayItems.open(location)
            }
        }

        TextArea {
            id: contentField
            objectName: "newItemContent"
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.minimumHeight: (draftModel.compact ? 5 : 1) * (font.pixelSize * 1.5) + topPadding + bottomPadding
            Layout.maximumHeight: 10 * (font.pixelSize * 1.5) + topPadding + bottomPadding
            placeholderText: qsTr("What needs to be done?")
            placeholderTextColor: Theme.mutedText
            wrapMode: TextEdit.Wrap
            background: null
            onTextChanged: draftModel.setContent(text)
            // Enter adds, as "Add" does; Shift+Enter starts a new line. A text still being composed by an input
            // method takes its Enter itself.
            Keys.onReturnPressed: event => sheet.enterPressed(event)
            Keys.onEnterPressed: event => sheet.enterPressed(event)
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            ColumnLayout {
                width: sheet.width
                spacing: 0

                ReminderSwitch {
                    objectName: "reminderSwitch"
                    visible: sheet.kind === "task" && draftModel.full
                    Layout.fillWidth: true
                    value: draftModel.reminder
                    onFlipped: value => draftModel.reminder = value
                }
                StartTimeTile {
                    objectName: "startTimeTile"
                    visible: sheet.kind === "task" && draftModel.full
                    Layout.fillWidth: true
                    value: draftModel.startTime
                    timezone: draftModel.timezone
                    onChosen: value => draftModel.setStartTime(value === null ? "" : value)
                }
                DurationTile {
                    objectName: "durationTile"
                    visible: !draftModel.compact
                    Layout.fillWidth: true
                    editable: true
                    seconds: draftModel.timeTakenSeconds
                    onPicked: seconds => draftModel.timeTakenSeconds = seconds
                }
                DateTile {
                    objectName: "dateTile"
                    visible: sheet.kind === "task" && draftModel.full
                    Layout.fillWidth: true
                    editable: true
                    clearable: true
                    date: draftModel.dateText
                    onPicked: date => draftModel.setDate(date)
                }
                // A new plan's category: the draft's, else the one selected on the plans page.
                SelectionTile {
                    objectName: "categoryTile"
                    visible: sheet.kind === "plan" && !sheet.asChild
                    Layout.fillWidth: true
                    iconSource: "icons/folder.svg"
                    label: qsTr("Category")
                    noneText: qsTr("Uncategorized")
                    options: draftModel.categoryNames.map((name, index) => index)
                    labelOf: index => draftModel.categoryNames[index]
                    value: draftModel.categoryIndex >= 0 ? draftModel.categoryIndex : null
                    onChosen: item => draftModel.setCategory(item === null ? -1 : item)
                }
                // The progress account row: nothing while there are no accounts.
                SelectionTile {
                    objectName: "progressAccountTile"
                    visible: draftModel.accountNames.length > 0
                    Layout.fillWidth: true
                    iconSource: "icons/folder.svg"
                    label: qsTr("Progress Account")
                    noneText: qsTr("None")
                    options: draftModel.accountNames
                    value: draftModel.accountIndex >= 0 ? draftModel.accountNames[draftModel.accountIndex] : null
                    onChosen: item => draftModel.setAccount(item === null ? -1 : draftModel.accountNames.indexOf(item))
                    ReasonButton {
                        objectName: "reasonButton"
                        visible: draftModel.accountIndex >= 0
                        reason: draftModel.reason
                        isPlan: sheet.kind === "plan"
                        editable: true
                        onChanged: reason => draftModel.setReason(reason)
                    }
                }
                SyncSwitch {
                    objectName: "syncSwitch"
                    Layout.fillWidth: true
                    value: draftModel.enableSync
                    onFlipped: value => draftModel.enableSync = value
                }
            }
        }
    }
}
