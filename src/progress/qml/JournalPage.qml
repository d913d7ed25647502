import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress

// The journal of the days around one day ("Journal"): a full-window page over the window, with "Export Journal"
// copying a chosen range of days, "Today" and "Select Date" opening another journal page on top and "Go to this
// day" showing a day in the day view and closing this page only. The list is anchored at the page's day: its row stands at the top, the earlier days above it.
// It answers nothing when it closes.
Popup {
    id: page

    signal done(var value)
    // The page's day, "YYYY-MM-DD"; today when empty.
    property string date: ""
    readonly property alias journal: journal
    readonly property alias list: list

    objectName: "journalPage"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onClosed: {
        // Whatever the page's logic still waits for finds the page gone.
        port.close()
        done(undefined)
    }

    JournalPageModel {
        id: journal
        date: page.date
        language: PageHost.language
        port: port
        onDayChosen: day => page.openDay(day)
        onRecentre: Qt.callLater(page.placeCentre)
        onStateChanged: Qt.callLater(page.fitTail)
    }

    // The centred row at the top of the list.
    function placeCentre() {
        if (journal.centreRow < 0)
            return
        list.forceLayout()
        fitTail()
        list.forceLayout()
        list.positionViewAtIndex(journal.centreRow, ListView.Beginning)
    }

    // Room below the last row, so that the centred row can stand at the top even when the rows from it to the end
    // are shorter than the list.
    function fitTail() {
        const centre = journal.centreRow >= 0 ? list.itemAtIndex(journal.centreRow) : null
        if (!centre || !list.footerItem)
            return
        const rowsEnd = list.originY + list.contentHeight - list.footerItem.height
        list.tailSpace = Math.max(0, list.height - (rowsEnd - centre.y))
    }

    // A journal page of `day` on top of this one.
    function openDay(day) {
        return Popups.open(page.contentItem, "qrc:/Zelmarik/Progress/JournalPage.qml", { date: day })
    }

    function goToDay(day) {
        if (journal.goToDay(day))
            page.close()
    }

    contentItem: Page {
        background: Rectangle { color: Theme.background }

        // The page's screen port: its dialogs open over this page, its messages show on it (above the window's own
        // message area).
        PageScreenPort {
            id: port
            messageArea: snackBar
            onCloseRequested: page.close()
        }

        header: TitleBar {
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                spacing: 2
                ToolButton {
                    objectName: "journalBack"
                    icon.source: "icons/back.svg"
                    Accessible.name: qsTr("Back")
                    onClicked: page.close()
                }
                Label {
                    objectName: "journalTitle"
                    Layout.fillWidth: true
                    text: qsTr("Journal")
                    font.pixelSize: 20
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "exportButton"
                    icon.source: "icons/share.svg"
                    Accessible.name: qsTr("Export Journal")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Export Journal")
                    onClicked: journal.exportJournal()
                }
                ToolButton {
                    objectName: "selectDateButton"
                    icon.source: "icons/date_range.svg"
                    Accessible.name: qsTr("Select Date")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Select Date")
                    onClicked: journal.selectDate()
                }
                ToolButton {
                    objectName: "todayButton"
                    icon.source: "qrc:/Zelmarik/Controls/icons/today.svg"
                    Accessible.name: qsTr("Today")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Today")
                    onClicked: page.openDay(journal.today())
                }
            }
        }

        BusyIndicator {
            objectName: "journalLoading"
            anchors.centerIn: parent
            visible: !journal.loaded && journal.failureText === ""
            running: visible
        }

        Label {
            objectName: "journalFailure"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 520)
            visible: journal.failureText !== ""
            text: qsTr("Error") + ": " + journal.failureText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        ListView {
            id: list
            objectName: "journalList"
            anchors.fill: parent
            visible: journal.loaded
            model: journal
            clip: true
            // Rows are made only when they come into view: a row above the view that grows (its text arrived)
            // would push the rows on screen down.
            cacheBuffer: 0
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            property real tailSpace: 0
            footer: Item {
                width: ListView.view ? ListView.view.width : 0
                height: list.tailSpace
            }
            onContentHeightChanged: Qt.callLater(page.fitTail)
            onHeightChanged: Qt.callLater(page.fitTail)
            delegate: JournalRow {
                width: ListView.view.width
                onSummaryWanted: function (relative) { journal.requestSummary(relative) }
                onRetryWanted: function (relative) { journal.retrySummary(relative) }
                onGoToDay: function (date) { page.goToDay(date) }
            }
        }

        SnackBarHost {
            id: snackBar
            objectName: "journalMessages"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
