import QtQuick
import Zelmarik.PlanEdit

// The fields of a dynamic check: "About", "That" (a JSON object; a text that is none is not stored) and
// "Last Value". Its from is kept.
FieldTriggerForm {
    objectName: "dynCheckForm"
    rows: [
        { field: "about", label: "About", hint: "what to check" },
        { field: "that", label: "That", hint: "JSON object (e.g., {\"key\": \"value\"})" },
        { field: "lastValue", label: "Last Value", hint: "" },
    ]
}
