import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// The collapsible "More" section at the end of the plan editor: whether the plan is active (when its rule says), its
// times, the plan pack it came from (the pack origin tile) and its sync rows, all of the stored plan.
ColumnLayout {
    id: section

    // The page's fields model (PlanFieldsModel).
    property PlanFieldsModel fields
    property bool expanded: false

    objectName: "planDetailsMore"
    spacing: 0

    component DetailRows: Repeater {
        delegate: Component {
          RowLayout {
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

    ItemDelegate {
        objectName: "planMoreHeader"
        Layout.fillWidth: true
        onClicked: section.expanded = !section.expanded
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
    }
    DetailRows {
        model: section.fields ? section.fields.detailsHead : null
    }
    PackOriginTile {
        visible: section.expanded && packPlanPath !== ""
        Layout.fillWidth: true
        packPlanPath: section.fields ? section.fields.packPlanPath : ""
    }
    DetailRows {
        model: section.fields ? section.fields.detailsTail : null
    }
}
