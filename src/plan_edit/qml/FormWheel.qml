import QtQuick
import Zelmarik.Controls

// A wheel of the trigger forms whose texts stay fixed for its life: a new list makes a new wheel. A wheel handed a
// shorter list would move to an index of it by itself and report that as the user's choice; a new wheel starts on
// the selected index and reports only what the user turns it to.
Item {
    id: holder

    property var texts: []
    property int selectedIndex: 0
    property int rowHeight: 32
    // The index the wheel on screen stands on.
    readonly property int currentIndex: current ? current.currentIndex : -1

    signal indexChosen(int index)

    property Item current: null
    // Changes only with the list itself (an equal text tells nothing).
    readonly property string listKey: JSON.stringify(texts)

    implicitWidth: 80
    implicitHeight: 96

    Repeater {
        model: [holder.listKey]
        delegate: WheelColumn {
            required property string modelData
            width: holder.width
            height: holder.height
            rowHeight: holder.rowHeight
            texts: JSON.parse(modelData)
            selectedIndex: holder.selectedIndex
            onIndexChosen: index => holder.indexChosen(index)
            Component.onCompleted: holder.current = this
        }
    }
}
