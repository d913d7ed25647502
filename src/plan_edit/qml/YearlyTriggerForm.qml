import QtQuick
import Zelmarik.PlanEdit

// Repeat every n years: the sentence, the count row, the day-position row (a date is a month and a day) and
// "From Day" shown as a year.
RepeatFormBody {
    id: form

    property TriggerEditorState editor
    readonly property alias state: yearly

    objectName: "yearlyForm"
    values: YearlyFormState {
        id: yearly
        editor: form.editor
    }
    middle: DayPositionRow {
        form: yearly
    }
}
