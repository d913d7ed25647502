import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelmarik.Controls

// "Plans" of the pack editor: one row per template, rendered with the variables' defaults or samples (its
// description on up to two lines, or "Plan is empty"; its time taken, comment, tags and non-idempotent features
// below), dragged by the handle to reorder, and "Add Plan", which adds a new template with the next id.
TitledSection {
    id: section
    objectName: "packPlansSection"

    property var model: null

    // A row was tapped: the editor of that template.
    signal openPlan(int index)

    title: qsTr("Plans")

    function subtitleOf(row) {
        const parts = row.parts.slice()
        if (row.features.length > 0)
            parts.push(qsTr("Not idempotent") + ": " + row.features.join(", "))
        return parts.join(" · ")
    }

    ReorderableListView {
        objectName: "packPlansList"
        Layout.fillWidth: true
        Layout.preferredHeight: contentHeight
        visible: count > 0
        interactive: false
        model: section.model ? section.model.planRows : []
        rowDelegate: PackItemRow {
            readonly property var row: parent && parent.rowData ? parent.rowData.modelData : null
            readonly property int rowIndex: parent ? parent.rowIndex : -1
            objectName: "packPlanRow" + rowIndex
            letter: "P"
            titleLines: 2
            title: row && row.title.length > 0 ? row.title : qsTr("Plan is empty")
            subtitle: row ? section.subtitleOf(row) : ""
            onTapped: section.openPlan(rowIndex)
        }
        onMoveRequested: (from, to) => section.model.movePlan(from, to)
    }

    PackAddRow {
        objectName: "addPlanRow"
        Layout.fillWidth: true
        label: qsTr("Add Plan")
        onTapped: section.model.addPlan()
    }
}
