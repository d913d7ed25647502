import QtQuick
import Zelmarik.Task

// "Parent Plan": the plan a plan is put under, among the plans of its category under the list filter, but the plan
// itself and those below it.
ParentTile {
    objectName: "parentPlanTile"
    label: qsTr("Parent Plan")
}
