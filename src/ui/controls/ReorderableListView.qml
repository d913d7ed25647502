import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// A list whose rows are dragged by their handle into a new place. The list does not move anything
// itself: it asks `moveRequested(from, to)` and the owner of the model moves the row.
// Each row is `rowDelegate`, loaded with `rowIndex` and `rowData` (the row's model) on its loader.
ListView {
    id: list

    property Component rowDelegate: null
    // The row being dragged; -1 when none.
    property int draggedIndex: -1

    signal moveRequested(int from, int to)

    // Where a row dropped at `y` (list content coordinates) goes.
    function dropIndex(y) {
        const index = list.indexAt(list.width / 2, y)
        if (index >= 0)
            return index
        return y < originY ? 0 : list.count - 1
    }

    interactive: draggedIndex < 0
    clip: true

    delegate: Item {
        id: wrapper

        required property int index
        required property var model

        width: ListView.view.width
        height: row.height
        z: row.dragging ? 10 : 0

        Item {
            id: row
            property bool dragging: handleArea.drag.active
            width: parent.width
            height: Math.max(loader.implicitHeight, 48)

            Rectangle {
                anchors.fill: parent
                visible: row.dragging
                color: list.Material.dialogColor
                radius: 6
                border.width: 1
                border.color: list.Material.dividerColor
            }
            Loader {
                id: loader
                property int rowIndex: wrapper.index
                property var rowData: wrapper.model
                anchors.left: parent.left
                anchors.right: handle.left
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: list.rowDelegate
            }
            ToolButton {
                id: handle
                objectName: "dragHandle" + wrapper.index
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon.source: "icons/drag_handle.svg"
                icon.color: Theme.onSurface
                // On a surface of its own: over a background picture the bare icon could vanish.
                background: Rectangle {
                    objectName: "dragHandleSurface"
                    implicitWidth: 40
                    implicitHeight: 40
                    anchors.centerIn: parent
                    width: 32
                    height: 36
                    radius: 8
                    color: Theme.card
                    border.width: 1
                    border.color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
                }
                MouseArea {
                    id: handleArea
                    anchors.fill: parent
                    cursorShape: Qt.SizeVerCursor
                    drag.target: row
                    drag.axis: Drag.YAxis
                    onPressed: list.draggedIndex = wrapper.index
                    onReleased: {
                        const from = wrapper.index
                        const to = list.dropIndex(wrapper.y + row.y + row.height / 2)
                        row.y = 0
                        list.draggedIndex = -1
                        if (to !== from && to >= 0)
                            list.moveRequested(from, to)
                    }
                    onCanceled: {
                        row.y = 0
                        list.draggedIndex = -1
                    }
                }
            }
        }
    }
}
