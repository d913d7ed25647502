import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress

// The collapsible "More" section at the end of an account's page: "View Related Things" (the search page for what
// is linked to the account, in the page's place), the times of creation and of the last change, and the sync rows,
// all of the account as edited. It starts collapsed.
ColumnLayout {
    id: section
    objectName: "progressMoreSection"

    // The page's ProgressAccountModel.
    property var account: null
    property bool expanded: false
    readonly property alias more: more

    spacing: 0

    ProgressMoreModel {
        id: more
        account: section.account
    }

    ItemDelegate {
        id: header
        objectName: "moreHeader"
        Layout.fillWidth: true
        contentItem: RowLayout {
            spacing: 8
            Label {
                Layout.fillWidth: true
                text: qsTr("More")
                font.pixelSize: 17
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            IconImage {
                sourceSize: Qt.size(20, 20)
                source: section.expanded ? "qrc:/Zelmarik/Controls/icons/expand_less.svg"
                                         : "qrc:/Zelmarik/Controls/icons/chevron_down.svg"
                color: Theme.mutedText
            }
        }
        onClicked: section.expanded = !section.expanded
    }

    NavigationRow {
        objectName: "viewRelatedThings"
        visible: section.expanded
        Layout.fillWidth: true
        iconSource: "qrc:/Zelmarik/Controls/icons/task.svg"
        title: qsTr("View Related Things")
        onTapped: more.viewRelatedThings()
    }

    Repeater {
        objectName: "moreRows"
        model: more.rows
        delegate: RowLayout {
            required property int index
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
                objectName: "moreValue" + index
                text: value
                elide: Text.ElideMiddle
                Layout.maximumWidth: section.width * 0.6
            }
        }
    }
}
