import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One option of a RadioOptionGroup: a radio button for `value` in front of the label (14). It shows as chosen when
// its value is the group's; a tap anywhere on the row, or on the button, tells the nearest enclosing group of its
// value's type the row's value (again when it is already chosen). Outside such a group a tap does nothing.
ItemDelegate {
    id: row

    property string label: ""
    property var value

    // The nearest enclosing group whose values are of this row's type; null without one.
    readonly property Item group: {
        for (let item = row.parent; item; item = item.parent) {
            if (item.isRadioOptionGroup === true && item.valueType === typeof row.value)
                return item
        }
        return null
    }

    // The row's value is the group's: its radio button shows as chosen.
    readonly property bool chosen: group !== null && group.value === row.value

    width: parent ? parent.width : implicitWidth
    text: label
    font.pixelSize: 14
    onClicked: choose()

    function choose() {
        if (group)
            group.chosen(row.value)
    }

    contentItem: Row {
        spacing: 8
        RadioButton {
            id: radio
            objectName: "radioButton"
            anchors.verticalCenter: parent.verticalCenter
            padding: 0
            checked: row.chosen
            // The button follows the group's value only: a click reports and leaves the showing to the group.
            onToggled: {
                checked = Qt.binding(() => row.chosen)
                row.choose()
            }
            Accessible.name: row.label
        }
        Label {
            objectName: "radioLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: row.availableWidth - radio.width - parent.spacing
            text: row.label
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
    }
}
