import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Account
import Zelmarik.Task
import Zelmarik.PlanEdit
import Zelmarik.Progress

// "Sync" ("/me/sync-dashboard"): the "Data" card, whose "Free up sync space" asks the sync server to clean up what
// this device deleted, and the "Conflicts" card with the records in conflict, grouped as tasks, plans and progress
// accounts, and plan categories ("Other"), each in its ordinary list row, which opens the record's own page. The
// lists are read when the page opens and again on the app bar's refresh.
Page {
    id: page
    objectName: "syncDashboardPage"

    readonly property alias port: port
    readonly property alias lists: lists
    readonly property alias cleanup: cleanup
    property alias messageArea: port.messageArea

    // Every list read, and none holds a record.
    readonly property bool noConflicts: lists.tasksLoaded && lists.plansLoaded && lists.progressLoaded
                                        && lists.categoriesLoaded && lists.tasks.length === 0
                                        && lists.plans.length === 0 && lists.progress.length === 0
                                        && lists.categories.length === 0
    readonly property bool hasPlansOrProgress: lists.plans.length > 0 || lists.progress.length > 0

    function handleBack() {
        port.close()
        return true
    }

    background: Rectangle { color: Theme.background }

    PageScreenPort {
        id: port
    }

    ConflictListsModel {
        id: lists
        objectName: "conflictLists"
        port: port
        language: PageHost.language
    }

    CloudCleanupModel {
        id: cleanup
        objectName: "cloudCleanup"
        port: port
    }

    Keys.onEscapePressed: port.close()

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 0
            ToolButton {
                objectName: "syncDashboardBack"
                icon.source: "qrc:/Zelmarik/Controls/icons/arrow_back.svg"
                Accessible.name: qsTr("Back")
                onClicked: port.close()
            }
            Label {
                objectName: "syncDashboardTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 4
                text: qsTr("Sync")
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Label.ElideRight
            }
            ToolButton {
                objectName: "syncDashboardRefresh"
                icon.source: "icons/refresh.svg"
                onClicked: lists.refresh()
            }
        }
    }

    // A card of the dashboard: its heading, then its content.
    component DashboardCard: Pane {
        id: card
        property string title: ""
        default property alias content: column.data

        Layout.fillWidth: true
        padding: 16
        Material.elevation: 1
        // The surface under the rows, whose own cards stand out on it.
        background: Rectangle {
            radius: 12
            color: Theme.surface
            border.width: 1
            border.color: Qt.rgba(0.5, 0.5, 0.5, 0.18)
        }
        contentItem: ColumnLayout {
            id: column
            spacing: 12
            Label {
                objectName: "cardHeading"
                Layout.fillWidth: true
                text: card.title
                font.pixelSize: 18
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
        }
    }

    // One line in the theme's primary colour above a section's rows.
    component SubHeading: Label {
        Layout.fillWidth: true
        color: Theme.primary
        font.pixelSize: 14
        font.weight: Font.Medium
        elide: Text.ElideRight
    }

    // The small centred spinner of a section whose list is still being read.
    component SectionSpinner: BusyIndicator {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 24
        implicitHeight: 24
        padding: 0
        running: visible
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 32, 720)
            x: (scroller.availableWidth - width) / 2
            spacing: 16

            Item { Layout.preferredHeight: 0 }

            DashboardCard {
                objectName: "dataCard"
                title: qsTr("Data")

                Label {
                    objectName: "dataText"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: page.Material.secondaryTextColor
                    text: qsTr("Data you delete on this device can still occupy cloud sync space. Tap to notify the "
                               + "server to clean up that deleted data and reduce the sync space used.")
                }
                SyncActionButton {
                    objectName: "freeUpSpaceButton"
                    text: qsTr("Free up sync space")
                    iconSource: "icons/cloud_upload.svg"
                    running: cleanup.cleaning
                    enabled: !cleanup.cleaning
                    onClicked: cleanup.requestCloudSpaceCleanup()
                }
            }

            DashboardCard {
                objectName: "conflictsCard"
                title: qsTr("Conflicts")

                Label {
                    objectName: "noConflictsText"
                    Layout.fillWidth: true
                    visible: page.noConflicts
                    wrapMode: Text.Wrap
                    color: page.Material.secondaryTextColor
                    text: qsTr("No conflicts")
                }

                ColumnLayout {
                    objectName: "tasksSection"
                    Layout.fillWidth: true
                    visible: !page.noConflicts && (!lists.tasksLoaded || lists.tasks.length > 0)
                    spacing: 8
                    SectionSpinner {
                        objectName: "tasksSpinner"
                        visible: !lists.tasksLoaded
                    }
                    SubHeading {
                        visible: lists.tasks.length > 0
                        text: qsTr("Tasks")
                    }
                    Repeater {
                        objectName: "taskRows"
                        model: lists.tasks
                        TaskListRow {
                            required property var modelData
                            required property int index
                            objectName: "conflictTask" + index
                            Layout.fillWidth: true
                            item: modelData.item
                        }
                    }
                }

                ColumnLayout {
                    objectName: "plansSection"
                    Layout.fillWidth: true
                    visible: !page.noConflicts
                             && (page.hasPlansOrProgress || !lists.plansLoaded || !lists.progressLoaded)
                    spacing: 8
                    SectionSpinner {
                        objectName: "plansSpinner"
                        visible: !page.hasPlansOrProgress
                    }
                    SubHeading {
                        visible: page.hasPlansOrProgress
                        text: qsTr("Plans & Progress")
                    }
                    Repeater {
                        objectName: "planRows"
                        model: lists.plans
                        PlanCard {
                            required property var modelData
                            required property int index
                            objectName: "conflictPlan" + index
                            Layout.fillWidth: true
                            plan: modelData.item
                            port: page.port
                            language: PageHost.language
                        }
                    }
                    Repeater {
                        objectName: "progressRows"
                        model: lists.progress
                        ProgressAccountCard {
                            required property var modelData
                            required property int index
                            objectName: "conflictProgress" + index
                            Layout.fillWidth: true
                            name: modelData.name
                            subtitle: modelData.subtitle
                            value: modelData.value
                            warning: modelData.warning
                            deleted: modelData.deleted
                            onTapped: lists.openProgress(modelData.uuid)
                        }
                    }
                }

                ColumnLayout {
                    objectName: "otherSection"
                    Layout.fillWidth: true
                    visible: !page.noConflicts && (!lists.categoriesLoaded || lists.categories.length > 0)
                    spacing: 8
                    SectionSpinner {
                        objectName: "categoriesSpinner"
                        visible: !lists.categoriesLoaded
                    }
                    SubHeading {
                        visible: lists.categories.length > 0
                        text: qsTr("Other")
                    }
                    Repeater {
                        objectName: "categoryRows"
                        model: lists.categories
                        PlanCatgTile {
                            required property var modelData
                            required property int index
                            objectName: "conflictCategory" + index
                            Layout.fillWidth: true
                            category: modelData.item
                            port: page.port
                        }
                    }
                }
            }

            Item { Layout.preferredHeight: 16 }
        }
    }
}
