import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.PlanEdit
import Zelmarik.Controls

// "Description" of a plan draft, by the shape of its description (DescriptionSectionModel):
// - a clipping source: a card (its page opens on a tap) and the "Format" field;
// - a list of texts: the count beside the title, "Edit" (one description per line), the items in a bordered box of
//   at most 105 pixels, or half the available height once expanded ("Expand" / "Collapse" for more than 5 items);
// - anything else: the plain text field ("error behavior" for a description that cannot be read).
// A source and a list also show the "Current" counter. The fields take the draft's text only when it differs, so
// typing keeps the cursor where it is.
//
//   DescriptionSection { editor: planEditor; port: pagePort; availableHeight: page.height }
ColumnLayout {
    id: section

    property alias editor: desc.editor
    property alias port: desc.port
    // The height the layout offers; the window's when the layout sets none.
    property real availableHeight: Window.height > 0 ? Window.height : 600
    // The list box's height limit is lifted to half the available height.
    property bool expanded: false
    readonly property alias description: desc

    objectName: "descriptionSection"
    spacing: 8

    DescriptionSectionModel {
        id: desc
        onChanged: section.followDraft()
        Component.onCompleted: section.followDraft()
    }

    // Writes the draft's texts into the fields only where they differ.
    function followDraft() {
        if (desc.shape === "text" && plainField.text !== desc.plainText)
            plainField.text = desc.plainText
        if (desc.shape === "source" && formatField.text !== desc.format)
            formatField.text = desc.format
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 8
        spacing: 8
        Label {
            objectName: "descriptionTitle"
            text: qsTr("Description")
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
        Label {
            objectName: "descriptionCount"
            Layout.fillWidth: true
            visible: desc.shape === "list"
            text: desc.countText
            color: Theme.mutedText
            wrapMode: Text.Wrap
        }
        Item {
            Layout.fillWidth: true
            visible: desc.shape !== "list"
        }
        Button {
            objectName: "descriptionEdit"
            visible: desc.shape === "list"
            enabled: !desc.busy
            flat: true
            text: qsTr("Edit")
            icon.source: "qrc:/Zelmarik/Controls/icons/edit.svg"
            icon.width: 18
            icon.height: 18
            onClicked: desc.editLines()
        }
    }

    // ---- a source ----
    ItemDelegate {
        objectName: "descriptionSourceCard"
        visible: desc.shape === "source"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        leftPadding: 12
        rightPadding: 8
        onClicked: desc.openSource()
        background: Rectangle {
            radius: 12
            color: Qt.rgba(section.Material.accent.r, section.Material.accent.g, section.Material.accent.b, 0.1)
            border.width: 1
            border.color: Qt.rgba(section.Material.accent.r, section.Material.accent.g, section.Material.accent.b, 0.3)
        }
        contentItem: RowLayout {
            spacing: 12
            IconImage {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                source: "qrc:/Zelmarik/PlanEdit/icons/link.svg"
                sourceSize: Qt.size(24, 24)
                color: section.Material.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "descriptionSourceTitle"
                    Layout.fillWidth: true
                    text: desc.sourceTitle
                    color: Theme.mutedText
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "descriptionSourceName"
                    Layout.fillWidth: true
                    text: desc.sourceName
                    font.pixelSize: 16
                    elide: Text.ElideRight
                }
            }
            IconImage {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                source: "qrc:/Zelmarik/Controls/icons/chevron_right.svg"
                sourceSize: Qt.size(20, 20)
                color: Theme.mutedText
            }
        }
    }
    Label {
        visible: desc.shape === "source"
        Layout.leftMargin: 16
        Layout.topMargin: 4
        text: qsTr("Format")
        color: Theme.mutedText
    }
    TextArea {
        id: formatField
        objectName: "descriptionFormat"
        visible: desc.shape === "source"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        wrapMode: TextEdit.Wrap
        placeholderText: qsTr("e.g. prefix text {{ content }}")
        placeholderTextColor: Theme.mutedText
        onTextChanged: if (desc.shape === "source" && text !== desc.format) desc.setDescFormat(text)
    }

    // ---- a list of texts ----
    Rectangle {
        id: listBox
        objectName: "descriptionListBox"
        visible: desc.shape === "list"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        property real limit: section.expanded ? section.availableHeight / 2 : 105
        Layout.preferredHeight: Math.min(linesView.contentHeight + 16, limit)
        Behavior on limit { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: Theme.mutedText
        ListView {
            id: linesView
            objectName: "descriptionLines"
            anchors.fill: parent
            anchors.margins: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            spacing: 6
            model: desc.lines
            ScrollBar.vertical: ScrollBar {}
            delegate: Label {
                required property string modelData
                width: ListView.view.width
                text: modelData
                wrapMode: Text.Wrap
            }
        }
    }
    Button {
        objectName: "descriptionExpand"
        visible: desc.shape === "list" && desc.lines.length > 5
        Layout.alignment: Qt.AlignRight
        Layout.rightMargin: 8
        flat: true
        text: section.expanded ? qsTr("Collapse") : qsTr("Expand")
        onClicked: section.expanded = !section.expanded
    }

    // ---- anything else ----
    TextArea {
        id: plainField
        objectName: "descriptionText"
        visible: desc.shape === "text"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        wrapMode: TextEdit.Wrap
        placeholderText: qsTr("Enter description")
        placeholderTextColor: Theme.mutedText
        onTextChanged: if (desc.shape === "text" && text !== desc.plainText) desc.setDescText(text)
    }

    CounterRow {
        objectName: "descriptionCurrent"
        visible: desc.showCurrent
        Layout.fillWidth: true
        title: qsTr("Current")
        value: desc.index
        emptyText: ""
        onChange: step => desc.stepIndex(step)
    }
}
