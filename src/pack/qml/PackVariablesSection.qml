import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelmarik.Controls

// "Variables" of the pack editor: one row per variable (its name, or "Variable Name" while it has none; its label,
// type and default below), dragged by the handle to reorder, and "Add Variable", which adds a blank row at the end.
// A tap on a row asks to open the variable's editor.
TitledSection {
    id: section
    objectName: "packVariablesSection"

    property var model: null
    property var typeNames: null

    signal openVariable(int index)

    title: qsTr("Variables")

    function subtitleOf(row) {
        const parts = []
        if (row.name.length > 0)
            parts.push(row.name)
        parts.push(typeNames ? typeNames.label(row.type) : "")
        if (row.defaultText.length > 0)
            parts.push(qsTr("Default") + ": " + row.defaultText)
        return parts.join(" · ")
    }

    ReorderableListView {
        objectName: "packVariablesList"
        Layout.fillWidth: true
        Layout.preferredHeight: contentHeight
        visible: count > 0
        interactive: false
        model: section.model ? section.model.variableRows : []
        rowDelegate: PackItemRow {
            readonly property var row: parent && parent.rowData ? parent.rowData.modelData : null
            readonly property int rowIndex: parent ? parent.rowIndex : -1
            objectName: "packVariableRow" + rowIndex
            letter: "V"
            title: row && row.varName.length > 0 ? row.varName : qsTr("Variable Name")
            subtitle: row ? section.subtitleOf(row) : ""
            onTapped: section.openVariable(rowIndex)
        }
        onMoveRequested: (from, to) => section.model.moveVariable(from, to)
    }

    PackAddRow {
        objectName: "addVariableRow"
        Layout.fillWidth: true
        label: qsTr("Add Variable")
        onTapped: section.model.addVariable()
    }
}
