import QtQuick
import Zelmarik.PlanEdit

// The fields of a date rule: "Every" and "On", each a comma-separated list.
FieldTriggerForm {
    objectName: "dateListForm"
    rows: [
        { field: "every", label: "Every", hint: "dates (e.g., 1,3,5 or Mon,Wed)" },
        { field: "on", label: "On", hint: "dates (optional)" },
    ]
}
