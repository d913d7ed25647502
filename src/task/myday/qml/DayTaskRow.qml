import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.App
import Zelmarik.MyDay

// One row of the day list: its done control (or, in selection mode, its selection circle), its title and time,
// and, on the timeline, the rail beside it. Loaded by the list with `rowIndex` and `rowData` on its loader.
Item {
    id: row

    required property MyDayModel dayModel
    readonly property var item: parent ? parent.rowData : null
    readonly property int rowIndex: parent ? parent.rowIndex : -1
    readonly property bool done: item ? item.done : false
    readonly property bool proposal: item ? item.proposal : false
    readonly property bool railLeft: dayModel.timeline && !dayModel.timelineRight
    readonly property bool railRight: dayModel.timeline && dayModel.timelineRight

    objectName: "taskRow" + rowIndex
    implicitHeight: 80
    implicitWidth: 320

    // The rail of the timeline: the time above a line with a dot where the item starts; the line turns to the
    // warning colour where items overlap and fades over free time.
    Component {
        id: railComponent
        Item {
            width: 56
            height: row.height
            readonly property string kind: row.item ? row.item.markKind : ""
            readonly property color lineColor: kind === "overlap" || kind === "crossing" ? Material.color(Material.Orange)
                                                                                        : Shell.primaryColor
            Label {
                objectName: "railTime"
                anchors.right: line.left
                anchors.rightMargin: 6
                anchors.top: parent.top
                anchors.topMargin: 10
                text: row.item ? row.item.timeText : ""
                font.pixelSize: 12
                opacity: 0.75
            }
            Rectangle {
                id: line
                anchors.right: parent.right
                anchors.rightMargin: 8
                width: 2
                height: parent.height
                color: parent.lineColor
                opacity: parent.kind === "freeTime" ? 0.15 : 0.4
            }
            Rectangle {
                anchors.horizontalCenter: line.horizontalCenter
                y: 14
                width: 10
                height: 10
                radius: 5
                color: row.done ? Shell.primaryColor : Shell.surfaceColor
                border.color: parent.lineColor
                border.width: 2
            }
            Rectangle {
                objectName: "nowDot"
                visible: row.item && row.item.markNow !== undefined && row.item.markNow !== null
                anchors.horizontalCenter: line.horizontalCenter
                y: visible ? Math.max(0, Math.min(parent.height - height, row.item.markNow * parent.height - height / 2)) : 0
                width: 8
                height: 8
                radius: 4
                color: Material.color(Material.Red)
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 4

        Loader {
            active: row.railLeft
            visible: active
            Layout.fillHeight: true
            Layout.preferredWidth: 56
            sourceComponent: railComponent
        }

        Rectangle {
            id: card
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            radius: 10
            color: row.done ? Qt.rgba(Shell.surfaceColor.r, Shell.surfaceColor.g, Shell.surfaceColor.b, 0.55)
                            : Qt.rgba(Shell.surfaceColor.r, Shell.surfaceColor.g, Shell.surfaceColor.b,
                                      row.proposal ? 0.75 : 0.95)
            border.width: row.item && row.item.selected ? 2 : 0
            border.color: Shell.primaryColor

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 12
                spacing: 8

                AbstractButton {
                    id: leading
                    objectName: "doneButton"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    enabled: dayModel.selectionMode || !row.proposal
                    onClicked: dayModel.selectionMode ? dayModel.toggleSelected(row.rowIndex)
                                                      : dayModel.toggleDone(row.rowIndex)
                    contentItem: Item {
                        Rectangle {
                            anchors.centerIn: parent
                            width: 22
                            height: 22
                            radius: 11
                            readonly property bool filled: dayModel.selectionMode ? (row.item && row.item.selected)
                                                                                   : row.done
                            color: filled ? Shell.primaryColor : "transparent"
                            border.width: 2
                            border.color: row.proposal && !dayModel.selectionMode ? Material.hintTextColor
                                                                                   : Shell.primaryColor
                            Label {
                                anchors.centerIn: parent
                                visible: parent.filled
                                text: "\u2713"
                                color: "white"
                                font.pixelSize: 14
                                font.bold: true
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "rowTitle"
                        Layout.fillWidth: true
                        text: row.item ? row.item.title : ""
                        elide: Text.ElideRight
                        font.pixelSize: 15
                        font.strikeout: row.done
                        opacity: row.done ? 0.55 : (row.proposal ? 0.75 : 1)
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: {
                            if (!row.item)
                                return ""
                            const parts = []
                            if (!dayModel.timeline && row.item.timeText !== "")
                                parts.push("\u23F0 " + row.item.timeText)
                            if (row.item.subCount > 0)
                                parts.push(row.item.subCount + " " + qsTr("Sub Tasks"))
                            return parts.join("   ")
                        }
                        font.pixelSize: 12
                        opacity: 0.6
                    }
                }
            }

            TapHandler {
                enabled: dayModel.selectionMode
                onTapped: dayModel.toggleSelected(row.rowIndex)
            }
        }

        Loader {
            active: row.railRight
            visible: active
            Layout.fillHeight: true
            Layout.preferredWidth: 56
            sourceComponent: railComponent
        }
    }
}
