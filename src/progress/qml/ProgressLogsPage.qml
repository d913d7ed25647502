import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress

// "Change Log" (route "/progress/:progressId/logs"): how one account developed over a range of days. The range
// button picks the range (the last seven days at first), the net change over it on the right; the balance and the
// totals at the end of each day, the amount completed per day, then every log entry of the account's mode, newest
// first. The history is read once per page; a new range only recomputes the charts.
Page {
    id: page
    objectName: "progressLogsPage"
    background: null

    // The account's id (Uuid URL text), given by the route.
    property string progressId: ""
    readonly property alias history: history
    readonly property alias port: port

    PageScreenPort {
        id: port
    }

    ProgressLogsModel {
        id: history
        progressId: page.progressId
    }

    // Opens the range dialog; a picked range recomputes the page.
    function pickRange() {
        return Popups.showDateRangeDialog(page, history.firstDate, history.lastDate, history.rangeStart,
                                          history.rangeEnd).then(range => {
            if (range && range.start && range.end)
                history.setRange(range.start, range.end)
        })
    }

    component SectionTitle: Label {
        Layout.topMargin: 8
        font.pixelSize: 15
        font.weight: Font.Medium
        color: Theme.mutedText
    }

    readonly property color errorColor: Theme.error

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
                text: qsTr("Change Log")
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.Medium
            }
        }
    }

    BusyIndicator {
        objectName: "logsLoading"
        anchors.centerIn: parent
        visible: history.loading
        running: visible
    }

    Label {
        objectName: "logsError"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: !history.loading && !history.found
        text: history.error !== "" ? qsTr("Error") + ": " + history.error : qsTr("Error")
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: page.errorColor
    }

    Flickable {
        id: flick
        objectName: "logsFlick"
        visible: history.found
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: Math.max(12, (flick.width - width) / 2)
            y: 8
            width: Math.min(flick.width - 24, 760)
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Button {
                    id: rangeButton
                    objectName: "rangeButton"
                    flat: true
                    leftPadding: 8
                    rightPadding: 8
                    Layout.maximumWidth: body.width * 0.55
                    Accessible.name: history.rangeText
                    contentItem: RowLayout {
                        spacing: 6
                        IconImage {
                            sourceSize: Qt.size(20, 20)
                            source: "icons/date_range.svg"
                            color: Theme.primary
                        }
                        Label {
                            objectName: "rangeText"
                            Layout.fillWidth: true
                            text: history.rangeText
                            elide: Text.ElideRight
                            color: Theme.dark ? Qt.lighter(Theme.primary, 1.4) : Theme.primary
                            font.weight: Font.Medium
                        }
                        IconImage {
                            sourceSize: Qt.size(18, 18)
                            source: "qrc:/Zelmarik/Controls/icons/chevron_down.svg"
                            color: Theme.primary
                        }
                    }
                    onClicked: page.pickRange()
                }
                Label {
                    objectName: "netChangeText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: qsTr("Net Change") + ": " + history.netChangeText
                    elide: Text.ElideRight
                    font.weight: Font.Medium
                }
            }

            SectionTitle { text: qsTr("Balance") }
            ProgressLineChart {
                objectName: "balanceChart"
                Layout.fillWidth: true
                Layout.preferredHeight: 220
                points: history.balancePoints
                mode: history.mode
                unit: history.unit
            }

            SectionTitle { text: qsTr("Total Completed") }
            ProgressLineChart {
                objectName: "totalChart"
                Layout.fillWidth: true
                Layout.preferredHeight: 220
                points: history.totalPoints
                mode: history.mode
                unit: history.unit
            }

            SectionTitle { text: qsTr("Daily Completed") }
            ProgressBarChart {
                objectName: "dailyChart"
                Layout.fillWidth: true
                Layout.preferredHeight: 220
                bars: history.dailyBars
                mode: history.mode
                unit: history.unit
            }

            Item {
                implicitHeight: 8
            }
            Label {
                objectName: "noLogsText"
                visible: history.logs.length === 0
                Layout.fillWidth: true
                Layout.topMargin: 16
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("No change logs")
                color: Theme.mutedText
            }
            Repeater {
                objectName: "logTiles"
                model: history.logs
                ProgressLogTile {
                    required property var modelData
                    Layout.fillWidth: true
                    log: modelData
                    mode: history.mode
                    unit: history.unit
                }
            }
        }
    }
}
