import QtQuick
import Zelmarik.PlanEdit

// The triggers of a plan draft, one row each in list order. A row's answer replaces its trigger (saved) or removes
// it (deleted), through the list's model, which asks on the page's screen port. A plain column: rows that the model
// adds after the section is laid out still stack one under the other.
Column {
    id: section

    // The list and its actions (a PlanTriggersModel).
    property PlanTriggersModel triggers

    spacing: 0

    Repeater {
        model: section.triggers
        delegate: TriggerRow {
            required property int index
            // The model's roles fill the row's own properties.
            required label
            required sentence
            objectName: "triggerRow" + index
            enabled: !section.triggers.busy
            onOpenRequested: (simple, deletable) => section.triggers.editTriggerAt(index, simple, deletable)
        }
    }
}
