import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "Type" of a pack variable: a drop-down of the six types by their labels; choosing one tells `typeChosen` with
// its index (string, integer, boolean, duration, time, date). A choice of nothing is ignored.
ColumnLayout {
    id: field

    property int type: 0

    signal typeChosen(int type)

    spacing: 8

    VariableTypeNames {
        id: typeNames
    }

    Label {
        text: qsTr("Type")
        color: Theme.mutedText
    }
    ComboBox {
        objectName: "varTypeField"
        Layout.fillWidth: true
        model: typeNames.labels
        currentIndex: field.type
        Accessible.name: qsTr("Type")
        onActivated: index => {
            if (index >= 0)
                field.typeChosen(index)
        }
    }
}
