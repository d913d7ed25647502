import QtQuick
import Zelmarik.PlanEdit

// The fields of a dependency rule: the tag it follows, and the optional "After" and "Before". Its from is kept.
FieldTriggerForm {
    objectName: "dependForm"
    rows: [
        { field: "ifValue", label: "If Value (tag)", hint: "tag or 'tag1 and tag2'" },
        { field: "after", label: "After", hint: "(optional, e.g., 2d or Sat)" },
        { field: "before", label: "Before", hint: "(optional, e.g., 2d or Sat)" },
    ]
}
