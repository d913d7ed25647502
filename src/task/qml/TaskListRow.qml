import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Task

// The list row of one day item (a task or a plan's proposal): its summary line, its time taken, time and
// sub-items, its markers, a leading control (done toggle, countdown badge or selection circle), the
// slide-aside actions on both sides and a context menu (right click or long press). A tap opens the
// item's editor. Everything it decides comes from TaskRowModel.
//
//   TaskListRow {
//       width: ListView.view.width
//       item: model.item          // the day item: a DayItemValue (task/qml/day_item_value.h), which a C++
//                                 // list model gives as a role with DayItemValue::wrap(wrapper)
//       selectionMode: false      // the list selects: the selection circle leads; no slide actions, no menu
//       hideControls: false       // no leading control and no slide actions; the menu stays (search results)
//       dense: false              // compact: smaller paddings and control (22), no action labels, no indent
//   }
//
// The row returns nothing to its list: its actions go to the store through the "DayItems" context
// (DayItemsContext, wired at start-up), and the list shows the result through its own watch of the tables.
// A list keys its rows by the item's uuid (a row's `model.uuid` is its URL text).
Item {
    id: row

    property var item
    property bool selectionMode: false
    property bool hideControls: false
    property bool dense: false

    readonly property alias model: rowModel
    readonly property alias card: card
    // The context menu; made the first time it opens (most rows never open theirs), null until then.
    readonly property alias menu: menuHolder.menu
    readonly property int controlSize: dense ? 22 : 28
    readonly property int iconSize: dense ? 12 : 14
    readonly property int iconGap: dense ? 2 : 4
    readonly property int partGap: dense ? 8 : 12

    TaskRowModel {
        id: rowModel
        item: row.item
        selectionMode: row.selectionMode
        hideControls: row.hideControls
        textColor: row.Material.foreground
        doneTextColor: Theme.mutedText
        cardColor: Theme.card
        doneCardColor: Theme.cardDone
    }

    // The label and the icon of an action.
    function actionText(action) {
        switch (action) {
        case "deleteForever":
            return qsTr("Del Forever")
        case "restore":
            return qsTr("Restore")
        case "copy":
            return qsTr("Copy")
        case "cancel":
            return qsTr("Cancel")
        case "abandon":
            return qsTr("Abandon")
        case "today":
            return qsTr("Today")
        case "tomorrow":
            return qsTr("Tomorrow")
        case "nextDay":
            return qsTr("Next Day")
        case "materialize":
            return qsTr("Materialize")
        default:
            return action
        }
    }
    function actionIcon(action) {
        const icons = {
            deleteForever: "delete_forever", restore: "restore", copy: "copy", cancel: "undo",
            abandon: "delete", today: "today", tomorrow: "next", nextDay: "next", materialize: "wand",
        }
        return "qrc:/Zelmarik/Controls/icons/" + (icons[action] || "check") + ".svg"
    }
    // The three colour pairs: destructive, restoring or moving, copying or materialising.
    function actionColor(action) {
        const opacity = rowModel.potential ? 0.6 : 1
        let c = row.Material.color(Material.Red)
        if (action === "restore" || action === "today" || action === "tomorrow" || action === "nextDay")
            c = row.Material.color(Material.Teal)
        else if (action === "copy" || action === "materialize")
            c = row.Material.color(Material.Indigo)
        return Qt.rgba(c.r, c.g, c.b, opacity)
    }
    function paneOf(actions) {
        return actions.map(action => ({
            name: action,
            text: row.dense ? "" : row.actionText(action),
            icon: row.actionIcon(action),
            color: row.actionColor(action),
            triggered: () => rowModel.trigger(action),
        }))
    }
    function withAlpha(c, a) {
        return Qt.rgba(c.r, c.g, c.b, c.a * a)
    }

    implicitWidth: 360
    implicitHeight: card.implicitHeight + (dense ? 2 : 8)

    SlideActionsRow {
        id: card
        objectName: "rowCard"
        x: rowModel.subItem && !row.dense ? 32 : 0
        width: row.width - x
        opacity: rowModel.potential ? 0.85 : 1
        padding: row.dense ? 4 : 8
        leftPadding: row.dense ? 6 : 12
        rightPadding: DayItems.desktop ? 22 + (row.dense ? 6 : 12) : (row.dense ? 6 : 12)
        leadingActions: rowModel.startAction !== "" ? row.paneOf([rowModel.startAction]) : []
        leadingPaneFactor: 0.25
        trailingActions: row.paneOf(rowModel.endActions)
        trailingPaneFactor: rowModel.endSizeFactor
        swipe.enabled: !row.selectionMode && !row.hideControls
        background: Rectangle {
            radius: 12
            color: rowModel.background
        }
        onClicked: rowModel.openEditor()
        onPressAndHold: {
            if (!row.selectionMode)
                row.popupMenu(pressX, pressY)
        }

        contentItem: RowLayout {
            spacing: row.dense ? 6 : 12

            // The leading control.
            Item {
                visible: rowModel.leading !== "none"
                Layout.preferredWidth: row.controlSize
                Layout.preferredHeight: row.controlSize
                Layout.alignment: Qt.AlignVCenter

                AbstractButton {
                    objectName: "rowSelectionCircle"
                    anchors.fill: parent
                    visible: rowModel.leading === "selectionCircle"
                    readonly property bool selected: DayItems.selectionRevision >= 0
                                                     && DayItems.isSelected(rowModel.uuid)
                    // A hidden icon is not loaded: most rows show only some of theirs.
                    contentItem: IconImage {
                        source: !visible ? ""
                                         : parent.selected ? "qrc:/Zelmarik/Controls/icons/check_circle.svg"
                                                           : "qrc:/Zelmarik/Controls/icons/circle.svg"
                        sourceSize: Qt.size(row.controlSize, row.controlSize)
                        color: row.withAlpha(rowModel.foreground, 0.6)
                    }
                    onClicked: rowModel.toggleSelected()
                }
                AbstractButton {
                    objectName: "rowDoneButton"
                    anchors.fill: parent
                    visible: rowModel.leading === "doneControl"
                    contentItem: IconImage {
                        readonly property string file: rowModel.doneIcon === "checked" ? "check_circle"
                                                        : rowModel.doneIcon === "ringMarker" ? "ring_marker" : "circle"
                        source: visible ? "qrc:/Zelmarik/Controls/icons/" + file + ".svg" : ""
                        sourceSize: Qt.size(row.controlSize, row.controlSize)
                        color: row.withAlpha(rowModel.foreground, 0.6)
                    }
                    onClicked: rowModel.toggleDone()
                }
                Loader {
                    objectName: "rowBadge"
                    anchors.fill: parent
                    active: rowModel.leading === "countdownBadge"
                    sourceComponent: CountdownBadge {
                        taskUuid: rowModel.uuid
                        size: row.controlSize
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "rowTitle"
                    Layout.fillWidth: true
                    text: rowModel.title
                    color: row.withAlpha(rowModel.foreground, rowModel.potential ? 0.7 : 1)
                    font.strikeout: rowModel.gone
                    font.pixelSize: row.dense ? 14 : 16
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }

                Flow {
                    id: subtitleLine
                    objectName: "rowSubtitle"
                    visible: rowModel.hasSubtitle
                    Layout.fillWidth: true
                    Layout.maximumHeight: 2 * (row.iconSize + 6)
                    clip: true
                    spacing: 0
                    opacity: rowModel.potential ? 0.5 : 1

                    component Part: Label {
                        font.pixelSize: row.dense ? 11 : 12
                        font.strikeout: rowModel.gone
                        color: rowModel.foreground
                    }
                    // `icon` is shown, and loaded, only while the part is visible.
                    component PartIcon: IconImage {
                        property url icon
                        source: visible ? icon : ""
                        sourceSize: Qt.size(row.iconSize, row.iconSize)
                        color: rowModel.foreground
                    }
                    component Gap: Item {
                        property int size: row.iconGap
                        width: size
                        height: 1
                    }

                    PartIcon {
                        visible: rowModel.timeTakenText !== ""
                        icon: "qrc:/Zelmarik/Controls/icons/timer.svg"
                    }
                    Gap { visible: rowModel.timeTakenText !== "" }
                    Part {
                        objectName: "rowTimeTaken"
                        visible: rowModel.timeTakenText !== ""
                        text: rowModel.timeTakenText
                    }
                    Gap {
                        visible: rowModel.timeTakenText !== ""
                        size: row.partGap
                    }
                    PartIcon {
                        visible: rowModel.timeText !== ""
                        icon: "qrc:/Zelmarik/Controls/icons/" + (rowModel.alarmIcon ? "alarm" : "schedule") + ".svg"
                    }
                    Gap { visible: rowModel.timeText !== "" }
                    Part {
                        objectName: "rowStruckStart"
                        visible: rowModel.struckStartText !== ""
                        text: rowModel.struckStartText
                        font.strikeout: true
                    }
                    Gap { visible: rowModel.struckStartText !== "" }
                    Part {
                        objectName: "rowTime"
                        visible: rowModel.timeText !== ""
                        text: rowModel.timeText
                    }
                    Gap {
                        visible: rowModel.subCount > 0 && (rowModel.timeText !== "" || rowModel.timeTakenText !== "")
                        size: row.partGap
                    }
                    Part {
                        objectName: "rowSubCount"
                        visible: rowModel.subCount > 0
                        text: rowModel.subCount + " " + qsTr("Sub Tasks")
                    }
                    Gap { visible: rowModel.subCount > 0 }
                    PartIcon {
                        visible: rowModel.subCount > 0
                        icon: "qrc:/Zelmarik/Controls/icons/subdirectory.svg"
                    }
                }
            }
        }

        // The markers over the card's bottom-right corner.
        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 4
            spacing: 2
            IconImage {
                objectName: "rowConflictMarker"
                visible: rowModel.inConflict
                source: visible ? "qrc:/Zelmarik/Controls/icons/sync_problem.svg" : ""
                sourceSize: Qt.size(14, 14)
                color: row.withAlpha(row.Material.color(Material.Orange), 0.7)
            }
            IconImage {
                objectName: "rowHiddenMarker"
                visible: rowModel.hidden
                source: visible ? "qrc:/Zelmarik/Controls/icons/eye_off.svg" : ""
                sourceSize: Qt.size(14, 14)
                color: row.withAlpha(rowModel.foreground, 0.25)
            }
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            enabled: !row.selectionMode
            onPressed: mouse => row.popupMenu(mouse.x, mouse.y)
        }
    }

    // Opens the context menu at (x, y) of the card.
    function popupMenu(x, y) {
        if (!menuHolder.menu)
            menuHolder.menu = contextMenuComponent.createObject(row, { parent: row })
        menuHolder.menu.popup(card, x, y)
    }
    QtObject {
        id: menuHolder
        property Menu menu: null
    }
    Component {
        id: contextMenuComponent
        Menu {
            objectName: "rowMenu"
            Repeater {
                model: row.selectionMode ? [] : rowModel.menuActions
                delegate: MenuItem {
                    required property string modelData
                    objectName: "rowMenuItem_" + modelData
                    text: row.actionText(modelData)
                    icon.source: row.actionIcon(modelData)
                    onTriggered: rowModel.trigger(modelData)
                }
            }
        }
    }
}
