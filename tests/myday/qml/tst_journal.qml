import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.MyDay
import Zelmarik.Progress
import Zelmarik.Test

// The journal page on the shell's database at 2026-12-31 07:00 UTC (a Thursday; the settings' zone is UTC): its
// rows around the page's day, the past arriving above the centred row, the headings in the four languages, the
// pages on top of each other, "Go to this day" and My Day's "Journal". The journal's waits run when the test says.
Item {
    id: scene
    width: 480
    height: 800

    // The journal as the main window shows it: in the window's Material theme.
    Component {
        id: journalComponent
        JournalPage {
            Material.theme: Theme.dark ? Material.Dark : Material.Light
            Material.primary: Theme.primary
            Material.accent: Theme.accent
            Material.background: Theme.background
            font.family: Shell.fontFamily
        }
    }

    MemoryClipboard {
        id: clipboard
    }

    Component {
        id: myDayComponent
        MyTaskPage {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "JournalPage"
        when: windowShown

        function init() {
            ScreenHost.clipboard = clipboard
            clipboard.text = ""
            Shell.setLocale("en")
            Shell.setThemeMode(1)
            Fixture.setNow("2026-12-31T07:00")
            Fixture.setSettings("UTC", "06:00", "none")
            Fixture.clear()
            Fixture.runJournalWork()
        }

        function cleanup() {
            Fixture.runJournalWork()
            Shell.setLocale("en")
            Shell.setThemeMode(1)
        }

        // A journal page of `date`, open and loaded; with `ready` the days before today have arrived too.
        function openJournal(date, ready) {
            const page = createTemporaryObject(journalComponent, scene, { date: date })
            verify(page)
            page.open()
            tryVerify(() => page.opened)
            tryCompare(page.journal, "loaded", true)
            if (ready) {
                Fixture.runJournalWork()
                tryCompare(page.journal, "ready", true)
            }
            return page
        }

        function kinds(page) {
            const out = []
            for (let i = 0; i < page.list.count; ++i)
                out.push(page.journal.data(page.journal.index(i, 0), JournalPageModel.KindRole))
            return out.join(" ")
        }

        function headings(page) {
            const out = []
            for (let i = 0; i < page.list.count; ++i)
                out.push(page.journal.data(page.journal.index(i, 0), JournalPageModel.HeadingRole) || "-")
            return out
        }

        // The delegate of a row, once the list has made it.
        function rowItem(page, row) {
            let item = null
            tryVerify(() => (item = findChild(page.list, "journalRow" + row)) !== null)
            return item
        }

        function topPage(page) {
            let top = page
            for (let next = findChild(top.contentItem, "journalPage"); next; next = findChild(top.contentItem, "journalPage"))
                top = next
            return top
        }

        function test_todayWithoutTasksShowsBothEndsAndTodaysCard() {
            const page = openJournal("2026-12-31", true)
            compare(kinds(page), "startTerminal emptyDay terminal")
            compare(page.journal.centreRow, 1)
            compare(findChild(rowItem(page, 0), "markerText").text, "Reached the beginning")
            const today = rowItem(page, 1)
            compare(findChild(today, "heading").text, "Today Thu")
            compare(findChild(today, "summaryText").text, "No tasks for today")
            verify(findChild(today, "goToDayButton").visible)
            compare(findChild(today, "goToDayButton").text, "Go to this day")
            compare(findChild(rowItem(page, 2), "markerText").text, "Reached the end")
            // The centred row stands at the top of the list.
            compare(Math.round(today.mapToItem(page.list, 0, 0).y), 0)
        }

        function test_thePastArrivesAboveTheCentredRowWhichKeepsItsPlace() {
            Fixture.addTask("Walk the dog", "2026-12-28")
            Fixture.addTask("Read", "2026-12-31")
            const page = openJournal("2026-12-31", false)
            compare(kinds(page), "loading task terminal")
            verify(findChild(rowItem(page, 0), "loadingRow").visible)
            const centre = rowItem(page, 1)
            tryCompare(findChild(centre, "summaryText"), "text", "Read,")
            const before = centre.mapToItem(page.list, 0, 0).y

            Fixture.runJournalWork()
            tryCompare(page.journal, "ready", true)
            compare(kinds(page), "startTerminal task emptyRange task terminal")
            compare(page.journal.centreRow, 3)
            // The same row, in the same place on screen.
            compare(findChild(page.list, "journalRow3"), centre)
            compare(centre.mapToItem(page.list, 0, 0).y, before)
            // Scrolling up shows the earlier days with their texts.
            page.list.positionViewAtBeginning()
            tryCompare(findChild(rowItem(page, 1), "summaryText"), "text", "Walk the dog,")
            compare(findChild(rowItem(page, 2), "heading").text, "12-29 ~ 12-30")
            compare(findChild(rowItem(page, 2), "noTasks").text, "No tasks")
        }

        function test_rangeHeadingsInEachLanguage_data() {
            return [
                { tag: "en", locale: "en", sign: "~", today: "Today Thu", yesterday: "Yesterday Wed" },
                { tag: "es", locale: "es", sign: "–", today: "Hoy jue", yesterday: "Ayer mié" },
                { tag: "ja", locale: "ja", sign: "～", today: "今日 木", yesterday: "昨日 水" },
                { tag: "zh", locale: "zh", sign: "～", today: "今天 周四", yesterday: "昨天 周三" },
            ]
        }

        function test_rangeHeadingsInEachLanguage(data) {
            Shell.setLocale(data.locale)
            // A range from the previous year into this one, ranges inside this year, a one-day gap (yesterday).
            Fixture.addTask("Old", "2025-12-20")
            Fixture.addTask("January", "2026-01-05")
            Fixture.addTask("December", "2026-12-10")
            Fixture.addTask("Two days ago", "2026-12-29")
            const page = openJournal("2026-12-31", true)
            compare(kinds(page),
                    "startTerminal task emptyRange task emptyRange task emptyRange task emptyRange emptyDay terminal")
            const h = headings(page)
            compare(h[2], "2025-12-21 " + data.sign + " 2026-01-04")
            compare(h[4], "01-06 " + data.sign + " 12-09")
            compare(h[6], "12-11 " + data.sign + " 12-28")
            compare(h[8], data.yesterday)
            compare(h[9], data.today)
            // The screen shows them as the rows' headings.
            compare(findChild(rowItem(page, 9), "heading").text, data.today)
            compare(findChild(rowItem(page, 8), "heading").text, data.yesterday)
        }

        function test_todayOpensAPageOnTopAndGoToThisDayClosesOnlyThatOne() {
            const myDay = createTemporaryObject(myDayComponent, scene)
            verify(myDay)
            tryCompare(myDay.dayModel, "loading", false)
            verify(myDay.dayModel.menuEntries().indexOf("journal") >= 0)
            myDay.dayModel.pickDay("2026-12-20")
            compare(myDay.dayModel.shownDate, "2026-12-20")
            myDay.menuChosen("journal")
            let first = null
            tryVerify(() => (first = findChild(myDay, "journalPage")) !== null && first.opened)
            compare(first.date, "2026-12-20")
            tryCompare(first.journal, "loaded", true)

            mouseClick(findChild(first.contentItem, "todayButton"))
            let second = null
            tryVerify(() => (second = findChild(first.contentItem, "journalPage")) !== null && second.opened)
            compare(second.date, "2026-12-31")
            tryCompare(second.journal, "loaded", true)
            Fixture.runJournalWork()

            mouseClick(findChild(rowItem(second, second.journal.centreRow), "goToDayButton"))
            tryVerify(() => findChild(first.contentItem, "journalPage") === null)
            verify(first.opened)
            tryCompare(myDay.dayModel, "shownDate", "2026-12-31")
            first.close()
            tryVerify(() => findChild(myDay, "journalPage") === null)
        }

        // The date picker's cell of a day, once the picker shows it.
        function dayCell(owner, date) {
            let cell = null
            tryVerify(() => {
                const cells = findChild(owner, "dayCells")
                for (let i = 0; cells && i < cells.count; ++i)
                    if (cells.itemAt(i).date === date)
                        cell = cells.itemAt(i)
                return cell !== null && cell.visible
            })
            return cell
        }

        function test_selectDateOpensThePickedDayOnTop() {
            Fixture.addTask("Walk", "2026-12-20")
            const page = openJournal("2026-12-31", true)
            mouseClick(findChild(page.contentItem, "selectDateButton"))
            let picker = null
            tryVerify(() => (picker = findChild(page.contentItem, "datePicker")) !== null && picker.opened)
            // Bounded by the earliest task day and today.
            compare(picker.firstDate, "2026-12-20")
            compare(picker.lastDate, "2026-12-31")
            compare(picker.initialDate, "2026-12-31")
            mouseClick(dayCell(picker.contentItem, "2026-12-22"))
            mouseClick(findChild(picker, "datePickerConfirm"))
            let second = null
            tryVerify(() => (second = findChild(page.contentItem, "journalPage")) !== null && second.opened)
            compare(second.date, "2026-12-22")
            tryCompare(second.journal, "loaded", true)
            Fixture.runJournalWork()
            tryCompare(second.journal, "ready", true)
            compare(findChild(rowItem(second, second.journal.centreRow), "heading").text, "12-21 ~ 12-30")
        }

        function test_exportCopiesTheChosenDaysAndSaysSo() {
            Fixture.addTask("Walk", "2026-12-29")
            Fixture.addTask("Read", "2026-12-31")
            Fixture.addTask("Long ago", "2026-11-01")
            const page = openJournal("2026-12-31", true)
            mouseClick(findChild(page.contentItem, "exportButton"))
            let dialog = null
            tryVerify(() => (dialog = findChild(page.contentItem, "dateRangeDialog")) !== null && dialog.opened)
            compare(dialog.earliest, "2026-11-01")
            compare(dialog.latest, "2026-12-31")
            mouseClick(findChild(dialog.contentItem, "quick" + DateRangeState.Last7Days))
            mouseClick(findChild(dialog, "dateRangeConfirm"))
            const messages = findChild(page.contentItem, "journalMessages")
            tryCompare(messages, "currentText", "Tasks copied to clipboard")
            compare(clipboard.text, "2026-12-29\nWalk,\n2026-12-31\nRead,")

            // A week without tasks copies nothing.
            messages.dismiss()
            clipboard.text = "kept"
            Fixture.clear()
            mouseClick(findChild(page.contentItem, "exportButton"))
            tryVerify(() => (dialog = findChild(page.contentItem, "dateRangeDialog")) !== null && dialog.opened)
            mouseClick(findChild(dialog.contentItem, "quick" + DateRangeState.Last7Days))
            mouseClick(findChild(dialog, "dateRangeConfirm"))
            tryCompare(messages, "currentText", "No tasks to export")
            compare(clipboard.text, "kept")
        }

        function test_escapeClosesTheTopPage() {
            const page = openJournal("2026-12-31", true)
            mouseClick(findChild(page.contentItem, "todayButton"))
            let second = null
            tryVerify(() => (second = findChild(page.contentItem, "journalPage")) !== null && second.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(page.contentItem, "journalPage") === null)
            verify(page.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.opened)
        }

        // A dozen days of tasks in both themes, the four languages and a narrow window, saved under Xvfb.
        function test_screenshotsOfADozenDays_data() {
            return [
                { tag: "light_en", locale: "en", theme: 1, width: 0 },
                { tag: "dark_en", locale: "en", theme: 2, width: 0 },
                { tag: "light_zh", locale: "zh", theme: 1, width: 0 },
                { tag: "dark_ja", locale: "ja", theme: 2, width: 0 },
                { tag: "light_es_narrow", locale: "es", theme: 1, width: 340 },
            ]
        }

        function test_screenshotsOfADozenDays(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.theme)
            const days = ["2026-12-14", "2026-12-16", "2026-12-17", "2026-12-19", "2026-12-20", "2026-12-22",
                          "2026-12-23", "2026-12-24", "2026-12-26", "2026-12-28", "2026-12-30", "2026-12-31"]
            const tasks = ["Morning run", "Write the weekly report", "Call the dentist", "Grocery shopping",
                           "Practise guitar", "Lunch with Mia", "Review pull requests", "Plan tomorrow"]
            for (let i = 0; i < days.length; ++i) {
                Fixture.addTask(tasks[i % tasks.length], days[i])
                if (i % 3 === 0)
                    Fixture.addTask(tasks[(i + 3) % tasks.length], days[i], "", 0, ["done"])
            }
            Fixture.addTask("Pick up the parcel", "2027-01-04")
            const page = openJournal("2026-12-24", true)
            if (data.width > 0)
                page.width = data.width
            tryVerify(() => findChild(rowItem(page, page.journal.centreRow), "summaryText").text !== "")
            Settle.settle(scene)
            const folder = Fixture.screenshotFolder()
            if (folder === "")
                skip("screenshots are taken under Xvfb")
            grabImage(page.contentItem).save(folder + "/journal_" + data.tag + ".png")
        }
    }
}
