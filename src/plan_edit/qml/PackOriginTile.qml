import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// The origin row of a plan installed from a plan pack (the plan's "More" section shows it when the plan has a pack
// plan path): a box icon, "Plan Packs", and the pack's version with the number of the pack's plan (a path that does
// not read, as it stands). It has no tap action.
Item {
    id: tile

    property alias packPlanPath: origin.path
    readonly property alias subtitle: origin.subtitle

    objectName: "packOriginTile"
    implicitWidth: 360
    implicitHeight: row.implicitHeight + 16

    PackOriginModel {
        id: origin
        language: PageHost.language
    }

    RowLayout {
        id: row
        x: 16
        y: 8
        width: parent.width - 32
        spacing: 16
        IconImage {
            source: "qrc:/Zelmarik/Controls/icons/box.svg"
            sourceSize: Qt.size(24, 24)
            color: Theme.mutedText
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "packOriginTitle"
                Layout.fillWidth: true
                text: qsTr("Plan Packs")
                elide: Text.ElideRight
                font.pixelSize: 15
            }
            Label {
                objectName: "packOriginSubtitle"
                Layout.fillWidth: true
                text: origin.subtitle
                elide: Text.ElideRight
                font.pixelSize: 13
                color: Theme.mutedText
            }
        }
    }
}
