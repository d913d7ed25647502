import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// One row of the journal: the end markers, the loading row above the centre, a day's card with its heading, text
// and "Go to this day", or the card of a run of days without tasks. A day's text is asked for once the row is
// shown; a text that failed shows "Error" and loads again when tapped.
Item {
    id: row
    objectName: "journalRow" + index

    required property int index
    required property string kind
    required property string heading
    required property string summary
    required property bool pending
    required property bool failed
    required property string date
    required property int relative

    // Asked for the text of a day, and for the day view on a day.
    signal summaryWanted(int relative)
    signal retryWanted(int relative)
    signal goToDay(string date)

    readonly property bool isCard: kind === "task" || kind === "emptyDay" || kind === "emptyRange"

    implicitHeight: isCard ? card.implicitHeight + 10 : marker.implicitHeight + 28

    function askForText() {
        if (row.pending)
            Qt.callLater(function () { row.summaryWanted(row.relative) })
    }
    Component.onCompleted: askForText()
    onPendingChanged: askForText()

    // ---- the markers and the loading row ----

    Item {
        id: marker
        visible: !row.isCard
        anchors.fill: parent
        implicitHeight: Math.max(markerText.implicitHeight, loadingIndicator.implicitHeight)
        Label {
            id: markerText
            objectName: "markerText"
            anchors.centerIn: parent
            visible: row.kind === "startTerminal" || row.kind === "terminal"
            text: row.kind === "startTerminal" ? qsTr("Reached the beginning") : qsTr("Reached the end")
            opacity: 0.6
        }
        BusyIndicator {
            id: loadingIndicator
            objectName: "loadingRow"
            anchors.centerIn: parent
            visible: row.kind === "loading"
            running: visible
            implicitWidth: 32
            implicitHeight: 32
        }
    }

    // ---- the cards ----

    Pane {
        id: card
        objectName: "dayCard"
        visible: row.isCard
        anchors.horizontalCenter: parent.horizontalCenter
        y: 5
        width: Math.min(parent.width - 24, 720)
        padding: 12
        bottomPadding: row.kind === "emptyRange" ? 12 : 4
        Material.elevation: 1
        Material.background: Theme.surface

        ColumnLayout {
            width: parent.width
            spacing: 6
            Label {
                objectName: "heading"
                Layout.fillWidth: true
                text: row.heading
                font.pixelSize: 15
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Label {
                objectName: "noTasks"
                visible: row.kind === "emptyRange"
                text: qsTr("No tasks")
                opacity: 0.7
            }
            BusyIndicator {
                objectName: "summaryIndicator"
                visible: row.kind === "task" && row.pending
                running: visible
                implicitWidth: 28
                implicitHeight: 28
            }
            Label {
                objectName: "summaryText"
                Layout.fillWidth: true
                visible: (row.kind === "task" || row.kind === "emptyDay") && !row.pending && !row.failed
                text: row.summary !== "" ? row.summary : qsTr("No tasks for today")
                opacity: row.summary !== "" ? 1 : 0.7
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Label {
                objectName: "summaryError"
                visible: row.kind === "task" && row.failed
                text: qsTr("Error")
                color: Material.color(Material.Red)
                TapHandler {
                    onTapped: row.retryWanted(row.relative)
                }
            }
            Button {
                objectName: "goToDayButton"
                visible: row.kind === "task" || row.kind === "emptyDay"
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: -4
                Layout.bottomMargin: -8
                flat: true
                Material.foreground: Material.accent
                font.capitalization: Font.MixedCase
                text: qsTr("Go to this day")
                icon.source: "qrc:/Zelmarik/Controls/icons/arrow_forward.svg"
                icon.width: 18
                icon.height: 18
                onClicked: row.goToDay(row.date)
            }
        }
    }
}
