import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.MyDay

// The day view: "My Day" for the chosen day (route "/"), "My Task" for the tasks without a date (route
// "/my-task"). The title bar with the date choice, the filter and the More menu; the day list; the add bar.
// When the page is shown it reports the countdowns that ran out meanwhile, one snack bar each.
Page {
    id: page
    objectName: "myTaskPage"
    background: null

    readonly property alias dayModel: dayModel
    readonly property alias list: dayList
    readonly property alias addBar: addBar
    readonly property alias dateSheet: dateSheet
    // The page's screen port: its messages go to the root's message area unless the page is given another.
    readonly property alias port: port
    property alias messageArea: port.messageArea
    // The list its route shows: "dated" ("/"), "undated" ("/my-task"), or "" to keep the day view's mode.
    property string routeMode: ""

    PageScreenPort {
        id: port
    }

    MyDayModel {
        id: dayModel
        language: PageHost.language
        port: port
    }

    // ---- opening the dialogs and pages ----

    function openPopup(file, properties) {
        return Popups.open(page, "qrc:/Zelmarik/MyDay/qml/" + file, properties)
    }

    // Asks whether to show the day 24 hours away (-1 the day before, 1 the day after).
    function confirmShowDate(offset) {
        const question = dayModel.shiftQuestion(offset)
        Popups.showConfirmDialog(page, qsTr("Select Date"), question, qsTr("OK")).then(function (answer) {
            if (answer === true)
                dayModel.shiftDay(offset)
        })
    }

    function openNewItemSheet() {
        return Popups.open(page, "qrc:/Zelmarik/Task/NewItemSheet.qml",
                           { title: qsTr("New Task"), kind: "task", date: dayModel.shownDate })
            .then(function (result) {
                if (result && typeof result === "object") {
                    const failure = dayModel.addDraft(result.content)
                    if (failure !== "")
                        showMessage(failure)
                }
            })
    }

    function openFilter() {
        return Popups.showFilterDialog(page, false, false)
    }

    function openImport() {
        return Popups.showImportPage(page, {
            title: qsTr("Import Tasks"),
            hint: qsTr("Paste task JSON or one task per line"),
            confirmLabel: qsTr("Import"),
            monospace: true,
            offerFromFile: true,
            fileExtensions: ["json", "txt"],
            // The import runs on a worker thread: its answer comes with importFinished.
            submit: function (text) {
                return new Promise(function (resolve) {
                    function finished(answer) {
                        dayModel.importFinished.disconnect(finished)
                        resolve(answer)
                    }
                    dayModel.importFinished.connect(finished)
                    dayModel.startImport(text)
                })
            },
            progressOf: function () { return dayModel.importProgress }
        })
    }

    function openSelection() {
        return openPopup("TaskSelectionPage.qml", {})
    }

    // The journal of the shown day, over the window.
    function openJournal() {
        return Popups.open(page, "qrc:/Zelmarik/Progress/JournalPage.qml", { date: dayModel.shownDate })
    }

    function showMessage(text) {
        port.message(text)
    }

    function menuChosen(value) {
        switch (value) {
        case "import":
            openImport()
            break
        case "export":
            dayModel.copySummary()
            break
        case "multi-select":
            openSelection()
            break
        case "delete_ptasks":
            dayModel.clearVirtualTasks()
            break
        case "journal":
            openJournal()
            break
        }
    }

    // The countdowns that ran out before the page was shown, one snack bar of 4 s each, in order.
    function reportExpiredCountdowns() {
        Qt.callLater(function () {
            if (!page.visible)
                return
            const names = dayModel.takeExpiredCountdowns()
            for (let i = 0; i < names.length; ++i)
                showMessage(names[i])
        })
    }

    Component.onCompleted: {
        if (routeMode !== "")
            dayModel.setUndated(routeMode === "undated")
        reportExpiredCountdowns()
    }
    onVisibleChanged: if (visible) reportExpiredCountdowns()

    Connections {
        target: dayModel
        function onYesterdayReported(text) {
            page.showMessage(text)
        }
        function onGenerationFailed(text) {
            page.showMessage(text)
        }
    }

    // ---- the title bar ----

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 4
            ToolButton {
                objectName: "drawerButton"
                icon.source: "icons/menu.svg"
                Accessible.name: qsTr("Open navigation menu")
                onClicked: PageHost.openDrawer()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    objectName: "pageTitle"
                    Layout.fillWidth: true
                    // The drawer's entries read the same texts.
                    text: dayModel.undated ? qsTranslate("PageTitle", "My Task") : qsTranslate("PageTitle", "My Day")
                    font.pixelSize: 20
                    font.weight: Font.Medium
                }
                Label {
                    objectName: "pageSubtitle"
                    visible: dayModel.undated
                    text: qsTr("Unscheduled Tasks")
                    font.pixelSize: 12
                    opacity: 0.85
                }
                AbstractButton {
                    id: dateButton
                    objectName: "dateButton"
                    visible: !dayModel.undated
                    implicitWidth: dateRow.implicitWidth
                    implicitHeight: dateRow.implicitHeight
                    onClicked: dateSheet.open()
                    contentItem: Row {
                        id: dateRow
                        spacing: 2
                        Label {
                            objectName: "dateText"
                            text: dayModel.dateText
                            font.pixelSize: 13
                        }
                        Label {
                            text: "\u25BE"
                            font.pixelSize: 13
                        }
                    }
                }
            }
            ToolButton {
                objectName: "filterButton"
                icon.source: "icons/filter.svg"
                Accessible.name: qsTr("Filter")
                onClicked: page.openFilter()
            }
            ToolButton {
                id: moreButton
                objectName: "moreButton"
                icon.source: "icons/more.svg"
                Accessible.name: qsTr("More")
                onClicked: {
                    menuRepeater.model = dayModel.menuEntries()
                    moreMenu.open()
                }
                TitleBarMenu {
                    id: moreMenu
                    objectName: "moreMenu"
                    y: moreButton.height
                    Repeater {
                        id: menuRepeater
                        model: []
                        MenuItem {
                            required property string modelData
                            objectName: "menu_" + modelData
                            text: ({
                                "import": qsTr("Import tasks"),
                                "export": qsTr("Today's Summary"),
                                "multi-select": qsTr("Multi-Select"),
                                "delete_ptasks": qsTr("Clear virtual tasks"),
                                "journal": qsTr("Journal")
                            })[modelData]
                            onTriggered: page.menuChosen(modelData)
                        }
                    }
                }
            }
        }
    }

    // ---- the body ----

    // With a date, pulling the list down asks to show the previous day.
    DayTaskList {
        id: dayList
        anchors.fill: parent
        dayModel: dayModel
        pullEnabled: !dayModel.undated
        onNextDayRequested: page.confirmShowDate(1)
        onPreviousDayRequested: page.confirmShowDate(-1)
    }

    // The add bar: "Add a Task", or the pending draft in italics.
    Rectangle {
        id: addBar
        objectName: "addBar"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 660)
        height: addRow.implicitHeight + 24
        radius: 4
        readonly property bool pending: dayModel.draftContent !== ""
        // The primary at 0.85 over the page's colour (full with a draft), drawn opaque so that a background
        // image does not change how the text reads.
        color: Theme.overBackground(Theme.primary, pending ? 1 : 0.85)
        readonly property color textColor: Theme.textOn(color)
        RowLayout {
            id: addRow
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 12
            IconImage {
                source: addBar.pending ? "icons/edit.svg" : "icons/add.svg"
                sourceSize.width: 22
                sourceSize.height: 22
                color: addBar.textColor
            }
            Label {
                objectName: "addBarText"
                Layout.fillWidth: true
                text: addBar.pending ? dayModel.draftContent : qsTr("Add a Task")
                font.italic: addBar.pending
                color: addBar.textColor
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
        }
        TapHandler {
            onTapped: page.openNewItemSheet()
        }
    }

    // The root messages stand above the add bar while the page is shown.
    Binding {
        target: page.messageArea
        when: page.messageArea !== null && page.visible
        property: "bottomInset"
        value: addBar.height + addBar.anchors.bottomMargin
    }

    // The date choice: yesterday, today, tomorrow, or another date from the picker.
    Popup {
        id: dateSheet
        objectName: "dateSheet"
        parent: Overlay.overlay
        modal: true
        Overlay.modal: Scrim {}
        // The keyboard's focus comes back here when the date picker it opens closes, so Escape still closes it.
        focus: true
        width: parent ? parent.width : 400
        y: parent ? parent.height - height : 0
        padding: 0
        background: Rectangle {
            color: Theme.surface
            radius: 12
        }
        contentItem: ColumnLayout {
            spacing: 0
            Label {
                Layout.fillWidth: true
                Layout.margins: 16
                text: qsTr("Select Date")
                font.pixelSize: 18
            }
            Rectangle {
                Layout.fillWidth: true
                height: 1
                color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
            }
            Repeater {
                model: [{ "offset": -1, "label": qsTr("Yesterday") }, { "offset": 0, "label": qsTr("Today") },
                    { "offset": 1, "label": qsTr("Tomorrow") }]
                ItemDelegate {
                    id: chip
                    required property var modelData
                    objectName: "dayChip" + modelData.offset
                    Layout.fillWidth: true
                    readonly property bool chosen: dateSheet.visible && dayModel.shownDate !== ""
                                                   && dayModel.isRelativeDayChosen(modelData.offset)
                    contentItem: RowLayout {
                        Label {
                            Layout.fillWidth: true
                            text: chip.modelData.label
                            color: chip.chosen ? Theme.primary : Material.foreground
                        }
                        Label {
                            visible: chip.chosen
                            text: "\u2713"
                            color: Theme.primary
                        }
                    }
                    onClicked: {
                        dayModel.chooseRelativeDay(modelData.offset)
                        dateSheet.close()
                    }
                }
            }
            ItemDelegate {
                objectName: "otherDateItem"
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 16
                leftPadding: 16
                rightPadding: 16
                icon.source: "qrc:/Zelmarik/Controls/icons/calendar.svg"
                text: qsTr("Select other date")
                onClicked: {
                    Popups.showDatePicker(page, dayModel.shownDate, "2020-01-01", "2050-01-01").then(function (day) {
                        if (day && dayModel.pickDay(day) && dateSheet.visible)
                            dateSheet.close()
                    })
                }
            }
        }
    }
}
