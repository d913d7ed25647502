import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelmarik.PlanEdit

// The column of a field form: one labelled text row per field of the trigger's kind, each starting with the
// field's text in the draft when the form is first shown and writing every change straight into the draft. The
// labels and hints are the same English texts in every language.
ColumnLayout {
    id: form

    property TriggerEditorState editor
    // The rows: [{ field, label, hint }], the field by its key ("every", "ifValue", …).
    property var rows: []

    spacing: 12

    Repeater {
        model: form.rows
        delegate: LabeledTextRow {
            required property var modelData
            objectName: "field_" + modelData.field
            Layout.fillWidth: true
            label: modelData.label
            hint: modelData.hint
            onEdited: text => form.editor.editField(modelData.field, text)
            Component.onCompleted: text = form.editor.fieldText(modelData.field)
        }
    }
}
