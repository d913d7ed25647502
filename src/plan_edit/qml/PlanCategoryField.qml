import QtQuick
import QtQuick.Controls
import Zelmarik.Controls
import Zelmarik.PlanEdit

// The plan's category: "Category" with the chosen category's name, or "Uncategorized"; a tap chooses among the plan
// categories (or none). The choice changes the draft only; Save stores it.
SelectionTile {
    id: field

    // The page's fields model (PlanFieldsModel).
    property PlanFieldsModel fields

    objectName: "planCategoryField"
    iconSource: "qrc:/Zelmarik/Controls/icons/folder.svg"
    label: qsTr("Category")
    noneText: qsTr("Uncategorized")
    options: fields ? fields.categories : []
    value: fields ? fields.category : null
    labelOf: item => item.name
    sameItem: (a, b) => a !== null && b !== null && a.uuid === b.uuid
    onChosen: item => fields.chooseCategory(item ? item.uuid : "")
}
