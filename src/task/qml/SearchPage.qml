import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Task

// The search page ("/search"): the filter panel in its full form on the search page's own query, and under it the
// stored tasks of all days that match it, newest first, twenty at a time. A confirmed filter becomes the query; the
// panel stays as it was confirmed. Leaving the page ends its searches; the query stays for the next visit.
Page {
    id: page

    readonly property alias panel: filterPanel
    readonly property alias results: resultsList

    objectName: "searchPage"
    title: qsTr("Search")

    PageScreenPort {
        id: port
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 4
            ToolButton {
                objectName: "drawerButton"
                visible: port.stackIndex <= 0
                icon.source: "qrc:/Zelmarik/Controls/icons/menu.svg"
                Accessible.name: qsTr("Open navigation menu")
                onClicked: PageHost.openDrawer()
            }
            ToolButton {
                objectName: "backButton"
                visible: port.stackIndex > 0
                icon.source: "qrc:/Zelmarik/Controls/icons/arrow_back.svg"
                Accessible.name: qsTr("Back")
                onClicked: port.close()
            }
            Label {
                Layout.fillWidth: true
                text: page.title
                elide: Label.ElideRight
                font.pixelSize: 20
                font.weight: Font.Medium
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Pane {
            Layout.fillWidth: true
            Layout.maximumWidth: 760
            Layout.alignment: Qt.AlignHCenter
            padding: 12
            background: null
            FilterPanel {
                id: filterPanel
                width: parent.width
                source: "search"
                closeAfterClear: false
                deletedOnly: false
                showTags: true
            }
        }
        MenuSeparator {
            Layout.fillWidth: true
            topPadding: 0
            bottomPadding: 0
        }
        SearchResultsList {
            id: resultsList
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
