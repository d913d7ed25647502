import QtQuick
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Task

// One row of the day's timeline: the item's row filling the width and its rail beside it, on the left or
// on the right, both as high as the row.
//
//   TimelineRow {
//       width: ListView.view.width
//       item: model.item           // the day item (DayItemValue), as for TaskListRow
//       mark: marks.revision, marks.get(index)  // its mark from a TimelineMarksModel over the same items, in
//                                               // list order (the revision makes the binding follow recompute())
//       position: "right"          // the settings' timeline position: "left" or "right"
//   }
RowLayout {
    id: timelineRow

    property var item
    property var mark: ({})
    // "left" or "right".
    property string position: "right"

    readonly property alias row: itemRow

    spacing: 0
    layoutDirection: position === "left" ? Qt.RightToLeft : Qt.LeftToRight

    TaskListRow {
        id: itemRow
        Layout.fillWidth: true
        item: timelineRow.item
    }
    TimelineRail {
        objectName: "timelineRail"
        Layout.fillHeight: true
        Layout.preferredWidth: 16
        mark: timelineRow.mark
        side: timelineRow.position
    }
}
