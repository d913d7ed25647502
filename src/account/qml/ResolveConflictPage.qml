import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Account

// Settles one record in conflict with the sync server ("/me/sync-resolve/:type/:uuid"): the cloud copy against the
// local one (for a task, the fields that differ), and the two choices at the bottom, "Local overrides cloud" and
// "Cloud overrides local", each after its confirmation. Either success closes the page with true. A type outside the
// six kinds gives the "Unknown type" page.
Page {
    id: page
    objectName: "resolveConflictPage"
    background: null

    property string entityType: ""
    property string entityUuid: ""
    readonly property alias model: model
    readonly property alias port: port
    readonly property string pageTitle: model.knownType ? qsTr("Resolve Conflict") : qsTr("Unknown type")

    PageScreenPort {
        id: port
    }

    ResolveConflictModel {
        id: model
        objectName: "resolveModel"
        entityType: page.entityType
        entityUuid: page.entityUuid
        port: port
    }

    Keys.onEscapePressed: port.close()

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 4
            ToolButton {
                objectName: "backButton"
                icon.source: "icons/back.svg"
                Accessible.name: qsTr("Back")
                onClicked: port.close()
            }
            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: page.pageTitle
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.Medium
            }
        }
    }

    // The centred text of the states without a comparison.
    component CentredText: Label {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, implicitWidth)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        opacity: 0.8
    }

    Item {
        anchors.fill: parent

        CentredText {
            objectName: "unknownTypeText"
            visible: !model.knownType
            text: qsTr("Unknown entity type")
        }
        BusyIndicator {
            objectName: "loadingIndicator"
            anchors.centerIn: parent
            visible: model.knownType && model.loading
            running: visible
        }
        CentredText {
            objectName: "loadFailedText"
            visible: model.knownType && !model.loading && !model.hasCloudCopy
            text: model.errorText !== "" ? model.errorText : qsTr("Failed to fetch cloud data.")
        }

        Flickable {
            id: scroller
            objectName: "comparison"
            anchors.fill: parent
            visible: model.knownType && !model.loading && model.hasCloudCopy
            contentHeight: column.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                x: Math.max(16, (scroller.width - width) / 2)
                y: 16
                width: Math.min(scroller.width - 32, 720)
                spacing: 12

                NoticeCard {
                    objectName: "noticeCard"
                    Layout.fillWidth: true
                    visible: model.notice !== ""
                    message: model.notice
                }
                NoticeCard {
                    objectName: "errorCard"
                    Layout.fillWidth: true
                    visible: model.errorText !== ""
                    isError: true
                    message: model.errorText
                }
                Label {
                    objectName: "noComparisonText"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    visible: !model.isTask
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    opacity: 0.8
                    text: qsTr("This type doesn't support showing differences yet")
                }
                Label {
                    objectName: "noLocalText"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    visible: model.isTask && !model.hasLocalCopy
                    horizontalAlignment: Text.AlignHCenter
                    opacity: 0.8
                    text: qsTr("Local") + ": —"
                }
                Label {
                    objectName: "noDifferencesText"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    visible: model.isTask && model.hasLocalCopy && model.differences.length === 0
                    horizontalAlignment: Text.AlignHCenter
                    opacity: 0.8
                    text: qsTr("No differences")
                }
                Repeater {
                    objectName: "differences"
                    model: page.model.isTask && page.model.hasLocalCopy ? page.model.differences : []
                    delegate: FieldCompareCard {
                        required property var modelData
                        Layout.fillWidth: true
                        title: modelData.label
                        localValue: modelData.local
                        cloudValue: modelData.cloud
                    }
                }
            }
        }
    }

    // One of the two choices: its icon, or a small progress indicator while it runs, beside its text, which wraps in a
    // narrow window.
    component ChoiceButton: Button {
        id: choice
        property string iconSource: ""
        property bool running: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        font.capitalization: Font.MixedCase
        contentItem: RowLayout {
            spacing: 8
            Item {
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                IconImage {
                    anchors.fill: parent
                    visible: !choice.running
                    source: choice.iconSource
                    sourceSize: Qt.size(22, 22)
                    color: choice.Material.foreground
                    opacity: choice.enabled ? 1 : 0.5
                }
                BusyIndicator {
                    objectName: choice.objectName + "Busy"
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    visible: choice.running
                    running: visible
                }
            }
            Label {
                Layout.fillWidth: true
                text: choice.text
                font: choice.font
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                opacity: choice.enabled ? 1 : 0.5
            }
        }
    }

    footer: Pane {
        visible: model.knownType
        padding: 12
        background: Rectangle {
            color: Theme.surface
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.dark ? "#33ffffff" : "#1f000000"
            }
        }
        RowLayout {
            anchors.fill: parent
            spacing: 12
            ChoiceButton {
                objectName: "useLocalButton"
                enabled: model.actionsEnabled
                text: qsTr("Local overrides cloud")
                iconSource: "icons/upload.svg"
                running: model.usingLocal
                onClicked: model.confirmUseLocalVersion()
            }
            ChoiceButton {
                objectName: "useCloudButton"
                enabled: model.actionsEnabled
                text: qsTr("Cloud overrides local")
                iconSource: "icons/download.svg"
                running: model.usingCloud
                onClicked: model.confirmUseCloudVersion()
            }
        }
    }
}
