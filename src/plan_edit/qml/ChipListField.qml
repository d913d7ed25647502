import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.PlanEdit

// A titled list of short texts shown as chips (the plan's "Tags" and "Except", the conditions of "Plan Controls"):
// the host's icon, the title with the chips below it, and an add button ("Add Tag") at the right. The add button
// asks for a text and a tap on a chip offers "Copy" and "Delete" (ChipListActions, on the page's screen port); the
// host gets the trimmed new text through `add` and a chip's text through `remove`.
//
//   ChipListField { title: qsTr("Tags"); items: …; iconSource: …; port: pagePort
//                   onAdd: text => …; onRemove: text => … }
Pane {
    id: field

    property string title: ""
    property var items: []
    property url iconSource: ""
    property alias port: actions.port
    readonly property alias actions: actions

    signal add(string text)
    signal remove(string text)

    padding: 0
    leftPadding: 16
    rightPadding: 4
    topPadding: 0
    bottomPadding: 8
    background: null

    ChipListActions {
        id: actions
        onAddRequested: text => field.add(text)
        onRemoveRequested: text => field.remove(text)
    }

    contentItem: RowLayout {
        spacing: 16
        // The icon, the title and the add button share one line of the add button's height.
        IconImage {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: (addButton.implicitHeight - 24) / 2
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            visible: field.iconSource.toString() !== ""
            source: field.iconSource
            sourceSize: Qt.size(24, 24)
            color: field.Material.foreground
            opacity: 0.7
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 2
            Label {
                objectName: "chipListTitle"
                Layout.fillWidth: true
                Layout.preferredHeight: addButton.implicitHeight
                verticalAlignment: Text.AlignVCenter
                text: field.title
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            Flow {
                objectName: "chipFlow"
                Layout.fillWidth: true
                visible: field.items.length > 0
                spacing: 8
                Repeater {
                    model: field.items
                    delegate: AbstractButton {
                        id: chip
                        required property string modelData
                        required property int index
                        objectName: "chip" + index
                        text: modelData
                        implicitHeight: 30
                        implicitWidth: Math.min(chipLabel.implicitWidth + 20, field.availableWidth - 40)
                        enabled: !actions.busy
                        onClicked: actions.tapChip(chip.text)
                        contentItem: Label {
                            id: chipLabel
                            text: chip.text
                            font.family: "monospace"
                            font.pixelSize: 13
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            radius: 8
                            color: Qt.rgba(field.Material.accent.r, field.Material.accent.g, field.Material.accent.b,
                                           chip.hovered ? 0.5 : 0.4)
                        }
                    }
                }
            }
        }
        ToolButton {
            id: addButton
            objectName: "chipListAdd"
            Layout.alignment: Qt.AlignTop
            icon.source: "qrc:/Zelmarik/Controls/icons/add.svg"
            enabled: !actions.busy
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Add Tag")
            Accessible.name: qsTr("Add Tag")
            onClicked: actions.addItem()
        }
    }
}
