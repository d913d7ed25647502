import QtQuick
import QtQuick.Controls
import Zelmarik.Controls

// "Select tags": one of the tags the plans use, searchable, without a none entry and with nothing marked. While
// the tags load, or when no plan has one, it says "No items available" and can only be cancelled. Answers the
// chosen tag's text.
SelectDialog {
    id: picker

    objectName: "tagPickerDialog"
    titleNoun: qsTr("tags")
    searchable: true
    allowNone: false
    items: tags.tags

    PlanTagsModel {
        id: tags
    }
}
