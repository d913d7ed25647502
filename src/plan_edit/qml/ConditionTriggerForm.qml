import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// Follow a condition (a tag of other plans): the sentence, the condition field with a search of the plans' tags,
// the day-position row ("immediately", or a number of days or weekdays "after" or "before") and "From Day".
ColumnLayout {
    id: form

    property TriggerEditorState editor
    readonly property alias state: condition
    readonly property alias conditionField: conditionRow

    // Offers the plans' tags; a picked one replaces the whole condition.
    function searchTag() {
        Popups.showTagPickerDialog(form).then(tag => {
            if (tag === undefined || tag === null || !form)
                return
            // The field follows the form's condition.
            condition.setCondition(tag)
        })
    }

    objectName: "conditionForm"
    spacing: 0

    ConditionFormState {
        id: condition
        editor: form.editor
    }

    TriggerSentence {
        Layout.fillWidth: true
        text: condition.sentence
    }
    Item { implicitHeight: 30 }
    LabeledTextRow {
        id: conditionRow
        objectName: "conditionField"
        Layout.fillWidth: true
        label: qsTr("Condition")
        hint: qsTr("Tags")
        onEdited: text => condition.setCondition(text)
        suffix: ToolButton {
            objectName: "conditionSearch"
            icon.source: "qrc:/Zelmarik/Controls/icons/search.svg"
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Search")
            onClicked: form.searchTag()
        }
        text: condition.condition
    }
    DayPositionRow {
        Layout.fillWidth: true
        Layout.topMargin: 8
        form: condition
    }
    Item { implicitHeight: 20 }
    FromDayField {
        Layout.fillWidth: true
        date: condition.fromDate
        unit: condition.fromUnit
        onPicked: date => condition.pickFrom(date)
    }
    Item { implicitHeight: 10 }
}
