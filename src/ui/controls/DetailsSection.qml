import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The collapsible "More" section at the end of an edit page: the record's times and its sync rows.
ColumnLayout {
    id: section

    // The rows to show (a DetailRowsModel).
    property alias rows: repeater.model
    property bool expanded: false

    spacing: 0

    ItemDelegate {
        objectName: "detailsHeader"
        Layout.fillWidth: true
        text: qsTr("More")
        icon.source: "icons/chevron_down.svg"
        icon.width: 20
        icon.height: 20
        onClicked: section.expanded = !section.expanded
    }

    Repeater {
        id: repeater
        delegate: RowLayout {
            required property string label
            required property string value
            visible: section.expanded
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.preferredHeight: 40
            spacing: 12
            Label {
                Layout.fillWidth: true
                text: label
                color: Theme.mutedText
                elide: Text.ElideRight
            }
            Label {
                text: value
                elide: Text.ElideMiddle
                Layout.maximumWidth: section.width * 0.6
            }
        }
    }
}
