import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One scroll wheel of texts, the column of every picker. It turns by dragging, by the mouse wheel (one row a notch)
// and by a click on a row, and reports each index the user turns it to; when the caller passes another selected
// index inside the list, the wheel moves there after the current frame, which is no choice of the user's (so a wheel
// whose list arrives after its index never reports the first row as chosen).
//
// With the keyboard focus (a click or Tab gives it) it also takes keys: Up and Down turn it a row, Page Up and Page
// Down five rows, Home and End to the first and last row, and typed digits go straight to the row of that number
// ("5" then "1" is 51 on a wheel of minutes; a digit that makes no row starts a new number). Left and Right go to the
// wheel before or after it. Enter and Escape are left to the picker around it (confirm, cancel).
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

    // Typed digits that name a row so far; a new focus, an arrow key or a digit that makes no row starts over.
    property string typed: ""

    // The row whose text is the number `value`; -1 when none is.
    function rowOfNumber(value) {
        for (let i = 0; i < count; ++i) {
            const text = String(texts[i]).trim()
            if (/^[0-9]+$/.test(text) && parseInt(text, 10) === value)
                return i
        }
        return -1
    }

    // The longest number among the rows, in digits.
    function longestNumber() {
        let longest = 0
        for (let i = 0; i < count; ++i) {
            const text = String(texts[i]).trim()
            if (/^[0-9]+$/.test(text))
                longest = Math.max(longest, text.length)
        }
        return longest
    }

    // A typed digit: the number typed so far followed by it, or the digit alone when that makes no row.
    function typeDigit(digit) {
        let candidate = typed + digit
        let row = candidate.length <= longestNumber() ? rowOfNumber(parseInt(candidate, 10)) : -1
        if (row < 0) {
            candidate = digit
            row = rowOfNumber(parseInt(digit, 10))
        }
        if (row < 0)
            return false
        typed = candidate
        jumpTo(row)
        return true
    }

    // A keyboard move goes there at once (the wheel's own animation crawls through every row in between).
    function jumpTo(index) {
        const target = Math.max(0, Math.min(count - 1, index))
        if (target === currentIndex)
            return
        positionViewAtIndex(target, Tumbler.Center)
        turnTo(target)
    }

    implicitWidth: 56
    implicitHeight: 160
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    onActiveFocusChanged: typed = ""

    Keys.onPressed: event => {
        const step = {
            [Qt.Key_Up]: -1, [Qt.Key_Down]: 1, [Qt.Key_PageUp]: -5, [Qt.Key_PageDown]: 5,
        }[event.key]
        if (step !== undefined) {
            typed = ""
            jumpTo(currentIndex + step)
            event.accepted = true
        } else if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
            typed = ""
            jumpTo(event.key === Qt.Key_Home ? 0 : count - 1)
            event.accepted = true
        } else if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
            typeDigit(String(event.key - Qt.Key_0))
            event.accepted = true
        } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
            const next = column.nextItemInFocusChain(event.key === Qt.Key_Right)
            if (next && next !== column && next instanceof Tumbler)
                next.forceActiveFocus(event.key === Qt.Key_Right ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            event.accepted = true
        }
    }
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
            onTapped: {
                column.forceActiveFocus(Qt.MouseFocusReason)
                column.turnTo(rowLabel.index)
            }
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

    // The band of the selected row; outlined in the accent while the wheel has the keyboard.
    Rectangle {
        objectName: "wheelBand"
        z: -1
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: column.availableHeight / column.visibleItemCount
        radius: 8
        color: Qt.rgba(0.5, 0.5, 0.5, 0.12)
        border.width: column.activeFocus ? 2 : 0
        border.color: column.Material.accentColor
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
