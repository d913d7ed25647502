import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The tag selector of the list filter panel: a collapsible "More" holding the tags gathered so far as small chips
// (each with a mark that removes it) and a "tags" field with a "Search" button. The done key adds the typed text and
// the search button a tag the plans use (TagPickerDialog); both are trimmed, blank ones ignored, and the field is
// emptied once a text was taken. The panel reads `selectedTags` when it applies the filter and calls `clear` when it
// resets it (TagFilterState).
ColumnLayout {
    id: section

    property bool expanded: false
    // The tags the section starts with; set once by the panel.
    property alias initialTags: tagState.initialTags
    readonly property alias selectedTags: tagState.selectedTags
    readonly property alias field: tagField

    function clear() {
        tagState.clear()
    }

    // The text typed or picked.
    function add(text) {
        if (tagState.add(text))
            tagField.text = ""
    }

    objectName: "tagFilterSection"
    spacing: 6

    TagFilterState {
        id: tagState
    }

    ItemDelegate {
        objectName: "tagFilterToggle"
        Layout.fillWidth: true
        leftPadding: 4
        text: qsTr("More")
        icon.source: section.expanded ? "icons/expand_less.svg" : "icons/chevron_down.svg"
        icon.width: 20
        icon.height: 20
        onClicked: section.expanded = !section.expanded
    }

    Flow {
        objectName: "tagFilterChips"
        visible: section.expanded && tagState.selectedTags.length > 0
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: tagState.selectedTags
            delegate: Rectangle {
                id: chip
                required property string modelData
                required property int index
                objectName: "tagFilterChip" + index
                readonly property string tag: modelData
                height: 28
                width: Math.min(chipRow.implicitWidth + 16, section.width)
                radius: 14
                color: Qt.rgba(section.Material.accent.r, section.Material.accent.g, section.Material.accent.b, 0.18)
                RowLayout {
                    id: chipRow
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 4
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: chip.tag
                        elide: Text.ElideRight
                        font.pixelSize: 13
                    }
                    ToolButton {
                        objectName: "tagFilterChipRemove"
                        Layout.preferredWidth: 22
                        Layout.preferredHeight: 22
                        padding: 2
                        icon.source: "icons/close.svg"
                        icon.width: 14
                        icon.height: 14
                        Accessible.name: qsTr("Delete")
                        onClicked: tagState.remove(chip.tag)
                    }
                }
            }
        }
    }

    RowLayout {
        visible: section.expanded
        Layout.fillWidth: true
        spacing: 4
        TextField {
            id: tagField
            objectName: "tagFilterField"
            Layout.fillWidth: true
            placeholderText: qsTr("tags")
            placeholderTextColor: Theme.mutedText
            inputMethodHints: Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeyDone
            onAccepted: section.add(text)
        }
        ToolButton {
            objectName: "tagFilterSearch"
            icon.source: "icons/search.svg"
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Search")
            Accessible.name: qsTr("Search")
            onClicked: {
                Popups.showTagPickerDialog(section).then(picked => {
                    // Only while the section is still shown.
                    if (picked !== undefined && picked !== null && section && section.visible)
                        section.add(String(picked))
                })
            }
        }
    }
}
