import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Task

// "Task Details" (the route "/ptask/:ptaskPk/edit"): a plan's virtual task inside the common editor frame. Its
// content and start time (on the task's own day) can be changed; the plan's duration and the day are shown
// read-only. A banner tells a cancelled or abandoned task; the notice offers "Convert to real task" for a task
// without a parent.
EntityEditorFrame {
    id: page

    // The virtual task's id (URL text), from the route.
    property string ptaskPk: ""

    readonly property alias pageModel: pageModel
    readonly property alias screenPort: pagePort

    objectName: "pTaskDetailsPage"
    title: qsTr("Task Details")
    editor: pageModel.editor
    port: pagePort
    deleteTitle: qsTr("Delete Task")
    deleteMessage: pageModel.content

    PageScreenPort {
        id: pagePort
    }

    PTaskDetailsModel {
        id: pageModel
        pTaskId: page.ptaskPk
        port: pagePort
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: pageModel.editor !== null
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            // A wide window keeps the fields in a readable column.
            width: Math.min(flick.width - 32, 760)
            x: (flick.width - width) / 2
            y: 16
            spacing: 0

            Rectangle {
                objectName: "pTaskBanner"
                visible: pageModel.banner !== ""
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                implicitHeight: bannerRow.implicitHeight + 24
                radius: 8
                color: Qt.rgba(page.Material.accent.r, page.Material.accent.g, page.Material.accent.b, 0.12)
                RowLayout {
                    id: bannerRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    IconImage {
                        source: "qrc:/Zelmarik/Controls/icons/info.svg"
                        sourceSize: Qt.size(24, 24)
                        color: page.Material.foreground
                    }
                    Label {
                        objectName: "pTaskBannerText"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: pageModel.banner === "cancelled" ? qsTr("Has been cancelled.")
                                                               : qsTr("Has been abandoned.")
                    }
                }
            }

            VirtualTaskNotice {
                objectName: "virtualTaskNotice"
                Layout.fillWidth: true
                convertAction: pageModel.canConvert ? function () { pageModel.convert() } : null
            }

            TaskContentField {
                Layout.fillWidth: true
                Component.onCompleted: text = pageModel.initialContent
                onEdited: text => pageModel.setContent(text)
            }

            MenuSeparator {
                Layout.fillWidth: true
                Layout.topMargin: 8
            }

            StartTimeTile {
                objectName: "startTimeTile"
                Layout.fillWidth: true
                value: pageModel.startTime
                timezone: pageModel.settingsZone
                onChosen: value => pageModel.chooseStartTime(value)
            }

            DurationTile {
                objectName: "durationTile"
                Layout.fillWidth: true
                seconds: pageModel.durationSeconds
            }

            DateTile {
                objectName: "dateTile"
                Layout.fillWidth: true
                date: pageModel.day
            }

            MenuSeparator {
                Layout.fillWidth: true
                Layout.bottomMargin: 24
            }

            RelationshipSection {
                objectName: "relationshipSection"
                Layout.fillWidth: true
                editor: pageModel.editor
                port: pagePort
                subItemCount: pageModel.subItemCount
            }

            SubTaskList {
                Layout.fillWidth: true
                Layout.topMargin: visible ? 16 : 0
                isPlanTask: true
                parentUuid: pageModel.uuid
                parentSeq: pageModel.seq
            }

            TaskDetailsMore {
                objectName: "taskDetailsMore"
                Layout.fillWidth: true
                Layout.topMargin: 16
                editor: pageModel.editor
            }
        }
    }
}
