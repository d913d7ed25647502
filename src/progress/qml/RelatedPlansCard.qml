import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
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

    visible: !related.loading && related.error === "" && related.count > 0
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

        ItemDelegate {
            objectName: "relatedPlansHeader"
            Layout.fillWidth: true
            leftPadding: 0
            rightPadding: 0
            contentItem: RowLayout {
                spacing: 8
                IconImage {
                    sourceSize: Qt.size(22, 22)
                    source: "icons/list.svg"
                    color: Theme.primary
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Related Plans")
                    font.pixelSize: 17
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                IconImage {
                    sourceSize: Qt.size(20, 20)
                    source: "qrc:/Zelmarik/Controls/icons/chevron_right.svg"
                    color: Theme.mutedText
                }
            }
            onClicked: ScreenHost.router.push("/progress/" + card.progressId + "/plans")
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
