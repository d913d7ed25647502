import QtQuick
import Zelmarik.PlanEdit

// The fields of an advanced rule: "From", "Every" (a period), and the lists "On" and "Last".
FieldTriggerForm {
    objectName: "advancedForm"
    rows: [
        { field: "from", label: "From", hint: "start date (optional)" },
        { field: "every", label: "Every", hint: "period (e.g., 1d, 1week)" },
        { field: "on", label: "On", hint: "(optional, comma separated, e.g., 1d, 2Sat)" },
        { field: "last", label: "Last", hint: "(optional, comma separated, e.g., 1d, 2Sat)" },
    ]
}
