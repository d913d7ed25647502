import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Task

// The results of the search page's query: nothing while it asks for nothing, "error: " and the failure's text, "No
// results", or the list: "Total Time" and the total (an 8-pixel gap without one), one task row per found task (no
// leading control, no slide actions), then "Load more" while more results exist (a progress indicator while a page
// loads, the failure of the last one above it), else "No more".
Item {
    id: results

    readonly property alias model: searchModel
    readonly property alias view: list
    property real maximumWidth: 760

    SearchPageModel {
        id: searchModel
    }

    Label {
        objectName: "searchError"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: searchModel.status === "error"
        text: searchModel.errorText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: results.Material.color(Material.Red)
    }

    Label {
        objectName: "noResults"
        anchors.centerIn: parent
        visible: searchModel.status === "empty"
        text: qsTr("No results")
        opacity: 0.7
    }

    ListView {
        id: list
        objectName: "searchResults"
        anchors.fill: parent
        visible: searchModel.status === "results"
        clip: true
        model: searchModel
        spacing: 0
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // A new search starts at its top, the total in view.
        property string shownStatus: ""
        Connections {
            target: searchModel
            function onStateChanged() {
                if (searchModel.status === "results" && list.shownStatus !== "results")
                    Qt.callLater(list.positionViewAtBeginning)
                list.shownStatus = searchModel.status
            }
        }

        header: Item {
            width: list.width
            height: searchModel.totalTimeText !== "" ? totalLabel.implicitHeight + 16 : 8
            Label {
                id: totalLabel
                objectName: "totalTime"
                visible: searchModel.totalTimeText !== ""
                x: Math.max(16, (list.width - results.maximumWidth) / 2 + 16)
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Total Time") + " " + searchModel.totalTimeText
                font.weight: Font.Medium
            }
        }

        delegate: Item {
            id: resultRow
            required property var model
            required property int index
            width: list.width
            height: row.height
            TaskListRow {
                id: row
                objectName: "searchRow" + resultRow.index
                x: Math.max(8, (list.width - results.maximumWidth) / 2 + 8)
                width: Math.min(list.width - 16, results.maximumWidth - 16)
                item: resultRow.model.item
                hideControls: true
            }
        }

        footer: ColumnLayout {
            width: list.width
            spacing: 4
            Item { Layout.preferredHeight: 4 }
            Label {
                objectName: "loadMoreError"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: list.width - 32
                visible: searchModel.loadMoreError !== ""
                text: searchModel.loadMoreError
                wrapMode: Text.Wrap
                color: results.Material.color(Material.Red)
            }
            Button {
                objectName: "loadMoreButton"
                Layout.alignment: Qt.AlignHCenter
                visible: searchModel.hasMore
                enabled: !searchModel.isLoadingMore
                flat: true
                text: searchModel.isLoadingMore ? "" : qsTr("Load more")
                onClicked: searchModel.loadMore()
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    running: searchModel.isLoadingMore
                    visible: running
                }
            }
            Label {
                objectName: "noMore"
                Layout.alignment: Qt.AlignHCenter
                visible: !searchModel.hasMore
                text: qsTr("No more")
                opacity: 0.6
            }
            Item { Layout.preferredHeight: 16 }
        }
    }
}
