import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A row that shows one choice among items ("Parent Task", "Category", "Progress Account"): the label,
// and below it the chosen item's label or `noneText`. Unless read-only, a tap opens the select dialog
// with a none entry; the choice (null for none) is handed to `chosen`. The tile never changes `value`.
ItemDelegate {
    id: tile

    property url iconSource
    property string label: ""
    property string noneText: qsTr("None")
    property var value: null
    property var options: []
    // The display label of an item.
    property var labelOf: function (item) { return String(item) }
    property var sameItem: function (a, b) { return a === b }
    property bool searchable: false
    property bool readOnly: false
    default property alias trailing: trailingArea.data

    readonly property bool hasValue: value !== null && value !== undefined
    readonly property string valueText: hasValue ? labelOf(value) : noneText

    signal chosen(var item)

    function openDialog() {
        const dialog = Qt.createComponent("SelectDialog.qml").createObject(tile, {
            titleNoun: tile.label,
            noneLabel: tile.noneText,
            items: tile.options,
            labelOf: tile.labelOf,
            sameItem: tile.sameItem,
            currentValue: tile.value,
            allowNone: true,
            searchable: tile.searchable,
        })
        dialog.chosen.connect(item => tile.chosen(item))
        dialog.done.connect(() => dialog.destroy())
        dialog.open()
    }

    width: parent ? parent.width : implicitWidth
    hoverEnabled: !readOnly
    onClicked: {
        if (!readOnly)
            openDialog()
    }

    contentItem: TileContent {
        iconSource: tile.iconSource
        label: tile.label
        valueText: tile.valueText
        valueName: "selectionTileValue"
        valueLines: 2
        // A row, whose size counts only the children shown: a hidden one (a reason button with no reason) kept its
        // width, which the label lost.
        Row {
            id: trailingArea
            visible: children.length > 0
        }
    }
}
