import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress

// "Related Plans" on an account's page: how many plans the lists show of those linked to the account, and the time
// of all of them. Shown only when a linked plan is shown; the header opens the related plans page.
Pane {
    id: card
    objectName: "relatedPlansCard"

    // The account's id (Uuid URL text).
    property string progressId: ""
    readonly property alias plans: related

    visible: !related.loading && related.errorText === "" && related.count > 0
    padding: 12
    background: Rectangle {
        radius: 12
        color: Theme.card
    }

    RelatedPlansModel {
        id: related
        progressId: card.progressId
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        NavigationRow {
            objectName: "relatedPlansHeader"
            Layout.fillWidth: true
            sidePadding: 0
            iconSource: Qt.resolvedUrl("icons/list.svg")
            title: qsTr("Related Plans")
            titleFont.pixelSize: 17
            titleFont.weight: Font.Medium
            onTapped: ScreenHost.router.push("/progress/" + card.progressId + "/plans")
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Label {
                objectName: "relatedPlansCount"
                Layout.fillWidth: true
                text: qsTr("Plans") + " " + related.count
                elide: Text.ElideRight
            }
            Label {
                objectName: "relatedPlansTime"
                text: qsTr("Total Time") + " " + related.totalTimeText
                elide: Text.ElideRight
            }
        }
    }
}
