import QtQuick

// The group around RadioOptionRows: it holds the current value and tells a newly chosen one through `chosen`; the
// caller keeps the value and sets it again. `valueType` names the type of its values (typeof in JavaScript): a row
// serves the nearest enclosing group of its value's type.
Item {
    id: group

    property var value
    property string valueType: "string"
    // Marks the item as a radio group for the rows inside it.
    readonly property bool isRadioOptionGroup: true

    signal chosen(var value)

    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
}
