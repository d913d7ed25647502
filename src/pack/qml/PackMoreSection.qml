import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// "More" of the pack editor, collapsed at first: the format and package versions, the author ("You" when there is
// none), whether the pack is idempotent with its reason, and the pack's sync rows.
ColumnLayout {
    id: section
    objectName: "packMoreSection"

    property var model: null
    property bool expanded: false
    readonly property color errorColor: Theme.error

    spacing: 0

    ItemDelegate {
        objectName: "packMoreHeader"
        Layout.fillWidth: true
        text: qsTr("More")
        icon.source: "qrc:/Zelmarik/Controls/icons/chevron_down.svg"
        icon.width: 20
        icon.height: 20
        onClicked: section.expanded = !section.expanded
    }

    component InfoRow: RowLayout {
        property url iconSource
        property string label: ""
        property string value: ""
        property string explanation: ""
        property color iconColor: Theme.mutedText
        visible: section.expanded
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.minimumHeight: 40
        spacing: 12
        IconImage {
            source: parent.iconSource
            sourceSize: Qt.size(20, 20)
            color: parent.iconColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "moreLabel"
                Layout.fillWidth: true
                text: parent.parent.label
                elide: Text.ElideRight
            }
            Label {
                objectName: "moreExplanation"
                Layout.fillWidth: true
                visible: text.length > 0
                text: parent.parent.explanation
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Theme.mutedText
            }
        }
        Label {
            objectName: "moreValue"
            text: parent.value
            elide: Text.ElideMiddle
            Layout.maximumWidth: section.width * 0.5
        }
    }

    InfoRow {
        objectName: "formatVersionRow"
        iconSource: "qrc:/Zelmarik/Controls/icons/info.svg"
        label: qsTr("Format Version")
        value: section.model ? String(section.model.formatVersion) : ""
    }
    InfoRow {
        objectName: "packageVersionRow"
        iconSource: "qrc:/Zelmarik/Controls/icons/segment.svg"
        label: qsTr("Package Version")
        value: section.model ? section.model.packageVersion : ""
    }
    InfoRow {
        objectName: "authorRow"
        iconSource: "qrc:/Zelmarik/Controls/icons/person.svg"
        label: qsTr("Author")
        value: section.model && section.model.author.length > 0 ? section.model.author : qsTr("You")
    }
    InfoRow {
        objectName: "idempotencyRow"
        readonly property bool idempotent: section.model ? section.model.idempotent : true
        iconSource: idempotent ? "qrc:/Zelmarik/Controls/icons/check_circle.svg" : "icons/error.svg"
        iconColor: idempotent ? Theme.mutedText : section.errorColor
        label: idempotent ? qsTr("Idempotent") : qsTr("Not idempotent")
        explanation: idempotent ? qsTr("No matter how many times it is inferred, the plan itself never changes.")
                     : section.model && section.model.features.length > 0
                       ? qsTr("Not idempotent, because %1 is used.").arg(section.model.features.join(", "))
                       : ""
    }

    Repeater {
        model: section.model ? section.model.syncRows : null
        delegate: InfoRow {
            required property var model
            label: model.label
            value: model.value
            iconSource: "qrc:/Zelmarik/Controls/icons/sync.svg"
        }
    }
}
