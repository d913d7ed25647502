import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Task

// The collapsible "More" section at the end of the task pages: "As preset task" with its switch (a stored task with
// an id), "Which Day" (a virtual task), then the stored task's "Update At", "Create At" and sync rows.
ColumnLayout {
    id: section

    // The page's editor (a TaskEditModel, or a virtual task's PTaskEditModel).
    property EntityEditModel editor: null
    property bool expanded: false
    readonly property alias model: moreModel

    spacing: 0

    TaskDetailsMoreModel {
        id: moreModel
        editor: section.editor
    }

    ItemDelegate {
        objectName: "taskMoreHeader"
        Layout.fillWidth: true
        contentItem: RowLayout {
            spacing: 8
            Label {
                Layout.fillWidth: true
                text: qsTr("More")
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            IconImage {
                source: section.expanded ? "qrc:/Zelmarik/Controls/icons/expand_less.svg"
                                         : "qrc:/Zelmarik/Controls/icons/chevron_down.svg"
                sourceSize: Qt.size(20, 20)
                color: Theme.mutedText
            }
        }
        onClicked: section.expanded = !section.expanded
    }

    component InfoRow: RowLayout {
        property url iconSource
        property string title
        property string subtitle
        Layout.fillWidth: true
        Layout.preferredHeight: 56
        spacing: 16
        IconImage {
            source: parent.iconSource
            sourceSize: Qt.size(22, 22)
            color: section.Material.foreground
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: parent.parent.title
                elide: Text.ElideRight
            }
            Label {
                objectName: "moreRowValue"
                Layout.fillWidth: true
                text: parent.parent.subtitle
                color: Theme.mutedText
                elide: Text.ElideRight
            }
        }
    }

    RowLayout {
        objectName: "presetRow"
        visible: section.expanded && moreModel.showPreset
        Layout.fillWidth: true
        Layout.preferredHeight: 56
        spacing: 16
        IconImage {
            source: "icons/bookmark.svg"
            sourceSize: Qt.size(22, 22)
            color: section.Material.foreground
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("As preset task")
            elide: Text.ElideRight
        }
        Switch {
            objectName: "presetSwitch"
            checked: moreModel.preset
            Accessible.name: qsTr("As preset task")
            onToggled: {
                moreModel.setPreset(checked)
                // The switch follows the reloaded list, not the tap.
                checked = Qt.binding(() => moreModel.preset)
            }
        }
    }

    InfoRow {
        objectName: "whichDayRow"
        visible: section.expanded && moreModel.whichDay !== ""
        iconSource: "qrc:/Zelmarik/Controls/icons/calendar.svg"
        title: qsTr("Which Day")
        subtitle: moreModel.whichDay
    }

    Repeater {
        model: moreModel.rows
        delegate: InfoRow {
            required property string label
            required property string value
            required property int index
            objectName: "moreDetailRow"
            visible: section.expanded
            iconSource: index === 0 ? "icons/update.svg"
                                    : index === 1 ? "icons/add_circle.svg" : "qrc:/Zelmarik/Controls/icons/sync.svg"
            title: label
            subtitle: value
        }
    }
}
