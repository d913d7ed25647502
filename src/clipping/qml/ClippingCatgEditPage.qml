import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Clipping

// "Edit Category" of a clipping category, in the common editor frame: the name, the order number, the automatic
// filing rules (one per line), "Deduplicate", "Fetch title" and the category's sync flag (shown, not changed here).
// The frame's "Delete Category" asks with the category's name; its "Copy" opens this editor on a copy, which goes
// to the end of the list when saved (so the copy shows no order number).
EntityEditorFrame {
    id: frame
    objectName: "clippingCatgEditPage"

    // The loaded category's editor (a ClippingCatgEditModel).
    required property var model

    title: model.copyMode ? qsTr("Copy Category") : qsTr("Edit Category")
    editor: model
    // A copy is not stored yet: nothing to delete.
    showDelete: !model.copyMode
    deleteTitle: qsTr("Delete Category")
    deleteMessage: model.name
    background: null

    // The fields start from the stored category and keep what is typed.
    Component.onCompleted: {
        nameField.text = model.initialName
        seqField.text = model.initialSeq
        rulesField.text = model.initialRules
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12

            TextField {
                id: nameField
                objectName: "catgNameField"
                Layout.fillWidth: true
                placeholderText: qsTr("Name")
                placeholderTextColor: Theme.mutedText
                Accessible.name: qsTr("Name")
                onTextChanged: frame.model.setName(text)
            }
            TextField {
                id: seqField
                objectName: "catgSeqField"
                visible: !frame.model.copyMode
                Layout.fillWidth: true
                placeholderText: qsTr("Seq")
                placeholderTextColor: Theme.mutedText
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                Accessible.name: qsTr("Seq")
                onTextChanged: frame.model.setSeqText(text)
            }
            Label {
                Layout.topMargin: 4
                text: qsTr("Auto category rules")
                color: Theme.mutedText
            }
            TextArea {
                id: rulesField
                objectName: "catgRulesField"
                Layout.fillWidth: true
                Layout.minimumHeight: 3 * rulesMetrics.lineSpacing + 24
                wrapMode: TextEdit.Wrap
                placeholderText: qsTr("One trigger word per line. New clippings whose content contains any of these are filed into this category automatically.")
                placeholderTextColor: Theme.mutedText
                leftPadding: 12
                rightPadding: 12
                topPadding: 12
                bottomPadding: 12
                Accessible.name: qsTr("Auto category rules")
                onTextChanged: frame.model.setRulesText(text)
                FontMetrics {
                    id: rulesMetrics
                    font: rulesField.font
                }
                background: Rectangle {
                    color: "transparent"
                    radius: 4
                    border.width: rulesField.activeFocus ? 2 : 1
                    border.color: rulesField.activeFocus ? Material.accentColor : Theme.mutedText
                }
            }
            SwitchDelegate {
                objectName: "catgDedupSwitch"
                Layout.fillWidth: true
                Layout.leftMargin: -16
                Layout.rightMargin: -16
                icon.source: "icons/filter_off.svg"
                text: qsTr("Deduplicate")
                checked: frame.model.dedup
                onToggled: frame.model.dedup = checked
                contentItem: SwitchRowText {
                    iconSource: "icons/filter_off.svg"
                    title: qsTr("Deduplicate")
                    subtitle: qsTr("Reject new clippings whose content already exists.")
                    rightPadding: 48
                }
                Material.background: "transparent"
            }
            SwitchDelegate {
                objectName: "catgFetchTitleSwitch"
                Layout.fillWidth: true
                Layout.leftMargin: -16
                Layout.rightMargin: -16
                icon.source: "icons/title.svg"
                text: qsTr("Fetch title")
                checked: frame.model.shouldProcess
                onToggled: frame.model.shouldProcess = checked
                contentItem: SwitchRowText {
                    iconSource: "icons/title.svg"
                    title: qsTr("Fetch title")
                    subtitle: qsTr("Fetch the web page title for clippings that contain a link.")
                    rightPadding: 48
                }
                Material.background: "transparent"
            }
            // The category's sync flag is shown here; it is changed nowhere in this editor.
            SyncSwitch {
                objectName: "catgSyncSwitch"
                Layout.fillWidth: true
                Layout.leftMargin: -16
                Layout.rightMargin: -16
                value: frame.model.enableSync
                enabled: false
            }
        }
    }

    // A switch row's icon, title and subtitle; the switch itself stays where the row draws it.
    component SwitchRowText: RowLayout {
        property url iconSource
        property string title: ""
        property string subtitle: ""
        property real rightPadding: 0
        spacing: 16
        IconImage {
            Layout.alignment: Qt.AlignVCenter
            source: parent.iconSource
            sourceSize: Qt.size(24, 24)
            color: Theme.mutedText
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.rightMargin: parent.rightPadding
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: parent.parent.title
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: parent.parent.subtitle
                font.pixelSize: 13
                wrapMode: Text.Wrap
                color: Theme.mutedText
            }
        }
    }
}
