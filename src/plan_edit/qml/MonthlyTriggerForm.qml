import QtQuick
import Zelmarik.PlanEdit

// Repeat every n months, or every year in one month: the sentence, the count row (the months from December back to
// January, then 1 … 99; only "1" for a date), the day-position row and "From Day" shown as a month.
RepeatFormBody {
    id: form

    property TriggerEditorState editor
    readonly property alias state: monthly

    objectName: "monthlyForm"
    values: MonthlyFormState {
        id: monthly
        editor: form.editor
    }
    middle: DayPositionRow {
        form: monthly
    }
}
