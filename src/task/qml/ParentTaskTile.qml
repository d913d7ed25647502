import QtQuick
import Zelmarik.Task

// "Parent Task": the stored task a task is put under, among the tasks the day view lists (its day and filter), but the
// task itself and those below it. Shown with "None" alone while a network failure keeps the list away.
ParentTile {
    objectName: "parentTaskTile"
    label: qsTr("Parent Task")
}
