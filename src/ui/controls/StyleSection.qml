import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The collapsible "Style" section of the task and plan editors, with the style's summary under its title: the
// reminder switch (not on a task, not on a sub-item) followed by `extra`, the colour, "Show in banner" (not on a
// sub-item), "Hide" and the separator. Every change goes to the editor's edit state (StyleSectionModel).
ColumnLayout {
    id: section

    property EntityEditModel editor: null
    // Shown right after the reminder switch, when that is shown (the plan editor's reminder problems).
    property Component extra: null
    property bool expanded: true
    readonly property alias styleModel: styleModel

    spacing: 0

    StyleSectionModel {
        id: styleModel
        editor: section.editor
    }

    function pickColor() {
        Popups.showColorPickerDialog(section, styleModel.colorValue).then(function (answer) {
            styleModel.applyPickedColor(answer)
        })
    }

    ItemDelegate {
        id: header
        objectName: "styleHeader"
        Layout.fillWidth: true
        onClicked: section.expanded = !section.expanded
        contentItem: RowLayout {
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "styleTitle"
                    Layout.fillWidth: true
                    text: qsTr("Style")
                    font.pixelSize: 16
                    font.weight: Font.Medium
                }
                RowLayout {
                    objectName: "styleSummary"
                    visible: styleModel.hasSummary
                    spacing: 6
                    Rectangle {
                        objectName: "styleSummarySwatch"
                        visible: styleModel.summaryColor !== ""
                        implicitWidth: 20
                        implicitHeight: 14
                        radius: 3
                        color: styleModel.summaryColor === "" ? "transparent" : styleModel.summaryColor
                        border.width: 1
                        border.color: Qt.rgba(0.62, 0.62, 0.62, 1)
                    }
                    Label {
                        objectName: "styleSummaryText"
                        visible: text !== ""
                        Layout.fillWidth: true
                        text: styleModel.summaryText
                        elide: Text.ElideRight
                        opacity: 0.7
                        font.pixelSize: 13
                    }
                }
            }
            IconImage {
                source: "icons/chevron_down.svg"
                sourceSize: Qt.size(20, 20)
                rotation: section.expanded ? 180 : 0
                color: section.Material.foreground
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: section.expanded
        spacing: 16

        ReminderSwitch {
            objectName: "styleReminder"
            visible: styleModel.offersReminder
            Layout.fillWidth: true
            value: styleModel.reminder
            onFlipped: value => styleModel.setReminder(value)
        }
        Loader {
            Layout.fillWidth: true
            active: styleModel.offersReminder && section.extra !== null
            visible: active
            sourceComponent: section.extra
        }

        ItemDelegate {
            objectName: "styleColor"
            Layout.fillWidth: true
            onClicked: section.pickColor()
            contentItem: RowLayout {
                spacing: 16
                IconImage {
                    source: "icons/palette.svg"
                    sourceSize: Qt.size(24, 24)
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 24
                    color: section.Material.foreground
                    opacity: 0.7
                }
                Label {
                    objectName: "styleColorLabel"
                    Layout.fillWidth: true
                    text: qsTr("Color")
                    font.pixelSize: 16
                }
                Rectangle {
                    objectName: "styleColorSquare"
                    implicitWidth: 24
                    implicitHeight: 24
                    radius: 4
                    color: styleModel.color === "" ? "transparent" : styleModel.color
                    border.width: 1
                    border.color: Qt.rgba(158 / 255, 158 / 255, 158 / 255, 1)
                }
            }
        }

        SwitchDelegate {
            id: banner
            objectName: "styleShowInBanner"
            visible: styleModel.offersShowInBanner
            Layout.fillWidth: true
            text: qsTr("Show in banner")
            icon.source: "icons/eye.svg"
            icon.color: styleModel.showInBanner ? Material.primary : Theme.mutedText
            checked: styleModel.showInBanner
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => styleModel.showInBanner)
                styleModel.setShowInBanner(wanted)
            }
        }

        SwitchDelegate {
            objectName: "styleHide"
            Layout.fillWidth: true
            text: qsTr("Hide")
            icon.source: "icons/eye_off.svg"
            icon.color: styleModel.hide ? Material.primary : Theme.mutedText
            checked: styleModel.hide
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => styleModel.hide)
                styleModel.setHide(wanted)
            }
        }

        SeparatorField {
            objectName: "styleSeparator"
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            initialText: styleModel.separator
            onEdited: text => styleModel.setSeparator(text)
        }
    }
}
