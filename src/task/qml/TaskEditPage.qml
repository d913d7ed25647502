import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Task

// "Edit Task" (the route "/task/:taskPk/edit"), or "Copy Task" when a copy-mode edit state is given (the page a
// "Copy" pushes): the stored task's fields inside the common editor frame. While a countdown of the task is active
// the page shows only the content, the start time and the countdown panel, with a strip at the bottom that opens the
// full editor over a compact panel; the frame's action row is hidden then.
EntityEditorFrame {
    id: page

    // The stored task's id (URL text), from the route.
    property string taskPk: ""
    // The copy-mode state of a copy page.
    property TaskEditModel editState: null

    readonly property alias pageModel: pageModel
    readonly property alias screenPort: pagePort

    objectName: "taskEditPage"
    title: pageModel.copyMode ? qsTr("Copy Task") : qsTr("Edit Task")
    editor: pageModel.editor
    port: pagePort
    deleteTitle: qsTr("Delete Task")
    deleteMessage: pageModel.content
    showDelete: !pageModel.copyMode
    bottomArea: !pageModel.countdownActive ? null : pageModel.editorExpanded ? compactPanel : countdownStrip

    PageScreenPort {
        id: pagePort
    }

    TaskEditPageModel {
        id: pageModel
        taskId: page.taskPk
        editState: page.editState
        port: pagePort
    }

    Loader {
        id: bodyLoader
        objectName: "taskEditBody"
        anchors.fill: parent
        active: pageModel.editor !== null
        sourceComponent: pageModel.countdownActive && !pageModel.editorExpanded ? reducedBody : fullBody
    }

    // The start-time tile of both bodies.
    component StartTimeRow: StartTimeTile {
        objectName: "startTimeTile"
        value: pageModel.startTime
        timezone: pageModel.settingsZone
        onChosen: value => pageModel.chooseStartTime(value)
    }

    Component {
        id: fullBody
        Flickable {
            id: flick
            contentWidth: width
            contentHeight: column.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                objectName: "fullEditor"
                // A wide window keeps the fields in a readable column.
                width: Math.min(flick.width - 32, 760)
                x: (flick.width - width) / 2
                y: 16
                spacing: 0

                TaskContentField {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 16
                    Component.onCompleted: text = pageModel.content
                    onEdited: text => pageModel.setContent(text)
                }

                SwitchDelegate {
                    objectName: "completedSwitch"
                    Layout.fillWidth: true
                    text: qsTr("Completed")
                    checked: pageModel.done
                    icon.source: pageModel.done ? "qrc:/Zelmarik/Controls/icons/check_circle.svg"
                                                : "qrc:/Zelmarik/Controls/icons/circle.svg"
                    icon.color: pageModel.done ? Material.primary : Theme.mutedText
                    onToggled: {
                        const wanted = checked
                        checked = Qt.binding(() => pageModel.done)
                        pageModel.setDone(wanted)
                    }
                }

                ReminderSwitch {
                    objectName: "reminderSwitch"
                    visible: !pageModel.hasParent
                    Layout.fillWidth: true
                    value: pageModel.reminder
                    onFlipped: value => pageModel.setReminder(value)
                }

                ProblemsBox {
                    objectName: "reminderProblems"
                    visible: pageModel.showReminderProblems
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    title: qsTr("This task will not remind you because:")
                    reasons: pageModel.showReminderProblems ? pageModel.reminderProblems : []
                }

                StartTimeRow {
                    visible: !pageModel.hasParent
                    Layout.fillWidth: true
                }

                DurationTile {
                    objectName: "durationTile"
                    Layout.fillWidth: true
                    editable: true
                    seconds: pageModel.timeTakenSeconds
                    onPicked: seconds => pageModel.setTimeTakenSeconds(seconds)

                    Row {
                        spacing: 0
                        ToolButton {
                            objectName: "clearTimeTakenButton"
                            visible: pageModel.canClearTimeTaken
                            icon.source: "qrc:/Zelmarik/Controls/icons/close.svg"
                            Accessible.name: qsTr("Clear")
                            onClicked: pageModel.clearTimeTaken()
                        }
                        ToolButton {
                            objectName: "startCountdownButton"
                            // Not again while the task's countdown runs on the page.
                            visible: pageModel.canStartCountdown && !pageModel.countdownActive
                            icon.source: "qrc:/Zelmarik/Controls/icons/timer.svg"
                            Accessible.name: qsTr("Start Countdown")
                            ToolTip.visible: hovered
                            ToolTip.text: qsTr("Start Countdown")
                            onClicked: pageModel.startCountdown()
                        }
                        ToolButton {
                            objectName: "syncDurationButton"
                            visible: pageModel.canSyncDuration
                            icon.source: "icons/open_in_new.svg"
                            Accessible.name: qsTr("Sync duration to plan")
                            ToolTip.visible: hovered
                            ToolTip.text: qsTr("Sync duration to plan")
                            onClicked: pageModel.syncDuration()
                        }
                    }
                }

                DateTile {
                    objectName: "dateTile"
                    Layout.fillWidth: true
                    date: pageModel.date
                    editable: !pageModel.hasParent
                    clearable: !pageModel.hasParent
                    onPicked: date => pageModel.pickDate(date)
                }

                ItemDelegate {
                    id: completedAtTile
                    objectName: "completedAtTile"
                    visible: pageModel.showCompletedAt
                    Layout.fillWidth: true
                    onClicked: {
                        const model = pageModel
                        Popups.open(completedAtTile, "TimePickerDialog.qml",
                                    { hour: pageModel.completedHour, minute: pageModel.completedMinute })
                            .then(picked => {
                                if (picked === undefined || !model)
                                    return
                                const parts = picked.split(":")
                                model.pickCompletedTime(Number(parts[0]), Number(parts[1]))
                            })
                    }
                    contentItem: TileContent {
                        iconSource: "qrc:/Zelmarik/Controls/icons/check_circle.svg"
                        label: qsTr("Completed at")
                        valueText: pageModel.completedAtText
                        valueName: "completedAtValue"
                    }
                }

                MenuSeparator {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 16
                }

                RelationshipSection {
                    id: relationship
                    objectName: "relationshipSection"
                    Layout.fillWidth: true
                    editor: pageModel.editor
                    port: pagePort
                    subItemCount: pageModel.childCount
                }

                SubTaskList {
                    visible: pageModel.hasUuid && model.count > 0
                    Layout.fillWidth: true
                    Layout.topMargin: visible ? 16 : 0
                    isPlanTask: false
                    parentUuid: pageModel.uuid
                    parentSeq: pageModel.seq
                    onAddRequested: relationship.openSubItemSheet()
                }

                StyleSection {
                    objectName: "styleSection"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    editor: pageModel.editor
                }

                TaskDetailsMore {
                    objectName: "taskDetailsMore"
                    visible: !pageModel.copyMode
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    editor: pageModel.editor
                }
            }
        }
    }

    Component {
        id: reducedBody
        Flickable {
            id: flick
            contentWidth: width
            contentHeight: column.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                objectName: "reducedBody"
                // A wide window keeps the fields in a readable column.
                width: Math.min(flick.width - 32, 760)
                x: (flick.width - width) / 2
                y: 16
                spacing: 16

                TaskContentField {
                    Layout.fillWidth: true
                    Component.onCompleted: text = pageModel.content
                    onEdited: text => pageModel.setContent(text)
                }
                StartTimeRow {
                    Layout.fillWidth: true
                }
                CountdownPanel {
                    objectName: "fullCountdownPanel"
                    Layout.fillWidth: true
                    taskUuid: pageModel.uuid
                    editState: pageModel.editor
                    onFinished: pageModel.dropCountdown()
                }
            }
        }
    }

    Component {
        id: countdownStrip
        ItemDelegate {
            objectName: "countdownStrip"
            implicitHeight: 48
            Accessible.name: qsTr("Show all fields")
            onClicked: pageModel.editorExpanded = true
            background: Rectangle {
                color: Theme.card
            }
            contentItem: Item {
                IconImage {
                    anchors.centerIn: parent
                    source: "icons/arrow_down.svg"
                    sourceSize: Qt.size(28, 28)
                    color: page.Material.foreground
                }
            }
        }
    }

    Component {
        id: compactPanel
        Rectangle {
            objectName: "compactCountdown"
            implicitHeight: panel.implicitHeight + 16
            color: Theme.card
            CountdownPanel {
                id: panel
                objectName: "compactCountdownPanel"
                x: 8
                y: 8
                width: parent.width - 16
                compact: true
                taskUuid: pageModel.uuid
                editState: pageModel.editor
                onFinished: pageModel.dropCountdown()
            }
            // The compact panel shows only its clock: a tap anywhere on it goes back to the reduced body.
            MouseArea {
                objectName: "compactCountdownTap"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: pageModel.editorExpanded = false
            }
        }
    }
}
