import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Progress
import Zelmarik.Test

// How an account developed, through the application's root and its router: the change log page
// ("/progress/<id>/logs") with its net change, three charts and log tiles, a range picked in the dialog, "Error" for
// an account deleted for ever; the account page's "Related Plans" card, its page ("/progress/<id>/plans") and the
// "More" section with "View Related Things". On a real window system (the Xvfb run) the change log page with a
// week of logs and the related pages are saved into the build folder (progress_logs_*.png, related_plans_*.png).
Item {
    id: scene
    width: 520
    height: 900

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Component {
        id: rootComponent
        AppRoot {
            anchors.fill: parent
        }
    }

    TestCase {
        id: test
        name: "ProgressHistoryPages"
        when: windowShown

        property var root: null

        function init() {
            Shell.setLocale("en")
            Fixture.clear()
            Fixture.setSettings("UTC", "06:00", "none")
            Fixture.setNow("2026-12-31T07:00")
            ProgressFixture.setIncludeDeleted(false)
            ProgressFixture.setShowHidden(false)
            ProgressFixture.clear()
            root = createTemporaryObject(rootComponent, scene)
            verify(root)
        }

        function cleanup() {
            Shell.router.go("/")
            Shell.setThemeMode(1)
            scene.width = 520
        }

        function current() {
            return root.routerView.currentItem
        }

        function shown(objectName) {
            tryVerify(() => current() && current().objectName === objectName, 10000, objectName)
            tryVerify(() => !root.routerView.busy)
            return current()
        }

        function part(item, name) {
            // A part that a view or a loader makes at its next layout may not be there yet.
            let found = null
            tryVerify(() => (found = findChild(item, name)) !== null, 5000, name)
            return found
        }

        function openLogs(id) {
            Shell.router.go("/progress")
            shown("progressListPage")
            Shell.router.push("/progress/" + id + "/logs")
            const page = shown("progressLogsPage")
            tryVerify(() => !page.history.loading)
            return page
        }

        function openAccount(id) {
            Shell.router.go("/progress")
            shown("progressListPage")
            Shell.router.push("/progress/" + id)
            const page = shown("progressAccountPage")
            tryVerify(() => page.model.found)
            return page
        }

        function values(points) {
            return points.map(p => p.value)
        }

        // A week of changes on a count account: +3 on the 25th, +2 on the 27th, a planned +4 on the 29th (totals
        // only), -1 on the 30th and +1 today (the 31st).
        function weekOfLogs() {
            const id = ProgressFixture.addAccount("Push-ups", "count", 0)
            Fixture.setNow("2026-12-25T10:00")
            ProgressFixture.addLog(id, "manualAdjust", 3)
            Fixture.setNow("2026-12-27T18:30")
            ProgressFixture.addLog(id, "manualAdjust", 2)
            Fixture.setNow("2026-12-29T08:00")
            ProgressFixture.addLog(id, "planned", 4)
            Fixture.setNow("2026-12-30T21:00")
            ProgressFixture.addLog(id, "manualAdjust", -1)
            Fixture.setNow("2026-12-31T07:00")
            ProgressFixture.addLog(id, "manualAdjust", 1)
            return id
        }

        function test_aWeekOfLogs() {
            const page = openLogs(weekOfLogs())
            compare(part(page, "pageTitle").text, "Change Log")
            // The history starts at the first log, six days ago: the default range is the last seven days.
            compare([page.history.rangeStart, page.history.rangeEnd], ["2026-12-25", "2026-12-31"])
            compare(part(page, "netChangeText").text, "Net Change: +5")
            // The balance from the day before the range; the planned log moves only the totals and the bars.
            compare(page.history.balancePoints[0].date, "2026-12-24")
            compare(values(page.history.balancePoints), [0, 3, 3, 5, 5, 5, 4, 5])
            compare(values(page.history.totalPoints), [0, 3, 3, 5, 5, 9, 8, 9])
            compare(values(page.history.dailyBars), [3, 0, 2, 0, 4, -1, 1])
            compare(part(page, "balanceChart").pointCount, 8)
            compare(part(page, "dailyChart").barCount, 7)
            // Every log, newest first.
            compare(part(page, "logTiles").count, 5)
            verify(!part(page, "noLogsText").visible)
            verify(!part(page, "logsError").visible)
        }

        function test_aPickedRangeRecomputesFromTheSameHistory() {
            const id = weekOfLogs()
            const page = openLogs(id)
            // A log written after the page loaded does not show: the history is read once per page.
            ProgressFixture.addLog(id, "manualAdjust", 10)
            mouseClick(part(page, "rangeButton"))
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "dateRangeDialog")) !== null && dialog.opened, 10000)
            compare([dialog.earliest, dialog.latest], ["2026-12-25", "2026-12-31"])
            dialog.rangeState.setStart("2026-12-26")
            dialog.rangeState.setEnd("2026-12-29")
            mouseClick(findChild(dialog, "dateRangeConfirm"))
            tryCompare(page.history, "rangeStart", "2026-12-26")
            compare(page.history.rangeEnd, "2026-12-29")
            // Up to the end of the 29th, not to now.
            compare(part(page, "netChangeText").text, "Net Change: +2")
            compare(values(page.history.balancePoints), [3, 3, 5, 5, 5])
            compare(values(page.history.dailyBars), [0, 2, 0, 4])
            compare(part(page, "logTiles").count, 5)

            // Escape leaves the range as it was.
            mouseClick(part(page, "rangeButton"))
            tryVerify(() => (dialog = findChild(page, "dateRangeDialog")) !== null && dialog.opened, 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
            compare(page.history.rangeStart, "2026-12-26")
        }

        function test_noLogsShowsFlatChartsAndTheText() {
            const id = ProgressFixture.addAccount("Reading", "count", 4)
            const page = openLogs(id)
            compare([page.history.rangeStart, page.history.rangeEnd], ["2026-12-25", "2026-12-31"])
            compare(values(page.history.balancePoints), [4, 4, 4, 4, 4, 4, 4, 4])
            compare(values(page.history.dailyBars), [0, 0, 0, 0, 0, 0, 0])
            compare(part(page, "netChangeText").text, "Net Change: 0")
            verify(part(page, "noLogsText").visible)
            compare(part(page, "logTiles").count, 0)
        }

        function test_anAccountDeletedForEverShowsError() {
            const id = ProgressFixture.addAccount("Gone", "count", 1)
            ProgressFixture.purge(id)
            const page = openLogs(id)
            const error = part(page, "logsError")
            verify(error.visible)
            compare(error.text, "Error")
            verify(!part(page, "logsFlick").visible)
        }

        function test_recentChangesHeaderOpensTheChangeLog() {
            const id = weekOfLogs()
            const page = openAccount(id)
            const header = part(page, "recentChangesHeader")
            tryVerify(() => header.visible)
            mouseClick(header)
            const logs = shown("progressLogsPage")
            tryVerify(() => logs.history.found)
            compare(part(logs, "logTiles").count, 5)
        }

        // ---- related plans and More ----

        function test_relatedPlansCardAndPage() {
            const id = ProgressFixture.addAccount("Deep work", "time", 0)
            ProgressFixture.addLinkedPlan("Write", id, "planned", 45)
            ProgressFixture.addLinkedPlan("Secret", id, "planned", 15, true)
            ProgressFixture.addLinkedPlan("Maybe read", id, "proposed", 30)
            const page = openAccount(id)
            const card = part(page, "relatedPlansCard")
            tryVerify(() => card.visible)
            // The hidden plan is not counted but its time is.
            compare(part(card, "relatedPlansCount").text, "Plans 2")
            compare(part(card, "relatedPlansTime").text, "Total Time 1h30m")
            verify(part(page, "recentChangesSection").visible)
            verify(part(page, "progressMoreSection").visible)

            mouseClick(part(card, "relatedPlansHeader"))
            const plans = shown("relatedPlansPage")
            compare(part(plans, "pageTitle").text, "Related Plans")
            tryCompare(plans.plans, "count", 2)
            // Each shown plan is a card of the plan lists, in their order.
            compare([part(plans, "relatedPlan0").model.title, part(plans, "relatedPlan1").model.title],
                    ["Write", "Maybe read"])
            compare(part(part(plans, "plannedTotal"), "totalValue").text, "1h")
            compare(part(part(plans, "proposedTotal"), "totalValue").text, "30min")

            // The filter's show-hidden switch lists the hidden plan too; the page follows it at once.
            ProgressFixture.setShowHidden(true)
            tryCompare(plans.plans, "count", 3)
            ProgressFixture.setShowHidden(false)
            tryCompare(plans.plans, "count", 2)
        }

        function test_allLinkedPlansHidden() {
            const id = ProgressFixture.addAccount("Deep work", "time", 0)
            ProgressFixture.addLinkedPlan("Secret", id, "planned", 15, true)
            const page = openAccount(id)
            const card = part(page, "relatedPlansCard")
            tryVerify(() => !card.plans.loading)
            verify(!card.visible)
            Shell.router.push("/progress/" + id + "/plans")
            const plans = shown("relatedPlansPage")
            tryVerify(() => !plans.plans.loading)
            verify(part(plans, "noRelatedPlansText").visible)
            verify(!part(plans, "relatedPlansFooter").visible)
        }

        function test_viewRelatedThingsOpensTheSearch() {
            const id = ProgressFixture.addAccount("Deep work", "time", 0)
            const page = openAccount(id)
            const section = part(page, "progressMoreSection")
            const related = part(section, "viewRelatedThings")
            verify(!related.visible)
            mouseClick(part(section, "moreHeader"))
            tryVerify(() => related.visible)
            // Created now, never changed since, in the settings' zone (UTC here); the sync rows follow.
            compare(part(section, "moreValue0").text, "2026-12-31 07:00:00.000Z")
            verify(part(section, "moreRows").count > 2)
            mouseClick(related)
            shown("searchPage")
            compare(ProgressFixture.searchProgress(), id)
            // The account page was replaced: back leads to the list.
            Shell.router.pop()
            shown("progressListPage")
        }

        // ---- the screenshots ----

        function shoot(name) {
            Settle.settle(current())
            grabImage(scene.Window.window.contentItem).save(Fixture.screenshotFolder() + "/" + name + ".png")
        }

        function test_shots() {
            const folder = Fixture.screenshotFolder()
            if (folder === "")
                skip("screenshots only on a real window system")
            const id = weekOfLogs()
            const logs = openLogs(id)
            shoot("progress_logs")
            // The log tiles below the charts.
            const logsFlick = part(logs, "logsFlick")
            logsFlick.contentY = Math.max(0, logsFlick.contentHeight - logsFlick.height)
            shoot("progress_logs_tiles")
            logsFlick.contentY = 0
            Shell.setThemeMode(2)
            shoot("progress_logs_dark")
            Shell.setThemeMode(1)
            for (const language of ["zh", "ja", "es"]) {
                Shell.setLocale(language)
                shoot("progress_logs_" + language)
            }
            scene.width = 340
            Shell.setLocale("es")
            shoot("progress_logs_narrow_es")
            Shell.setThemeMode(2)
            Shell.setLocale("ja")
            shoot("progress_logs_narrow_ja_dark")
            Shell.setThemeMode(1)
            Shell.setLocale("en")
            scene.width = 520

            ProgressFixture.addLinkedPlan("Write the chapter", id, "planned", 45)
            ProgressFixture.addLinkedPlan("Secret", id, "planned", 15, true)
            ProgressFixture.addLinkedPlan("Read a paper", id, "proposed", 30)
            const page = openAccount(id)
            tryVerify(() => part(page, "relatedPlansCard").visible)
            const flick = part(page, "accountFlick")
            // Below the fold: opened as its header would.
            part(page, "progressMoreSection").expanded = true
            tryVerify(() => part(page, "viewRelatedThings").visible)
            Settle.settle(scene)
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            shoot("progress_account_more")
            Shell.setThemeMode(2)
            Shell.setLocale("zh")
            shoot("progress_account_more_zh_dark")
            Shell.setThemeMode(1)
            Shell.setLocale("en")
            flick.contentY = 0
            Settle.settle(scene)
            // The account's page with the related plans card above "Recent Changes".
            flick.contentY = Math.max(0, part(page, "relatedPlansCard").mapToItem(flick.contentItem, 0, 0).y - 120)
            shoot("progress_account_related")
            Shell.setThemeMode(2)
            Shell.setLocale("es")
            shoot("progress_account_related_es_dark")
            Shell.setThemeMode(1)
            Shell.setLocale("en")
            flick.contentY = 0
            Settle.settle(scene)
            mouseClick(part(page, "relatedPlansHeader"))
            shown("relatedPlansPage")
            shoot("related_plans")
            Shell.setThemeMode(2)
            shoot("related_plans_dark")
            Shell.setThemeMode(1)
            scene.width = 340
            for (const language of ["zh", "ja", "es"]) {
                Shell.setLocale(language)
                shoot("related_plans_narrow_" + language)
            }
        }
    }
}
