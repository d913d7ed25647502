import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "Select …": one item of a list, with an optional search field and an optional none entry. A tap on
// an item tells `chosen` and answers the item; the none entry tells `chosen` with null and answers
// nothing; "Cancel" answers nothing.
Dialog {
    id: dialog

    // Placed into the title: "Select " followed by it (the Japanese title puts it first).
    property string titleNoun: ""
    property string noneLabel: qsTr("None")
    property var items: []
    // The display label of an item.
    property var labelOf: function (item) { return String(item) }
    property var currentValue: null
    property var sameItem: function (a, b) { return a === b }
    property bool allowNone: false
    property bool searchable: false
    // Shown instead of the list when there is nothing to choose.
    property string emptyText: ""
    readonly property bool hasChoices: items.length > 0 || allowNone
    readonly property alias shownItems: shown

    signal chosen(var item)
    signal done(var value)

    property bool finished: false

    function finish(value) {
        finished = true
        done(value)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 440)
    height: Math.min(parent ? parent.height - 64 : 560, implicitHeight)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Select %1").arg(titleNoun)

    onAboutToShow: finished = false
    onClosed: {
        if (!finished)
            done(undefined)
    }

    SelectItemsModel {
        id: shown
        labels: dialog.items.map(item => dialog.labelOf(item))
        query: search.text
    }

    component Entry: ItemDelegate {
        id: entry
        property bool selected: false
        width: ListView.view ? ListView.view.width : implicitWidth
        contentItem: Label {
            text: entry.text
            elide: Text.ElideRight
            maximumLineCount: 1
            font.weight: entry.selected ? Font.DemiBold : Font.Normal
        }
        background: Rectangle {
            color: entry.selected ? Qt.rgba(dialog.Material.primary.r, dialog.Material.primary.g,
                                            dialog.Material.primary.b, 0.1)
                                  : entry.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.1) : "transparent"
        }
    }

    contentItem: ColumnLayout {
        spacing: 8

        TextField {
            id: search
            objectName: "selectSearch"
            visible: dialog.searchable && dialog.hasChoices
            Layout.fillWidth: true
            placeholderText: qsTr("Search")
            placeholderTextColor: Theme.mutedText
            leftPadding: 40
            background: Rectangle {
                implicitHeight: 44
                radius: 22
                color: "transparent"
                border.width: search.activeFocus ? 2 : 1
                border.color: search.activeFocus ? dialog.Material.accent : Theme.mutedText
            }
            Button {
                enabled: false
                flat: true
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                icon.source: "icons/search.svg"
                background: null
            }
        }

        ListView {
            id: list
            objectName: "selectList"
            visible: dialog.hasChoices
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            clip: true
            model: shown
            header: Entry {
                objectName: "selectNone"
                visible: dialog.allowNone
                height: visible ? implicitHeight : 0
                text: dialog.noneLabel
                selected: dialog.currentValue === null || dialog.currentValue === undefined
                onClicked: {
                    dialog.chosen(null)
                    dialog.close()
                }
            }
            delegate: Entry {
                required property string label
                required property int sourceIndex
                objectName: "selectItem" + sourceIndex
                text: label
                selected: dialog.currentValue !== null && dialog.currentValue !== undefined
                          && dialog.sameItem(dialog.items[sourceIndex], dialog.currentValue)
                onClicked: {
                    const item = dialog.items[sourceIndex]
                    dialog.chosen(item)
                    dialog.finish(item)
                }
            }
            ScrollBar.vertical: ScrollBar {}
        }

        Label {
            objectName: "selectEmpty"
            visible: !dialog.hasChoices
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: dialog.emptyText !== "" ? dialog.emptyText : qsTr("No items available")
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "selectCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
    }
}
