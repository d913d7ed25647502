import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Account
import Zelmarik.Test

// The sync dashboard ("/me/sync-dashboard") on the shell's database: its three sections of records in conflict as
// their lists arrive (with none, only categories, plans before the progress accounts, deleted records left out),
// each row's tap reaching its record's page, the refresh, and "Free up sync space" against the fake sync server
// with its four outcomes.
Item {
    id: scene
    width: 480
    height: 800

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

    // The page on its own, recording what its sections show each time a list arrives.
    Component {
        id: pageComponent
        SyncDashboardPage {
            id: dashboard
            width: scene.width
            height: scene.height
            property var shots: []
            function shown(name) {
                const item = testCase.findChild(dashboard, name)
                return item ? item.visible : false
            }
            function count(name) {
                const item = testCase.findChild(dashboard, name)
                return item ? item.count : -1
            }
            Connections {
                target: dashboard.lists
                function onListsChanged() {
                    dashboard.shots.push({
                        loaded: [dashboard.lists.tasksLoaded, dashboard.lists.plansLoaded,
                                 dashboard.lists.progressLoaded, dashboard.lists.categoriesLoaded],
                        tasksSpinner: dashboard.shown("tasksSpinner"),
                        plansSpinner: dashboard.shown("plansSpinner"),
                        categoriesSpinner: dashboard.shown("categoriesSpinner"),
                        noConflicts: dashboard.shown("noConflictsText"),
                        plansSection: dashboard.shown("plansSection"),
                        planRows: dashboard.count("planRows"),
                        progressRows: dashboard.count("progressRows"),
                    })
                }
            }
        }
    }

    // What the test cases share.
    QtObject {
        id: helpers

        function part(item, name) {
            const found = testCase.findChild(item, name)
            testCase.verify(found, name)
            return found
        }

        function loadedPage() {
            const page = testCase.createTemporaryObject(pageComponent, scene)
            testCase.verify(page)
            testCase.tryVerify(() => page.lists.categoriesLoaded, 10000, "all lists")
            return page
        }
    }

    SignalSpy {
        id: messages
        signalName: "messageRequested"
    }

    TestCase {
        id: testCase
        name: "SyncDashboard"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            Fixture.clear()
            ConflictFixture.clear()
            messages.clear()
        }

        function cleanup() {
            AccountFixture.reset()
            ConflictFixture.clear()
        }

        function test_withoutConflictsOnlyTheTextShowsOnceAllIsRead() {
            const page = createTemporaryObject(pageComponent, scene)
            // Before the first read every section shows its spinner.
            verify(helpers.part(page, "tasksSpinner").visible)
            verify(helpers.part(page, "plansSpinner").visible)
            verify(helpers.part(page, "categoriesSpinner").visible)
            verify(!helpers.part(page, "noConflictsText").visible)
            compare(helpers.part(page, "syncDashboardTitle").text, "Sync")
            tryVerify(() => page.lists.categoriesLoaded, 10000)
            compare(page.shots.length, 4)
            for (let i = 0; i < 3; ++i)
                verify(!page.shots[i].noConflicts, "no conflicts before every list is read, step " + i)
            // The later sections keep their spinners until their own list is there.
            compare(page.shots[0].tasksSpinner, false)
            compare(page.shots[0].plansSpinner, true)
            compare(page.shots[2].categoriesSpinner, true)
            verify(helpers.part(page, "noConflictsText").visible)
            compare(helpers.part(page, "noConflictsText").text, "No conflicts")
            verify(!helpers.part(page, "tasksSection").visible)
            verify(!helpers.part(page, "plansSection").visible)
            verify(!helpers.part(page, "otherSection").visible)
        }

        function test_onlyCategoriesLeaveTheOtherSectionsWithoutSpace() {
            ConflictFixture.addRecord("catg", { name: "Garden work" })
            const page = helpers.loadedPage()
            verify(!helpers.part(page, "noConflictsText").visible)
            const tasks = helpers.part(page, "tasksSection")
            const plans = helpers.part(page, "plansSection")
            verify(!tasks.visible)
            verify(!plans.visible)
            const other = helpers.part(page, "otherSection")
            verify(other.visible)
            compare(helpers.part(page, "categoryRows").count, 1)
            const tile = helpers.part(page, "conflictCategory0")
            compare(tile.tileModel.name, "Garden work")
            // The section starts right under the card's heading.
            const heading = helpers.part(helpers.part(page, "conflictsCard"), "cardHeading")
            tryVerify(() => other.y - (heading.y + heading.height) <= 24)
        }

        function test_plansShowWhileTheProgressAccountsAreRead() {
            ConflictFixture.addRecord("plan")
            ConflictFixture.addRecord("progress")
            const page = helpers.loadedPage()
            // The step where the plans have arrived and the progress accounts not yet.
            const mid = page.shots.find(s => s.loaded[1] && !s.loaded[2])
            verify(mid)
            compare(mid.plansSection, true)
            compare(mid.planRows, 1)
            compare(mid.progressRows, 0)
            compare(mid.plansSpinner, false)
            compare(helpers.part(page, "progressRows").count, 1)
            compare(helpers.part(page, "conflictProgress0").name, "Running")
        }

        function test_deletedRecordsInConflictAreNotListed() {
            ConflictFixture.addTask({ content: "Gone", deleted: true })
            ConflictFixture.addRecord("plan", { deleted: true })
            ConflictFixture.addRecord("progress", { deleted: true })
            ConflictFixture.addRecord("catg", { deleted: true })
            const live = ConflictFixture.addTask({ content: "Call Ana" })
            const page = helpers.loadedPage()
            compare(page.lists.tasks.length, 1)
            compare(page.lists.tasks[0].uuid, live)
            compare(helpers.part(page, "taskRows").count, 1)
            compare(helpers.part(page, "conflictTask0").model.title, "Call Ana")
            compare(page.lists.plans.length, 0)
            compare(page.lists.progress.length, 0)
            compare(page.lists.categories.length, 0)
            verify(!helpers.part(page, "plansSection").visible)
            verify(!helpers.part(page, "otherSection").visible)
        }

        function test_refreshReadsTheListsAgain() {
            const page = helpers.loadedPage()
            verify(helpers.part(page, "noConflictsText").visible)
            ConflictFixture.addRecord("progress")
            // The page does not follow the tables by itself.
            Settle.settle(scene)
            compare(page.lists.progress.length, 0)
            mouseClick(helpers.part(page, "syncDashboardRefresh"))
            verify(!page.lists.tasksLoaded)
            verify(helpers.part(page, "tasksSpinner").visible)
            tryVerify(() => page.lists.categoriesLoaded, 10000)
            compare(page.lists.progress.length, 1)
            verify(!helpers.part(page, "noConflictsText").visible)
        }

        // Each row opens its record's page through the routes.
        function test_aRowsTapOpensItsRecordsPage_data() {
            return [
                { tag: "task", type: "task", row: "conflictTask0", name: "taskEdit", path: id => "/task/" + id + "/edit" },
                { tag: "plan", type: "plan", row: "conflictPlan0", name: "planEdit", path: id => "/plan/" + id + "/edit" },
                { tag: "progress", type: "progress", row: "conflictProgress0", name: "progressEdit",
                  path: id => "/progress/" + id },
                { tag: "category", type: "catg", row: "conflictCategory0", name: "category",
                  path: id => "/category/" + id },
            ]
        }

        function test_aRowsTapOpensItsRecordsPage(data) {
            const id = data.type === "task" ? ConflictFixture.addTask({ content: "Call Ana" })
                                            : ConflictFixture.addRecord(data.type)
            const root = createTemporaryObject(rootComponent, scene)
            verify(root)
            Shell.router.go("/")
            tryVerify(() => !root.routerView.busy)
            Shell.router.pushNamed("syncDashboard")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "syncDashboardPage", 10000)
            tryVerify(() => page.lists.categoriesLoaded && !root.routerView.busy, 10000)
            compare(Shell.router.currentLocation, "/me/sync-dashboard")
            const row = helpers.part(page, data.row)
            mouseClick(data.type === "progress" ? helpers.part(row, "accountTile") : row)
            tryCompare(Shell.router, "currentName", data.name, 10000)
            compare(Shell.router.currentLocation, data.path(id))
            // The dashboard stays below: back returns to it.
            compare(Shell.router.depth, 3)
            tryVerify(() => !root.routerView.busy, 10000)
            Shell.router.go("/")
            tryVerify(() => !root.routerView.busy, 10000)
        }

        function test_escapeAndBackLeaveThePage() {
            const root = createTemporaryObject(rootComponent, scene)
            Shell.router.go("/")
            tryVerify(() => !root.routerView.busy)
            for (const how of ["escape", "back"]) {
                Shell.router.pushNamed("syncDashboard")
                let page = null
                tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "syncDashboardPage", 10000)
                tryVerify(() => !root.routerView.busy, 10000)
                if (how === "escape") {
                    page.forceActiveFocus()
                    keyClick(Qt.Key_Escape)
                } else {
                    mouseClick(helpers.part(page, "syncDashboardBack"))
                }
                tryCompare(Shell.router, "currentLocation", "/", 10000, how)
                tryVerify(() => !root.routerView.busy, 10000)
            }
        }

        // "Free up sync space" with its outcomes.
        function openConnected() {
            AccountFixture.useSyncServer()
            const page = helpers.loadedPage()
            messages.target = page.port
            return page
        }

        function lastMessage() {
            return messages.count > 0 ? messages.signalArguments[messages.count - 1][0] : ""
        }

        function test_pressingTwiceSendsOneRequest() {
            ConflictFixture.addTask({ content: "Old", deleted: true })
            const page = openConnected()
            const route = "/v1/sync/report-earliest-deleted"
            const before = AccountFixture.syncRequestCount("POST", route)
            AccountFixture.holdSync("POST", route)
            const button = helpers.part(page, "freeUpSpaceButton")
            verify(button.enabled)
            verify(!helpers.part(button, "actionSpinner").visible)
            mouseClick(button)
            tryVerify(() => page.cleanup.cleaning, 10000)
            verify(!button.enabled)
            verify(helpers.part(button, "actionSpinner").visible)
            mouseClick(button)
            // A tap that reaches the action while it runs does nothing either.
            page.cleanup.requestCloudSpaceCleanup()
            tryVerify(() => AccountFixture.syncRequestCount("POST", route) === before + 1, 10000)
            AccountFixture.releaseSync()
            tryCompare(page.cleanup, "cleaning", false, 10000)
            tryCompare(messages, "count", 1, 10000)
            compare(lastMessage(), "Cloud sync space cleanup requested")
            compare(messages.signalArguments[0][1], 4000)
            compare(messages.signalArguments[0][2], true)
            Settle.settle(scene)
            compare(AccountFixture.syncRequestCount("POST", route), before + 1)
            verify(button.enabled)
        }

        function test_theOutcomes_data() {
            return [
                { tag: "not connected", connected: false, deleted: true, message: "Not connected to sync server" },
                { tag: "nothing deleted", connected: true, deleted: false,
                  message: "No deleted data on this device to clean up." },
                { tag: "deleted only without sync", connected: true, deleted: true, enableSync: false,
                  message: "No deleted data on this device to clean up." },
                { tag: "refused", connected: true, deleted: true, status: 500,
                  message: "Request failed. Check your network and try again." },
            ]
        }

        function test_theOutcomes(data) {
            if (data.deleted)
                ConflictFixture.addTask({ content: "Old", deleted: true, enableSync: data.enableSync !== false })
            let page
            if (data.connected) {
                page = openConnected()
            } else {
                page = helpers.loadedPage()
                messages.target = page.port
            }
            const route = "/v1/sync/report-earliest-deleted"
            const before = data.connected ? AccountFixture.syncRequestCount("POST", route) : 0
            if (data.status)
                AccountFixture.failNextSync("POST", route, data.status, '{"detail":"down"}')
            mouseClick(helpers.part(page, "freeUpSpaceButton"))
            tryCompare(messages, "count", 1, 15000)
            compare(lastMessage(), data.message)
            tryCompare(page.cleanup, "cleaning", false, 10000)
            if (data.connected)
                compare(AccountFixture.syncRequestCount("POST", route), before + (data.status ? 1 : 0))
        }

        function test_aPageLeftDuringTheRequestShowsNothing() {
            ConflictFixture.addTask({ content: "Old", deleted: true })
            AccountFixture.useSyncServer()
            const root = createTemporaryObject(rootComponent, scene)
            Shell.router.go("/")
            tryVerify(() => !root.routerView.busy)
            Shell.router.pushNamed("syncDashboard")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "syncDashboardPage", 10000)
            tryVerify(() => !root.routerView.busy, 10000)
            messages.target = page.port
            const route = "/v1/sync/report-earliest-deleted"
            const before = AccountFixture.syncRequestCount("POST", route)
            AccountFixture.holdSync("POST", route)
            mouseClick(helpers.part(page, "freeUpSpaceButton"))
            tryVerify(() => AccountFixture.syncRequestCount("POST", route) === before + 1, 10000)
            // Back to the day view while the server holds the request.
            Shell.router.go("/")
            tryVerify(() => !root.routerView.busy, 10000)
            AccountFixture.releaseSync()
            Settle.settle(scene)
            compare(messages.count, 0)
            compare(Shell.router.currentLocation, "/")
        }
    }

    // The screenshots of the Xvfb run (ZMK_SHOT_DIR): one conflict in each section, in both themes, a narrow window
    // and the four languages.
    TestCase {
        name: "SyncDashboardShots"
        when: windowShown

        function save(file) {
            let saved = false
            scene.Window.contentItem.grabToImage(result => {
                verify(result.saveToFile(shotFolder + "/" + file))
                saved = true
            })
            tryVerify(() => saved, 5000)
        }

        function test_shots_data() {
            return [
                { tag: "light_en", locale: "en", dark: false, width: 480 },
                { tag: "dark_en", locale: "en", dark: true, width: 480 },
                { tag: "narrow_ja", locale: "ja", dark: false, width: 320 },
                { tag: "zh", locale: "zh", dark: true, width: 480 },
                { tag: "es", locale: "es", dark: false, width: 480 },
            ]
        }

        function test_shots(data) {
            if (shotFolder === "")
                skip("screenshots only in the Xvfb run")
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            Fixture.clear()
            ConflictFixture.clear()
            ConflictFixture.addTask({ content: "Call Ana about the garden", date: "2026-12-31", time: "09:00:00" })
            ConflictFixture.addRecord("plan")
            ConflictFixture.addRecord("progress")
            ConflictFixture.addRecord("catg", { name: "Garden", desc: "Everything outdoors" })
            const root = createTemporaryObject(rootComponent, scene)
            Shell.router.go("/")
            tryVerify(() => !root.routerView.busy)
            Shell.router.push("/me/sync-dashboard")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "syncDashboardPage", 10000)
            tryVerify(() => page.lists.categoriesLoaded && !root.routerView.busy, 10000)
            Settle.settle(scene)
            save("sync_dashboard_" + data.tag + ".png")
            Shell.router.go("/")
            tryVerify(() => !root.routerView.busy, 10000)
            ConflictFixture.clear()
            Shell.setThemeMode(1)
            Shell.setLocale("en")
            scene.width = 480
        }
    }
}
