import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The list filter panel: the keyword, "Show Deleted", "Show Children" and "Show Hidden" over a working copy of a
// filter, read from its source when the panel is made; "Confirm" and "Clear" are the only ways out that change the
// source (FilterPanelModel). The short form (`deletedOnly`) offers "Show Deleted" alone.
//
//   FilterPanel {
//       source: "search"          // or "filter": the list filter of the lists
//       closeAfterClear: false    // a dialog closes on "Clear" (`finished`)
//       deletedOnly: false
//       showTags: true            // the tag selector ("More"), whose tags "Confirm" takes
//       onFinished: ...           // the source took a filter, or the full form was cleared with closeAfterClear
//   }
ColumnLayout {
    id: panel

    property string source: "filter"
    property bool closeAfterClear: false
    property bool deletedOnly: false
    property bool showTags: false
    readonly property alias model: panelModel
    readonly property alias keywordField: keywordField
    // The tag selector; null unless `showTags`.
    readonly property alias tagSection: tagLoader.item

    signal finished()

    objectName: "filterPanel"
    spacing: 8

    FilterPanelModel {
        id: panelModel
        source: panel.source
        deletedOnly: panel.deletedOnly
        tagSelectorShown: panel.showTags && !panel.deletedOnly
        Component.onCompleted: {
            keywordField.text = keyword
            if (tagLoader.item)
                tagLoader.item.initialTags = tags
        }
        onConfirmed: panel.finished()
        onCleared: {
            keywordField.text = ""
            if (tagLoader.item)
                tagLoader.item.clear()
            if (panel.closeAfterClear)
                panel.finished()
        }
    }

    component SwitchRow: AbstractButton {
        id: switchRow
        property bool on: false
        implicitWidth: rowContent.implicitWidth
        implicitHeight: 40
        contentItem: RowLayout {
            id: rowContent
            spacing: 4
            CheckBox {
                checked: switchRow.on
                onClicked: switchRow.clicked()
            }
            Label {
                text: switchRow.text
            }
        }
    }

    TextField {
        id: keywordField
        objectName: "keywordField"
        visible: !panel.deletedOnly
        Layout.fillWidth: true
        placeholderText: qsTr("Keyword...")
        placeholderTextColor: Theme.mutedText
        inputMethodHints: Qt.ImhNoPredictiveText
        EnterKey.type: Qt.EnterKeySearch
        rightPadding: clearKeyword.visible ? clearKeyword.width : 8
        onAccepted: focus = false
        ToolButton {
            id: clearKeyword
            objectName: "clearKeyword"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: keywordField.text !== ""
            icon.source: "icons/close.svg"
            icon.width: 16
            icon.height: 16
            Accessible.name: qsTr("Clear")
            onClicked: keywordField.text = ""
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        SwitchRow {
            objectName: "showDeletedSwitch"
            text: qsTr("Show Deleted")
            on: panelModel.includeDeleted
            onClicked: panelModel.includeDeleted = !panelModel.includeDeleted
        }
        SwitchRow {
            objectName: "showChildrenSwitch"
            visible: !panel.deletedOnly
            text: qsTr("Show Children")
            on: panelModel.includeChildren
            onClicked: panelModel.includeChildren = !panelModel.includeChildren
        }
        SwitchRow {
            objectName: "showHiddenSwitch"
            visible: !panel.deletedOnly
            text: qsTr("Show Hidden")
            on: panelModel.showHidden
            onClicked: panelModel.showHidden = !panelModel.showHidden
        }
    }
    Loader {
        id: tagLoader
        active: panelModel.tagSelectorShown
        visible: active
        Layout.fillWidth: true
        // The working filter's tags, read once when the panel is made.
        onLoaded: item.initialTags = panelModel.tags
        sourceComponent: TagFilterSection {}
    }
    RowLayout {
        Layout.alignment: Qt.AlignRight
        Button {
            objectName: "filterClear"
            flat: true
            text: qsTr("Clear")
            onClicked: panelModel.clear()
        }
        Button {
            objectName: "filterConfirm"
            // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
            // white text, which fades on the dark theme's light accent).
            Material.background: Theme.accent
            Material.foreground: Theme.textOn(Theme.accent)
            text: qsTr("Confirm")
            onClicked: {
                if (tagLoader.item)
                    panelModel.tags = tagLoader.item.selectedTags
                panelModel.confirm(keywordField.text)
            }
        }
    }
}
