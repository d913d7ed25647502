import QtQuick
import Zelmarik.PlanEdit

// Repeat every n days: the sentence, the count row and "From Day".
RepeatFormBody {
    id: form

    property TriggerEditorState editor
    readonly property alias state: daily

    objectName: "dailyForm"
    values: DailyFormState {
        id: daily
        editor: form.editor
    }
}
