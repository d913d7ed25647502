import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// "Change Description Source": the plan's own text ("Internal", one line or a list of lines) or the clippings of a
// category. Taps change the dialog's choice only; "Confirm" (disabled for Clippings without a category) writes it
// into the editor's draft. Answers true after "Confirm", false after "Cancel", undefined when dismissed.
Dialog {
    id: dialog

    // The plan editor whose draft the dialog switches.
    property alias editor: choice.editor
    readonly property alias choice: choice

    signal done(var value)

    property var answer: undefined

    objectName: "descriptionSourceDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 24 : 408, 408)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    // The overlay may stand outside the themed window content.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    title: qsTr("Change Description Source")

    onAboutToShow: answer = undefined
    onClosed: done(answer)

    DescriptionSourceModel {
        id: choice
    }

    // A choice with its check mark.
    component ChoiceTile: ItemDelegate {
        id: tile
        property bool chosen: false
        Layout.fillWidth: true
        width: ListView.view ? ListView.view.width : implicitWidth
        leftPadding: 8
        rightPadding: 8
        highlighted: chosen
        Accessible.role: Accessible.RadioButton
        Accessible.checked: chosen
        contentItem: RowLayout {
            spacing: 8
            Label {
                objectName: "tileText"
                Layout.fillWidth: true
                text: tile.text
                elide: Text.ElideRight
                font.weight: tile.chosen ? Font.DemiBold : Font.Normal
                color: tile.chosen ? tile.Material.accentColor : tile.Material.foreground
            }
            IconImage {
                objectName: "tileCheck"
                visible: tile.chosen
                source: "qrc:/Zelmarik/Controls/icons/check.svg"
                sourceSize: Qt.size(20, 20)
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                color: tile.Material.accentColor
            }
        }
    }

    component Header: Label {
        Layout.fillWidth: true
        leftPadding: 8
        bottomPadding: 4
        font.pixelSize: 13
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        color: Theme.mutedText
    }

    // The box of the two columns: the sources take two parts of its width, the options three.
    contentItem: Item {
        objectName: "descriptionSourceBox"
        implicitWidth: 360
        implicitHeight: 280

        RowLayout {
            anchors.fill: parent
            spacing: 0

            ColumnLayout {
                objectName: "sourceColumn"
                Layout.fillWidth: false
                Layout.fillHeight: true
                Layout.preferredWidth: (parent.width - 9) * 2 / 5
                Layout.maximumWidth: Layout.preferredWidth
                spacing: 0
                Header {
                    text: qsTr("Source")
                }
                ChoiceTile {
                    objectName: "sourceInternal"
                    text: qsTr("Internal")
                    chosen: choice.source !== "clipping"
                    onClicked: choice.source = "internal"
                }
                ChoiceTile {
                    objectName: "sourceClipping"
                    text: qsTr("Clippings")
                    chosen: choice.source === "clipping"
                    onClicked: choice.source = "clipping"
                }
                Item {
                    Layout.fillHeight: true
                }
            }

            Rectangle {
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                color: dialog.Material.dividerColor
            }

            ColumnLayout {
                objectName: "optionColumn"
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0
                Header {
                    text: choice.source === "clipping" ? qsTr("Category") : qsTr("Format")
                }
                ListView {
                    objectName: "categoryList"
                    visible: choice.source === "clipping"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: choice.categoryNames
                    ScrollBar.vertical: ScrollBar {}
                    delegate: ChoiceTile {
                        required property string modelData
                        required property int index
                        objectName: "category_" + index
                        text: modelData
                        chosen: choice.selectedIndex === index
                        onClicked: choice.selectedIndex = index
                    }
                }
                ChoiceTile {
                    objectName: "formatSingle"
                    visible: choice.source !== "clipping"
                    text: qsTr("Switch to Single Line")
                    chosen: !choice.multiLine
                    onClicked: choice.multiLine = false
                }
                ChoiceTile {
                    objectName: "formatMulti"
                    visible: choice.source !== "clipping"
                    text: qsTr("Switch to Multi-line")
                    chosen: choice.multiLine
                    onClicked: choice.multiLine = true
                }
                Item {
                    visible: choice.source !== "clipping"
                    Layout.fillHeight: true
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "descriptionSourceCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: {
                dialog.answer = false
                dialog.close()
            }
        }
        Button {
            objectName: "descriptionSourceConfirm"
            flat: true
            enabled: choice.canConfirm
            text: qsTr("Confirm")
            onClicked: {
                if (!choice.confirm())
                    return
                dialog.answer = true
                dialog.close()
            }
        }
    }
}
