import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Account
import Zelmarik.Test

// The conflict resolution page ("/me/sync-resolve/:type/:uuid") on the shell's database, reached through the
// application's root and its routes, against the conflict fixture's fake sync server: loading, the task comparison,
// the other kinds, the two choices with their confirmations, the conflict notice and the failures.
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

    // What opening the page, reading it and answering its questions share.
    QtObject {
        id: helpers

        function current(root) {
            return root.routerView.currentItem
        }
    }

    TestCase {
        id: test
        name: "ResolveConflictPage"
        when: windowShown

        property var root: null

        function init() {
            Shell.setLocale("en")
            ConflictFixture.clear()
            root = createTemporaryObject(rootComponent, scene)
            verify(root)
        }

        function cleanup() {
            Shell.router.go("/")
        }

        function open(type, id) {
            Shell.router.go("/")
            tryVerify(() => !root.routerView.busy)
            Shell.router.push("/me/sync-resolve/" + type + "/" + id)
            let page = null
            tryVerify(() => (page = helpers.current(root)) && page.objectName === "resolveConflictPage", 10000)
            tryVerify(() => !root.routerView.busy)
            return page
        }

        function loaded(page) {
            tryVerify(() => !page.model.loading, 10000, "loading")
            return page
        }

        function part(item, name) {
            // A part that a view or a loader makes at its next layout may not be there yet.
            let found = null
            tryVerify(() => (found = findChild(item, name)) !== null, 5000, name)
            return found
        }

        function confirm(owner, yes) {
            let dialog = null
            tryVerify(() => (dialog = findChild(owner, "confirmDialog")) !== null && dialog.opened, 10000, "dialog")
            const shown = { title: dialog.title, message: dialog.message }
            mouseClick(findChild(dialog.footer, yes ? "confirmDialogConfirm" : "confirmDialogCancel"))
            tryVerify(() => !dialog.visible)
            return shown
        }

        function texts(page) {
            const out = []
            const cards = part(page, "differences")
            for (let i = 0; i < cards.count; ++i) {
                const card = cards.itemAt(i)
                out.push(card.title + ": " + card.localValue + " / " + card.cloudValue)
            }
            return out
        }

        function test_unknownTypeShowsItsPageAndCallsNothing() {
            const page = open("ptask", "AAAAAAAAAAAAAAAAAAAAAA")
            compare(part(page, "pageTitle").text, "Unknown type")
            verify(part(page, "unknownTypeText").visible)
            compare(part(page, "unknownTypeText").text, "Unknown entity type")
            verify(!part(page, "useLocalButton").visible)
            verify(!part(page, "loadingIndicator").visible)
        }

        function test_aTaskShowsTheFieldsThatDiffer() {
            const id = ConflictFixture.addTask({ content: "Call Ana", tags: "phone" })
            ConflictFixture.serveCloudCopy("task", id, { content: "Call Ana and Ben", local_time: "10:30:00",
                                                         done: true })
            const page = loaded(open("task", id))
            compare(part(page, "pageTitle").text, "Resolve Conflict")
            verify(part(page, "comparison").visible)
            compare(texts(page), ["Task: Call Ana / Call Ana and Ben", "Start Time: 09:00 / 10:30",
                                  "Completed: false / true"])
            verify(part(page, "useLocalButton").enabled)
            verify(part(page, "useCloudButton").enabled)
            verify(!part(page, "noticeCard").visible)
            verify(!part(page, "errorCard").visible)
        }

        function test_sameTextsAreNoDifferenceAndAMissingLocalRowShowsADash() {
            // No time taken and a zero one read alike.
            const id = ConflictFixture.addTask({ content: "Read", style: "{\"timeTaken\":0}" })
            ConflictFixture.serveCloudCopy("task", id, { style: "" })
            let page = loaded(open("task", id))
            verify(part(page, "noDifferencesText").visible)
            compare(part(page, "noDifferencesText").text, "No differences")

            const gone = ConflictFixture.serveCloudTaskOnly("Only in the cloud")
            page = loaded(open("task", gone))
            verify(part(page, "noLocalText").visible)
            compare(part(page, "noLocalText").text, "Local: —")
            // Cloud overrides local stores the copy and closes the page.
            mouseClick(part(page, "useCloudButton"))
            confirm(root, true)
            tryVerify(() => helpers.current(root).objectName !== "resolveConflictPage", 10000)
            compare(ConflictFixture.row("task", gone).content, "Only in the cloud")
            compare(ConflictFixture.row("task", gone).sync_status, "applied")
        }

        function test_otherKindsShowNoComparisonAndBothChoicesWork() {
            for (const type of ["plan", "catg", "progress", "clipping", "planPack"]) {
                const id = ConflictFixture.addRecord(type)
                ConflictFixture.serveCloudCopy(type, id, {})
                const page = loaded(open(type, id))
                verify(part(page, "noComparisonText").visible, type)
                compare(part(page, "noComparisonText").text, "This type doesn't support showing differences yet")
                mouseClick(part(page, type === "plan" || type === "progress" ? "useLocalButton" : "useCloudButton"))
                confirm(root, true)
                tryVerify(() => helpers.current(root).objectName !== "resolveConflictPage", 10000, type)
                compare(ConflictFixture.row(type, id).sync_status, "applied", type)
            }
        }

        function test_cloudOverridesLocalAsksFirst() {
            const id = ConflictFixture.addTask({ content: "Local text" })
            ConflictFixture.serveCloudCopy("task", id, { content: "Cloud text" })
            const page = loaded(open("task", id))
            mouseClick(part(page, "useCloudButton"))
            const asked = confirm(root, false)
            compare(asked.title, "Resolve Conflict")
            compare(asked.message, "Use cloud data to override local? Local changes will be discarded.")
            compare(helpers.current(root), page)
            compare(ConflictFixture.row("task", id).content, "Local text")

            mouseClick(part(page, "useCloudButton"))
            confirm(root, true)
            tryVerify(() => helpers.current(root) !== page, 10000)
            const row = ConflictFixture.row("task", id)
            compare(row.content, "Cloud text")
            compare(row.version, 9)
            compare(row.sync_status, "applied")
        }

        function test_localOverridesCloudThenTheConflictNotice() {
            const id = ConflictFixture.addTask({ content: "Mine" })
            ConflictFixture.serveCloudCopy("task", id, { content: "Theirs" })
            ConflictFixture.answerResolve("task", id, "conflict", 12)
            ConflictFixture.serveCloudCopy("task", id, { content: "Theirs, newer" })
            const page = loaded(open("task", id))
            mouseClick(part(page, "useLocalButton"))
            const asked = confirm(root, true)
            compare(asked.message, "Use local data to override the cloud? Your local changes will be uploaded.")
            tryVerify(() => part(page, "noticeCard").visible, 10000)
            compare(part(part(page, "noticeCard"), "noticeText").text,
                    "The cloud has newer data. The display has been refreshed; please choose again.")
            compare(texts(page), ["Task: Mine / Theirs, newer"])
            verify(part(page, "useLocalButton").enabled)
            compare(ConflictFixture.row("task", id).version, 12)

            // The second choice goes through (the server applies it) and closes the page.
            mouseClick(part(page, "useLocalButton"))
            confirm(root, true)
            tryVerify(() => helpers.current(root) !== page, 10000)
            compare(ConflictFixture.resolveRequestCount() >= 2, true)
            compare(ConflictFixture.row("task", id).version, 13)
            compare(ConflictFixture.row("task", id).sync_status, "applied")
        }

        function test_failuresDisableBothChoices() {
            const id = ConflictFixture.addTask({ content: "Mine" })
            // No copy on the server: the page cannot load it.
            let page = loaded(open("task", id))
            verify(part(page, "loadFailedText").visible)
            compare(part(page, "loadFailedText").text, "Failed to fetch cloud data.")
            verify(!part(page, "useLocalButton").enabled)
            verify(!part(page, "useCloudButton").enabled)

            ConflictFixture.serveCloudCopy("task", id, { content: "Theirs" })
            page = loaded(open("task", id))
            ConflictFixture.failResolve("")
            // The second fetch finds no copy any more: a failure without message, no trailing space.
            ConflictFixture.withdrawCloudCopy("task", id)
            mouseClick(part(page, "useLocalButton"))
            confirm(root, true)
            tryVerify(() => part(page, "errorCard").visible, 10000)
            compare(part(part(page, "errorCard"), "noticeText").text, "Failed to resolve the conflict.")
            verify(!part(page, "useLocalButton").enabled)
            verify(!part(page, "useCloudButton").enabled)
        }

        function test_aPageLeftWhileAChoiceRunsIsLeftAlone() {
            const id = ConflictFixture.addTask({ content: "Mine" })
            ConflictFixture.serveCloudCopy("task", id, { content: "Theirs" })
            const page = loaded(open("task", id))
            ConflictFixture.holdNextResolve()
            mouseClick(part(page, "useLocalButton"))
            confirm(root, true)
            tryVerify(() => page.model.usingLocal, 10000)
            verify(part(page, "useLocalButtonBusy").visible)
            verify(!part(page, "useCloudButton").enabled)
            Shell.router.go("/")
            tryVerify(() => helpers.current(root).objectName !== "resolveConflictPage", 10000)
            ConflictFixture.releaseHeld()
            // The answer is still written into the row; nothing opens or closes a page.
            tryVerify(() => ConflictFixture.row("task", id).sync_status === "applied", 10000)
            compare(ConflictFixture.row("task", id).version, 5)
            verify(helpers.current(root).objectName !== "resolveConflictPage")
        }

        function test_escapeLeavesThePage() {
            const id = ConflictFixture.addTask({ content: "Mine" })
            ConflictFixture.serveCloudCopy("task", id, { content: "Theirs" })
            const page = loaded(open("task", id))
            page.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryVerify(() => helpers.current(root) !== page, 10000)
        }
    }

    Component {
        id: listsComponent
        Item {
            id: holderRoot
            property alias lists: lists
            property alias port: port
            // The order the lists were set in.
            property var order: []
            // The dashboard goes away as soon as its first list is set.
            property bool closeAfterFirst: false
            RecordingScreenPort {
                id: port
                shown: true
            }
            ConflictListsModel {
                id: lists
                port: port
                onListsChanged: {
                    const loaded = []
                    if (tasksLoaded) loaded.push("tasks")
                    if (plansLoaded) loaded.push("plans")
                    if (progressLoaded) loaded.push("progress")
                    if (categoriesLoaded) loaded.push("categories")
                    holderRoot.order.push(loaded.join(","))
                    if (holderRoot.closeAfterFirst && tasksLoaded)
                        port.shown = false
                }
            }
        }
    }

    // The dashboard's lists of records in conflict.
    TestCase {
        name: "ConflictLists"
        when: windowShown

        function init() {
            ConflictFixture.clear()
        }

        function test_theListsLoadInOrderWithoutDeletedRecords() {
            const task = ConflictFixture.addTask({ content: "Call Ana" })
            ConflictFixture.addTask({ content: "Gone", deleted: true })
            ConflictFixture.addRecord("plan")
            ConflictFixture.addRecord("progress")
            ConflictFixture.addRecord("catg")
            const holder = createTemporaryObject(listsComponent, scene)
            tryVerify(() => holder.lists.categoriesLoaded, 10000)
            compare(holder.order, ["tasks", "tasks,plans", "tasks,plans,progress", "tasks,plans,progress,categories"])
            compare(holder.lists.tasks.length, 1)
            compare(holder.lists.tasks[0].title, "Call Ana")
            compare(holder.lists.tasks[0].uuid, task)
            compare(holder.lists.tasks[0].type, "task")
            compare(holder.lists.plans[0].title, "Water plants")
            compare(holder.lists.progress[0].title, "Running")
            compare(holder.lists.categories[0].type, "catg")

            // The refresh empties them first, then reads them again.
            holder.order = []
            holder.lists.refresh()
            compare(holder.lists.tasksLoaded, false)
            tryVerify(() => holder.lists.categoriesLoaded, 10000)
            compare(holder.order[0], "")
        }

        function test_aClosedDashboardReadsNoFurtherList() {
            ConflictFixture.addTask({ content: "Call Ana" })
            const holder = createTemporaryObject(listsComponent, scene, { closeAfterFirst: true })
            tryVerify(() => holder.lists.tasksLoaded, 10000)
            Settle.settle(scene)
            verify(!holder.lists.plansLoaded)
            verify(!holder.lists.categoriesLoaded)
            verify(!holder.lists.progressLoaded)
        }
    }

    // The screenshots of the Xvfb run (ZMK_SHOT_DIR): a task conflict with three differing fields in both themes, a
    // narrow window and the four languages, and the conflict notice.
    TestCase {
        name: "ResolveConflictShots"
        when: windowShown

        property var root: null

        function save(file) {
            if (shotFolder === "")
                return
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
                { tag: "wide_en", locale: "en", dark: false, width: 900, notice: true },
                { tag: "error_dark_en", locale: "en", dark: true, width: 480, failure: true },
            ]
        }

        function test_shots(data) {
            if (shotFolder === "")
                skip("screenshots only in the Xvfb run")
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            ConflictFixture.clear()
            const id = ConflictFixture.addTask({ content: "Call Ana about the garden", date: "2026-12-31",
                                                 time: "09:00:00", tags: "phone,home" })
            ConflictFixture.serveCloudCopy("task", id, { content: "Call Ana and Ben about the garden",
                                                         local_time: "10:30:00", tags_joined: "phone" })
            root = createTemporaryObject(rootComponent, scene)
            Shell.router.push("/me/sync-resolve/task/" + id)
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "resolveConflictPage", 10000)
            tryVerify(() => !page.model.loading && !root.routerView.busy, 10000)
            if (data.notice || data.failure) {
                if (data.failure) {
                    ConflictFixture.failResolve("quota exceeded")
                    ConflictFixture.withdrawCloudCopy("task", id)
                } else {
                    ConflictFixture.answerResolve("task", id, "conflict", 12)
                }
                findChild(page, "useLocalButton").clicked()
                let dialog = null
                tryVerify(() => (dialog = findChild(root, "confirmDialog")) !== null && dialog.opened, 10000)
                mouseClick(findChild(dialog.footer, "confirmDialogConfirm"))
                tryVerify(() => findChild(page, data.failure ? "errorCard" : "noticeCard").visible, 10000)
                Settle.settle(scene)
            }
            Settle.settle(scene)
            save("resolve_conflict_" + data.tag + ".png")
            Shell.setThemeMode(1)
            Shell.setLocale("en")
            scene.width = 480
        }
    }
}
