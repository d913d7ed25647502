import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One scroll wheel of texts, the column of every picker. It turns by dragging, by the mouse wheel (one row a notch)
// and by a click on a row, and reports each index the user turns it to; when the caller passes another selected
// index inside the list, the wheel moves there after the current frame, which is no choice of the user's (so a wheel
// whose list arrives after its index never reports the first row as chosen).
Tumbler {
    id: column

    // The texts of the rows.
    property var texts: []
    // The index the caller holds as selected.
    property int selectedIndex: 0
    property int rowHeight: 36

    // The user turned the wheel to `index`.
    signal indexChosen(int index)

    // Moves made by the wheel itself (its list arriving, the caller's index) are not reported.
    property bool following: true

    function moveToSelected() {
        following = true
        if (selectedIndex >= 0 && selectedIndex < count && selectedIndex !== currentIndex)
            currentIndex = selectedIndex
        following = false
    }

    // The user's move to a row; rows outside the list are not taken.
    function turnTo(index) {
        if (index >= 0 && index < count && index !== currentIndex)
            currentIndex = index
    }

    implicitWidth: 56
    implicitHeight: 160
    model: texts
    visibleItemCount: Math.max(3, Math.floor(height / rowHeight) | 1)
    wrap: false

    delegate: Label {
        id: rowLabel
        required property var modelData
        required property int index
        objectName: "wheelRow" + index
        text: modelData
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: 17
        font.weight: index === column.currentIndex ? Font.DemiBold : Font.Normal
        opacity: 1.0 - Math.min(0.75, Math.abs(Tumbler.displacement) / (column.visibleItemCount / 2))
        TapHandler {
            onTapped: column.turnTo(rowLabel.index)
        }
    }

    // The mouse wheel: one row a notch (120 eighths of a degree), finer touchpad steps added up.
    MouseArea {
        anchors.fill: parent
        // Above the wheel's view, which would otherwise be offered the wheel first; it takes no presses.
        z: 1
        acceptedButtons: Qt.NoButton
        property real pending: 0
        onWheel: wheelEvent => {
            pending += wheelEvent.angleDelta.y
            const steps = pending > 0 ? Math.floor(pending / 120) : Math.ceil(pending / 120)
            if (steps !== 0) {
                pending -= steps * 120
                column.turnTo(Math.max(0, Math.min(column.count - 1, column.currentIndex - steps)))
            }
            wheelEvent.accepted = true
        }
    }

    // The band of the selected row.
    Rectangle {
        z: -1
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: column.availableHeight / column.visibleItemCount
        radius: 8
        color: Qt.rgba(0.5, 0.5, 0.5, 0.12)
    }

    Component.onCompleted: moveToSelected()
    onSelectedIndexChanged: Qt.callLater(moveToSelected)
    // A new list puts the wheel back on its first row: that is the wheel's own move.
    onTextsChanged: {
        following = true
        Qt.callLater(moveToSelected)
    }
    onCountChanged: Qt.callLater(moveToSelected)
    onCurrentIndexChanged: {
        if (!following && currentIndex >= 0 && currentIndex !== selectedIndex)
            indexChosen(currentIndex)
    }
}
