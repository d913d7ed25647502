import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Progress

// "Related Plans" (route "/progress/:progressId/plans"): the plans linked to an account as the plan lists show
// them, and below them the planned and proposed time of every linked plan (hidden ones too). It follows the plans
// as they are linked, unlinked or changed.
Page {
    id: page
    objectName: "relatedPlansPage"
    background: null

    // The account's id (Uuid URL text), given by the route.
    property string progressId: ""
    readonly property alias plans: related
    readonly property alias port: port

    PageScreenPort {
        id: port
    }

    RelatedPlansModel {
        id: related
        progressId: page.progressId
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 4
            ToolButton {
                objectName: "backButton"
                icon.source: "qrc:/Zelmarik/Controls/icons/arrow_back.svg"
                Accessible.name: qsTr("Back")
                onClicked: port.close()
            }
            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: qsTr("Related Plans")
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.Medium
            }
        }
    }

    BusyIndicator {
        objectName: "relatedPlansLoading"
        anchors.centerIn: parent
        visible: related.loading
        running: visible
    }

    Label {
        objectName: "relatedPlansError"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: !related.loading && related.errorText !== ""
        text: related.errorText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.error
    }

    Label {
        objectName: "noRelatedPlansText"
        anchors.centerIn: parent
        visible: !related.loading && related.errorText === "" && related.count === 0
        text: qsTr("No related plans")
        color: Theme.mutedText
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !related.loading && related.errorText === "" && related.count > 0
        spacing: 0

        ListView {
            id: list
            objectName: "relatedPlanList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: related
            ScrollBar.vertical: ScrollBar {}
            delegate: ColumnLayout {
                id: row
                required property var plan
                required property int index
                width: ListView.view.width
                spacing: 0
                PlanCard {
                    objectName: "relatedPlan" + index
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    plan: row.plan
                    port: page.port
                    language: PageHost.language
                }
                Rectangle {
                    visible: index < list.count - 1
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    implicitHeight: 1
                    color: Material.dividerColor
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Material.dividerColor
        }
        ColumnLayout {
            objectName: "relatedPlansFooter"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 12
            spacing: 6
            PlanTimeTotalRow {
                objectName: "plannedTotal"
                Layout.fillWidth: true
                label: qsTr("Planned")
                duration: related.plannedMillis
                color: Theme.dark ? Qt.lighter(Theme.primary, 1.4) : Theme.primary
            }
            PlanTimeTotalRow {
                objectName: "proposedTotal"
                Layout.fillWidth: true
                label: qsTr("Proposed")
                duration: related.proposedMillis
                color: Material.color(Material.Orange, Theme.dark ? Material.Shade300 : Material.Shade800)
            }
        }
    }
}
