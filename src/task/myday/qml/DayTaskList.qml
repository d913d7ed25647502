import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.MyDay
import Zelmarik.Task

// The list of one day's items: the banner box and the active-filter bar above the rows, the rows (plain or on
// the timeline, dragged into a new place unless a query narrows the list), the footer with the count, the
// generate entry and the next-day arrow. In selection mode every item is a row whose tap toggles its selection.
Item {
    id: dayList

    required property MyDayModel dayModel
    // The list proper (the plain list while a query narrows it).
    readonly property ListView view: dayModel.reorderable ? reorderList : plainList
    readonly property alias reorderView: reorderList
    readonly property int count: view.count

    // The list may be pulled down past its top (the previous day).
    property bool pullEnabled: false
    // The rows' widest extent on a wide window.
    property real maximumWidth: 760

    // The footer's arrow asks before it shows the next day; the pull-down gesture before the previous one.
    signal nextDayRequested()
    signal previousDayRequested()

    // Scrolls once to the interesting place of a newly shown day.
    function scrollOnFirstView() {
        Qt.callLater(function () {
            if (!dayList.visible)
                return
            const target = dayModel.takeFirstViewScroll()
            if (target === "end")
                dayList.view.positionViewAtEnd()
            else if (typeof target === "number")
                dayList.view.contentY = dayList.view.originY + target
        })
    }

    Connections {
        target: dayList.dayModel
        function onFirstViewArmed() { dayList.scrollOnFirstView() }
        function onListChanged() {
            if (!dayList.dayModel.loading)
                dayList.scrollOnFirstView()
        }
    }

    BusyIndicator {
        objectName: "listLoading"
        anchors.centerIn: parent
        running: dayModel.loading
        visible: running
    }

    Label {
        objectName: "listError"
        anchors.centerIn: parent
        width: parent.width - 64
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: dayModel.errorText !== ""
        text: dayModel.errorText
    }

    Component {
        id: headerComponent
        Column {
            width: ListView.view ? ListView.view.width : 0
            spacing: 0
            topPadding: 16
            bottomPadding: 8
            Rectangle {
                objectName: "bannerBox"
                visible: !dayModel.selectionMode && dayModel.bannerLines.length > 0
                width: parent.width
                height: visible ? bannerColumn.implicitHeight + 24 : 0
                radius: 12
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b,
                               dayModel.bannerProposalsOnly ? 0.3 : 0.5)
                Column {
                    id: bannerColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 4
                    Repeater {
                        model: dayModel.bannerLines
                        Label {
                            required property var modelData
                            required property int index
                            objectName: "bannerLine" + index
                            width: bannerColumn.width
                            wrapMode: Text.Wrap
                            text: modelData.text
                            // A plan's proposal stands back from the stored tasks.
                            opacity: modelData.proposal ? 0.6 : 1
                        }
                    }
                }
            }
            Item {
                width: 1
                height: !dayModel.selectionMode && dayModel.bannerLines.length > 0 ? 8 : 0
            }
            ActiveFilterBar {
                visible: !dayModel.selectionMode && dayModel.filterActive
                width: parent.width
            }
        }
    }

    Component {
        id: footerComponent
        ColumnLayout {
            width: ListView.view ? ListView.view.width : 0
            spacing: 4
            // The count belongs to the day view; the selection page's list has none.
            Label {
                objectName: "countText"
                visible: !dayModel.selectionMode
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 12
                text: dayModel.countText
                opacity: 0.7
            }
            Item {
                objectName: "generateSection"
                visible: dayModel.generateEntry !== "" && !dayModel.selectionMode
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: Math.max(generateButton.implicitWidth, noneLabel.implicitWidth, 16)
                implicitHeight: Math.max(generateButton.implicitHeight, 24)
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    running: dayModel.generating
                    visible: running
                }
                Label {
                    id: noneLabel
                    objectName: "noneGenerated"
                    anchors.centerIn: parent
                    visible: !dayModel.generating && dayModel.nothingGenerated
                    text: qsTr("No tasks generated")
                    opacity: 0.7
                }
                Button {
                    id: generateButton
                    objectName: "generateButton"
                    anchors.centerIn: parent
                    flat: true
                    visible: !dayModel.generating && !dayModel.nothingGenerated
                    text: dayModel.generateEntry === "today" ? qsTr("Generate today's tasks from plans")
                                                              : qsTr("View planned tasks for this day")
                    onClicked: dayModel.generate()
                }
            }
            ToolButton {
                objectName: "nextDayButton"
                visible: !dayModel.undated && !dayModel.selectionMode
                Layout.alignment: Qt.AlignHCenter
                icon.source: "qrc:/Zelmarik/Controls/icons/chevron_down.svg"
                text: "\u2193"
                display: AbstractButton.IconOnly
                Accessible.name: qsTr("Next Day")
                onClicked: dayList.nextDayRequested()
            }
            Item {
                width: 1
                height: 80
            }
        }
    }

    // The marks of the timeline, over the regular items (hidden ones included); "now" moves on every minute.
    TimelineMarksModel {
        id: marks
        items: dayModel.timeline ? dayModel.regularItems : []
        showFreeTime: dayModel.showFreeTime
        minFreeMinutes: dayModel.minFreeMinutes
    }
    Timer {
        interval: 60000
        repeat: true
        running: dayModel.timeline && dayList.visible
        onTriggered: marks.recompute()
    }

    // One row: the day item's row, on the timeline with its rail beside it. Loaded by the lists with `rowIndex`
    // and `rowData` on the loader.
    Component {
        id: rowComponent
        Item {
            id: dayRow
            readonly property var rowData: parent ? parent.rowData : null
            readonly property int rowIndex: parent ? parent.rowIndex : -1
            objectName: "taskRow" + rowIndex
            implicitWidth: 320
            implicitHeight: rowLoader.item ? rowLoader.item.implicitHeight : 56
            Loader {
                id: rowLoader
                width: parent.width
                sourceComponent: dayModel.timeline ? timelineRowComponent : plainRowComponent
            }
            Component {
                id: plainRowComponent
                TaskListRow {
                    width: dayRow.width
                    item: dayRow.rowData ? dayRow.rowData.item : undefined
                    selectionMode: dayModel.selectionMode
                }
            }
            Component {
                id: timelineRowComponent
                TimelineRow {
                    width: dayRow.width
                    item: dayRow.rowData ? dayRow.rowData.item : undefined
                    mark: marks.revision >= 0 && dayRow.rowData
                          ? marks.get(dayRow.rowData.regularIndex) : ({})
                    position: dayModel.timelineRight ? "right" : "left"
                }
            }
        }
    }

    ReorderableListView {
        id: reorderList
        objectName: "dayList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, dayList.maximumWidth)
        visible: dayModel.reorderable && !dayModel.loading && dayModel.errorText === ""
        boundsBehavior: Flickable.DragOverBounds
        model: dayModel.reorderable ? dayModel : null
        header: headerComponent
        footer: footerComponent
        rowDelegate: rowComponent
        onMoveRequested: (from, to) => dayModel.moveRow(from, to)
    }

    ListView {
        id: plainList
        objectName: "plainDayList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, dayList.maximumWidth)
        visible: !dayModel.reorderable && !dayModel.loading && dayModel.errorText === ""
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: dayModel.reorderable ? null : dayModel
        header: headerComponent
        footer: footerComponent
        delegate: Item {
            id: plainRow
            required property int index
            required property var model
            width: ListView.view.width
            height: Math.max(loader.implicitHeight, 48)
            Loader {
                id: loader
                property int rowIndex: plainRow.index
                property var rowData: plainRow.model
                width: parent.width
                sourceComponent: rowComponent
            }
        }
    }

    PullToRefresh {
        objectName: "pullToRefresh"
        target: dayList.view
        enabled: dayList.pullEnabled && !dayModel.selectionMode
        visible: enabled
        onRefreshRequested: dayList.previousDayRequested()
    }
}
