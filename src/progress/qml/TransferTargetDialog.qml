import QtQuick
import QtQuick.Controls
import Zelmarik.Controls

// "Transfer to Account": the accounts a transfer may go to ({ name, uuid } each), listed by name, with "None";
// without any, "No progress account available to transfer to". Answers the chosen item; "None" and "Cancel"
// answer nothing.
SelectDialog {
    objectName: "transferTargetDialog"
    title: qsTr("Transfer to Account")
    noneLabel: qsTr("None")
    allowNone: items.length > 0
    labelOf: item => item.name
    sameItem: (a, b) => a.uuid === b.uuid
    emptyText: qsTr("No progress account available to transfer to")
}
