import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One scroll wheel of texts, the column of every picker. It reports each new index while it turns;
// when the caller passes another selected index inside the list, the wheel moves there after the
// current frame.
Tumbler {
    id: wheel

    // The texts of the rows.
    property var texts: []
    // The index the caller holds as selected.
    property int selectedIndex: 0
    property int rowHeight: 36

    // The user turned the wheel to `index`.
    signal indexChosen(int index)

    function moveToSelected() {
        if (selectedIndex >= 0 && selectedIndex < count && selectedIndex !== currentIndex)
            currentIndex = selectedIndex
    }

    implicitWidth: 56
    implicitHeight: 160
    model: texts
    visibleItemCount: Math.max(3, Math.floor(height / rowHeight) | 1)
    wrap: false

    delegate: Label {
        required property var modelData
        required property int index
        text: modelData
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: 17
        font.weight: index === wheel.currentIndex ? Font.DemiBold : Font.Normal
        opacity: 1.0 - Math.min(0.75, Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2))
    }

    // The band of the selected row.
    Rectangle {
        z: -1
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: wheel.availableHeight / wheel.visibleItemCount
        radius: 8
        color: Qt.rgba(0.5, 0.5, 0.5, 0.12)
    }

    Component.onCompleted: moveToSelected()
    onSelectedIndexChanged: Qt.callLater(moveToSelected)
    onCountChanged: Qt.callLater(moveToSelected)
    onCurrentIndexChanged: {
        if (currentIndex >= 0 && currentIndex !== selectedIndex)
            indexChosen(currentIndex)
    }
}
