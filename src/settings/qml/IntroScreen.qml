import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress
import Zelmarik.Settings

// The introduction: five swiped pages (tasks and plans, plan rules, cumulative progress, sync, sample data) over a
// bar with "Skip" or "Back", one dot per page and "Next". Moves by the bar's buttons take 350 ms with an ease-in
// curve, and the buttons wait while one runs. The language chips of the first page store the language at once.
// On a first start ("/intro") the last page's "Import Samples" and "Start Blank" complete the intro, which is the
// only way out, and a start without a stored language takes the platform's once the first frame is drawn. Viewed
// again from the settings page (`viewOnly`), both buttons of the last page only close it.
Page {
    id: screen
    objectName: "introScreen"

    property bool viewOnly: true
    readonly property alias pager: pager
    readonly property alias port: port
    readonly property bool moving: moveAnimation.running
    readonly property int pageCount: pager.count

    // Back and Escape close the intro viewed again; the first start's intro stays.
    function handleBack() {
        if (viewOnly && port.shown)
            port.close()
        return true
    }

    // Moves to page `index` by the bar (ignored while a move runs).
    function moveTo(index) {
        if (moveAnimation.running || index < 0 || index >= pager.count || index === pager.currentIndex)
            return
        moveAnimation.from = pager.contentItem.contentX
        moveAnimation.to = index * pager.width
        moveAnimation.target = pager.contentItem
        moveAnimation.targetIndex = index
        moveAnimation.start()
    }

    function finish() {
        if (port.shown)
            port.close()
    }

    function importSamples() {
        if (viewOnly)
            finish()
        else
            intro.startWithSamples()
    }

    function startBlank() {
        if (viewOnly)
            finish()
        else
            intro.startBlank()
    }

    background: Rectangle { color: Theme.background }

    PageScreenPort {
        id: port
    }

    // The stored language (the chips store it at once) and the endings.
    IntroModel {
        id: intro
        objectName: "introModel"
        viewOnly: screen.viewOnly
    }

    // The platform's language is taken once, after the first frame of the first start's intro.
    property bool languagePending: false
    Component.onCompleted: languagePending = intro.adoptsPlatformLanguage
    Connections {
        target: screen.languagePending ? screen.Window.window : null
        function onFrameSwapped() {
            screen.languagePending = false
            intro.adoptPlatformLanguage()
        }
    }

    NumberAnimation {
        id: moveAnimation
        property int targetIndex: 0
        property: "contentX"
        duration: 350
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.42, 0, 1, 1, 1, 1]
        onFinished: pager.currentIndex = targetIndex
    }

    component Heading: Label {
        Layout.fillWidth: true
        font.pixelSize: 24
        font.weight: Font.Bold
        wrapMode: Text.Wrap
    }
    component Body: Label {
        Layout.fillWidth: true
        font.pixelSize: 15
        wrapMode: Text.Wrap
        color: screen.Material.foreground
    }
    component IconRow: RowLayout {
        property alias icon: image.source
        property alias text: label.text
        Layout.fillWidth: true
        spacing: 12
        IconImage {
            id: image
            Layout.alignment: Qt.AlignTop
            sourceSize: Qt.size(22, 22)
            color: screen.Material.foreground
            opacity: 0.8
        }
        Label {
            id: label
            Layout.fillWidth: true
            font.pixelSize: 15
            wrapMode: Text.Wrap
        }
    }
    component Dotted: Label {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        font.pixelSize: 15
        wrapMode: Text.Wrap
        property string item: ""
        text: "•  " + item
    }
    component IntroPage: Flickable {
        default property alias content: column.data
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: column
            x: Math.max(24, (parent.width - width) / 2)
            y: 24
            width: Math.min(parent.width - 48, 560)
            spacing: 14
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SwipeView {
            id: pager
            objectName: "introPager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            IntroPage {
                objectName: "introTasksPage"
                Heading { text: qsTr("Plans Generate Tasks") }
                Body { text: qsTr("Check in to complete, never miss a thing") }
                IconRow {
                    icon: "qrc:/Zelmarik/Controls/icons/check_circle.svg"
                    text: qsTr("Task — a one-time to-do item")
                }
                IconRow {
                    icon: "qrc:/Zelmarik/Controls/icons/sync.svg"
                    text: qsTr("Plan — a rule system that continuously generates tasks")
                }
                Body { text: qsTr("Timeline turns red — spot today's task conflicts at a glance") }
                IconRow {
                    icon: "qrc:/Zelmarik/Controls/icons/event_note.svg"
                    text: qsTr("Overlap: multiple tasks at the same time")
                }
                IconRow {
                    icon: "qrc:/Zelmarik/Settings/icons/swap_vert.svg"
                    text: qsTr("Crossing: a later task starts before an earlier one")
                }
                MenuSeparator { Layout.fillWidth: true }
                LanguageChipSelector {
                    objectName: "introLanguageChips"
                    Layout.fillWidth: true
                    current: intro.locale
                    onChanged: code => intro.setLocale(code)
                }
            }

            IntroPage {
                objectName: "introPlansPage"
                Heading { text: qsTr("Flexible & Powerful Plans") }
                Body { text: qsTr("Whether simple habits or complex long-term arrangements, set once and run automatically.") }
                Label { text: qsTr("Basic Rules"); font.weight: Font.DemiBold; font.pixelSize: 16 }
                Dotted { item: qsTr("Every day / every N days") }
                Dotted { item: qsTr("Specific days of the week (e.g., Mon, Fri)") }
                Dotted { item: qsTr("Fixed dates monthly / yearly") }
                Label { text: qsTr("Advanced Rules"); font.weight: Font.DemiBold; font.pixelSize: 16 }
                Dotted { item: qsTr("Last Saturday of every month") }
                Dotted { item: qsTr("Second Monday of every two months") }
                Dotted { item: qsTr("The Nth-to-last day of the year") }
                Dotted { item: qsTr("Exclude specific dates") }
                Label { text: qsTr("Further Automation"); font.weight: Font.DemiBold; font.pixelSize: 16 }
                Dotted { item: qsTr("Link with other plans (e.g., trigger 3 days before another plan)") }
                Dotted { item: qsTr("Combine multiple cycles (match any / match all)") }
                Dotted { item: qsTr("Auto-delay (e.g., postpone to next workday)") }
                Dotted { item: qsTr("Auto enable / disable / delete") }
                Body { text: qsTr("Ideal for study, fitness, bills, release workflows, long-term projects, and more.") }
            }

            IntroPage {
                objectName: "introProgressPage"
                Heading { text: qsTr("Cumulative Progress") }
                Body { text: qsTr("Focus on long-term accumulation, not the pressure of daily \"must complete\".") }
                IconRow {
                    icon: "qrc:/Zelmarik/Settings/icons/flag.svg"
                    text: qsTr("Goal: Read 30 minutes daily")
                }
                IconRow {
                    icon: "qrc:/Zelmarik/Settings/icons/trending_up.svg"
                    text: qsTr("Today: Completed 20 minutes")
                }
                IconRow {
                    icon: "qrc:/Zelmarik/Controls/icons/arrow_forward.svg"
                    text: qsTr("No failure — progress accumulates automatically")
                }
                IconRow {
                    icon: "qrc:/Zelmarik/Settings/icons/loop.svg"
                    text: qsTr("Catch up later and stay on track overall.")
                }
                // A week of a counted account: behind, caught up, ahead, back on track.
                ProgressLineChart {
                    objectName: "introSampleChart"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 140
                    mode: "count"
                    points: [
                        { date: "2026-08-26", value: 0, showDot: true },
                        { date: "2026-08-27", value: -2, showDot: true },
                        { date: "2026-08-28", value: -1, showDot: true },
                        { date: "2026-08-29", value: -1, showDot: true },
                        { date: "2026-08-30", value: 1, showDot: true },
                        { date: "2026-08-31", value: 0, showDot: true },
                        { date: "2026-09-01", value: 0, showDot: true }
                    ]
                }
                Body { text: qsTr("Track by time spent or count.") }
            }

            IntroPage {
                objectName: "introSyncPage"
                Heading { text: qsTr("Multi-Device Sync") }
                Body { text: qsTr("Privacy first. Local first.") }
                // Uploads are plain unless the user sets a key: say what is true.
                IconRow {
                    icon: "qrc:/Zelmarik/Settings/icons/lock.svg"
                    text: qsTr("End-to-end encryption available: with a key set, the server cannot read your data.")
                }
                IconRow {
                    icon: "qrc:/Zelmarik/Controls/icons/sync.svg"
                    text: qsTr("Work offline anytime. Changes sync automatically across your devices when you're back online.")
                }
            }

            IntroPage {
                objectName: "introSamplesPage"
                Heading { text: qsTr("Import Sample Data?") }
                Body { text: qsTr("Import a set of built-in plans and progress examples to quickly experience the core features of Zelmarik.") }
                Label { text: qsTr("Examples include:"); font.weight: Font.DemiBold; font.pixelSize: 15 }
                Dotted { item: qsTr("Recurring plans") }
                Dotted { item: qsTr("Parent-child tasks") }
                Dotted { item: qsTr("Progress tracking") }
                Body { text: qsTr("You can modify or delete these at any time.") }
                Button {
                    objectName: "importSamplesButton"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
                    // white text, which fades on the dark theme's light accent).
                    Material.background: Theme.accent
                    Material.foreground: Theme.textOn(Theme.accent)
                    text: qsTr("Import Samples")
                    onClicked: screen.importSamples()
                }
                Button {
                    objectName: "startBlankButton"
                    Layout.fillWidth: true
                    flat: true
                    text: qsTr("Start Blank")
                    onClicked: screen.startBlank()
                }
            }
        }

        // Skip / Back, the dots, Next.
        Item {
            objectName: "introBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 56

            Button {
                objectName: "introSkip"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: pager.currentIndex === 0 ? qsTr("Skip") : qsTr("Back")
                onClicked: screen.moveTo(pager.currentIndex === 0 ? pager.count - 1 : pager.currentIndex - 1)
            }
            Row {
                objectName: "introDots"
                anchors.centerIn: parent
                spacing: 6
                Repeater {
                    model: pager.count
                    delegate: Rectangle {
                        required property int index
                        objectName: "introDot" + index
                        width: index === pager.currentIndex ? 20 : 7
                        height: 7
                        radius: 3.5
                        color: index === pager.currentIndex ? Theme.accent : Qt.rgba(0.5, 0.5, 0.5, 0.45)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: qsTr("Page ") + (index + 1) + qsTr(" of ") + pager.count
                        Behavior on width { NumberAnimation { duration: 150 } }
                    }
                }
            }
            Button {
                objectName: "introNext"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: pager.currentIndex < pager.count - 1
                flat: true
                text: qsTr("Next")
                onClicked: screen.moveTo(pager.currentIndex + 1)
            }
        }
    }
}
