import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Task
import Zelmarik.Test

// The plan edit page ("/plan/:planPk/edit") on the shell's database, opened through the application's router as a
// plan card's tap or a task's relationship row opens it.
Item {
    id: scene
    width: 480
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

    MemoryClipboard {
        id: clipboard
    }

    TestCase {
        id: test
        name: "PlanEditPage"
        when: windowShown

        property var root: null

        function init() {
            Shell.setLocale("en")
            Shell.setThemeMode(1)
            Fixture.setNow("2026-12-31T07:00")
            Fixture.setSettings("UTC", "06:00", "none")
            Fixture.clear()
            Shell.router.go("/")
            root = createTemporaryObject(rootComponent, scene)
            ScreenHost.clipboard = clipboard
            clipboard.text = ""
        }

        function cleanup() {
            scene.width = 480
            Shell.router.go("/")
            while (root && root.snackBars.showing)
                root.snackBars.dismiss()
        }

        function shown() {
            return root.routerView.currentItem
        }

        function openPlan(plan) {
            DayItems.open("/plan/" + ItemFixture.planIdOf(plan) + "/edit")
            tryVerify(() => shown() && shown().objectName === "planEditPage" && shown().pageModel.found)
            // The stack takes no input while its push transition runs.
            tryVerify(() => !root.routerView.busy, 5000)
            return shown()
        }

        // Scrolls the page's body so that `item` is in view, then clicks it as a user would.
        function clickInView(page, item) {
            const flick = findChild(page, "planEditBody").item
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.max(0, Math.min(y - flick.height / 2, flick.contentHeight - flick.height))
            Settle.settle(flick)
            mouseClick(item)
        }

        function test_aStoredPlanOpensWithItsSectionsAndSavesItsEdits() {
            const plan = ItemFixture.storePlan({ desc: "Water plants", triggers: ['{"pattern":"DateRP","every":["day"]}',
                                                                               '{"pattern":"DateRP","every":["Mon"]}'] })
            const page = openPlan(plan)
            compare(findChild(page, "frameTitle").text, "Edit Plan")
            verify(findChild(page, "descriptionSection").visible)
            verify(findChild(page, "planControlsSection").visible)
            verify(findChild(page, "styleSection").visible)
            compare(page.pageModel.triggers.count, 2)
            verify(!findChild(page, "unreadableNotice").visible)

            findChild(page, "descriptionSection").description.setDescText("Water the plants")
            verify(page.editor.dirty)
            page.actions.save()
            tryVerify(() => ItemFixture.storedPlans().indexOf("Water the plants") >= 0)
        }

        function test_exportCopiesTheStoredRuleNotTheUnsavedDraft() {
            const page = openPlan(ItemFixture.storePlan({ desc: "Stretch" }))
            findChild(page, "descriptionSection").description.setDescText("Unsaved")
            page.pageModel.menuSelected("export")
            tryVerify(() => clipboard.text !== "")
            verify(clipboard.text.indexOf("Stretch") >= 0, clipboard.text)
            verify(clipboard.text.indexOf("Unsaved") < 0, clipboard.text)
        }

        function test_aCopyPageHasNoDeleteNorSubPlansAndItsSaveClosesTheOriginal() {
            const plan = EditorFixture.addPlanWithSubs("Garden", 2)
            const original = openPlan(plan)
            const depth = Shell.router.depth
            findChild(original, "copyButton").clicked()
            let dialog = null
            tryVerify(() => (dialog = findChild(original, "confirmDialog")) !== null && dialog.opened, 3000)
            findChild(dialog.footer, "confirmDialogConfirm").clicked()
            tryVerify(() => shown() !== original && shown().objectName === "planEditPage" && shown().pageModel.found)
            const copy = shown()
            compare(findChild(copy, "frameTitle").text, "Copy Plan *")
            verify(!findChild(copy, "deleteButton").visible)
            verify(!findChild(copy, "subPlanList").visible)
            verify(!findChild(copy, "planDetailsMore").visible)
            findChild(copy, "descriptionSection").description.setDescText("Garden copy")
            copy.actions.save()
            // The copy is stored and both pages close.
            tryVerify(() => ItemFixture.storedPlans().indexOf("Garden copy") >= 0, 3000,
                      String(ItemFixture.storedPlans()))
            tryCompare(Shell.router, "depth", depth - 1)
        }

        function test_aCopySavedWithoutAnEditIsStoredAndClosesTheOriginal() {
            const original = openPlan(ItemFixture.storePlan({ desc: "Stretch" }))
            const depth = Shell.router.depth
            findChild(original, "copyButton").clicked()
            let dialog = null
            tryVerify(() => (dialog = findChild(original, "confirmDialog")) !== null && dialog.opened, 3000)
            findChild(dialog.footer, "confirmDialogConfirm").clicked()
            tryVerify(() => shown() !== original && shown().objectName === "planEditPage" && shown().pageModel.found)
            const copy = shown()
            tryVerify(() => !root.routerView.busy, 5000)
            verify(copy.editor.dirty, "a copy is unsaved until it is stored")
            copy.actions.save()
            // The new plan is stored beside the original, and both pages close.
            tryCompare(Shell.router, "depth", depth - 1)
            compare(ItemFixture.storedPlans(), ["Stretch", "Stretch"])
        }

        function test_aMissingPlanShowsPlanNotFound() {
            DayItems.open("/plan/AAAAAAAAAAAAAAAAAAAAAA/edit")
            tryVerify(() => shown() && findChild(shown(), "notFoundText") !== null)
            compare(findChild(shown(), "notFoundText").text, "Plan not found")
            compare(shown().title, "Plan Not Found")
        }

        function test_oneTriggerShowsNoMatchChipsAndAPlanOfItsOwnItsCategory() {
            const page = openPlan(ItemFixture.storePlan({ desc: "Single" }))
            verify(findChild(page, "triggerHeader").visible)
            verify(!findChild(page, "matchChips").visible)
            verify(findChild(page, "planCategoryField").visible)
            compare(findChild(page, "planCategoryField").valueText, "Uncategorized")
        }

        function test_twoTriggersShowTheMatchChipsWithMatchAnySelected() {
            const plan = ItemFixture.storePlan({ desc: "Two", triggers: ['{"pattern":"DateRP","every":["day"]}',
                                                                       '{"pattern":"DateRP","every":["Mon"]}'] })
            const page = openPlan(plan)
            const any = findChild(page, "matchChip_any")
            const all = findChild(page, "matchChip_all")
            verify(findChild(page, "matchChips").visible)
            verify(any.checked)
            verify(!all.checked)
            clickInView(page, all)
            tryVerify(() => all.checked && !any.checked)
            verify(page.editor.dirty)
            page.actions.save()
            tryVerify(() => EditorFixture.storedPlanFields(plan).match === "all")
        }

        function test_aSubPlanShowsNoCategory() {
            const page = openPlan(ItemFixture.storePlan({ desc: "Under a parent", parent: true }))
            verify(page.pageModel.hasParent)
            verify(!findChild(page, "planCategoryField").visible)
        }

        function test_timeTakenClearButton_data() {
            return [
                { tag: "no time taken", minutes: 0, clearable: false },
                { tag: "25 minutes", minutes: 25, clearable: true },
            ]
        }

        function test_timeTakenClearButton(data) {
            const plan = ItemFixture.storePlan({ desc: "Timed", minutes: data.minutes, color: "#ff8800" })
            const page = openPlan(plan)
            const clear = findChild(page, "timeTakenClearButton")
            compare(clear.visible, data.clearable)
            if (!data.clearable)
                return
            clickInView(page, clear)
            tryVerify(() => !clear.visible)
            page.actions.save()
            // The time taken is gone; the style's colour stays.
            tryVerify(() => EditorFixture.storedPlanFields(plan).minutes === -1)
            verify(ItemFixture.storedPlans().indexOf("Timed") >= 0)
        }

        function test_reminderWarning_data() {
            return [
                { tag: "about a clock time", at: "about 07:05", reminder: true, warned: true },
                { tag: "after a tag", at: "after lunch", reminder: true, warned: true },
                { tag: "a plain clock time", at: "07:05", reminder: true, warned: false },
                { tag: "reminder off", at: "about 07:05", reminder: false, warned: false },
            ]
        }

        function test_reminderWarning(data) {
            const page = openPlan(ItemFixture.storePlan({ desc: "Remind me", at: data.at, reminder: data.reminder,
                                                         color: "#3366ff" }))
            const warning = findChild(page, "reminderWarning")
            verify(warning !== null)
            compare(warning.visible, data.warned)
            if (data.warned)
                compare(warning.reasons, ["Start time is not a specific time"])
        }

        function test_exceptTagsCommentAndCategoryGoIntoTheDraftAndAreSaved() {
            const category = PackFixture.addCategory("Home")
            const plan = ItemFixture.storePlan({ desc: "Chores", tags: ["house"] })
            const page = openPlan(plan)
            compare(findChild(page, "tagsField").items, ["house"])
            findChild(page, "tagsField").add("evening")
            findChild(page, "exceptField").add("2027-01-06")
            findChild(page, "commentField").text = "Only when at home"
            const field = findChild(page, "planCategoryField")
            tryVerify(() => field.options.length === 1)
            field.chosen(field.options[0])
            compare(field.valueText, "Home")
            compare(findChild(page, "tagsField").items, ["house", "evening"])
            compare(findChild(page, "exceptField").items, ["2027-01-06"])
            page.actions.save()
            tryVerify(() => EditorFixture.storedPlanFields(plan).comment === "Only when at home")
            const stored = EditorFixture.storedPlanFields(plan)
            compare(stored.tags, ["house", "evening"])
            compare(stored.except, ["2027-01-06"])
            compare(stored.category, category)
        }

        function test_theCommentFieldStartsWithTheStoredCommentAndTheMenuHasItsTwoEntries() {
            const page = openPlan(ItemFixture.storePlan({ desc: "Noted", comment: "Bring gloves" }))
            const field = findChild(page, "commentField")
            compare(field.text, "Bring gloves")
            verify(!page.editor.dirty)
            field.text = "Bring gloves and seeds"
            verify(page.editor.dirty)
            compare(page.menuItems.map(item => item.value), ["changeDescSource", "export"])
            compare(page.menuItems.map(item => item.text), ["Change Description Source", "Export plan"])
        }

        function test_theAddButtonOpensTheTriggerKindChooser() {
            const page = openPlan(ItemFixture.storePlan({ desc: "More triggers" }))
            clickInView(page, findChild(page, "addTriggerButton"))
            let sheet = null
            tryVerify(() => (sheet = findChild(page, "triggerKindSheet")) !== null && sheet.opened, 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible, 5000)
            compare(page.pageModel.triggers.count, 1)
        }

        function test_theOriginalPageListsItsSubPlansAndTheRelationship() {
            const page = openPlan(EditorFixture.addPlanWithSubs("Garden", 2))
            const list = findChild(page, "subPlanList")
            tryCompare(list.model, "count", 2, 5000)
            verify(list.visible)
            verify(findChild(page, "relationshipSection").visible)
            compare(findChild(page, "relationshipSection").links.kind, "plan")
        }

        function test_theMoreSectionShowsTheStoredPlansRows() {
            const page = openPlan(ItemFixture.storePlan({ desc: "From a pack", pack: "1.0.0#2" }))
            const more = findChild(page, "planDetailsMore")
            verify(more.visible)
            verify(!findChild(more, "packOriginTile").visible)
            clickInView(page, findChild(more, "planMoreHeader"))
            tryVerify(() => findChild(more, "packOriginTile").visible)
            compare(findChild(more, "packOriginTile").subtitle, "Version 1.0.0 · From plan 2")
            verify(more.fields.detailsHead.count >= 2)
            verify(more.fields.detailsTail.count >= 1)
        }

        function test_anUnreadablePlanRefusesSave() {
            const plan = ItemFixture.storePlan({ desc: "Broken" })
            EditorFixture.breakPlanDefinition(plan)
            const page = openPlan(plan)
            verify(findChild(page, "unreadableNotice").visible)
            findChild(page, "tagsField").add("edited")
            verify(page.editor.dirty)
            page.actions.save()
            tryVerify(() => findChild(page, "problemsText").text !== "", 5000)
            compare(findChild(page, "problemsText").text,
                    "The stored definition of this plan could not be read; it cannot be edited here.")
            compare(shown(), page)
            compare(EditorFixture.storedPlanJson(plan), "{broken")
        }

        // Under Xvfb (ZMK_SCREENSHOT_DIR set) the page with two triggers, a list description and plan controls is
        // saved as plan_edit_<language>[_dark][_narrow].png into the build folder.
        function test_shots_data() {
            return [
                { tag: "en light", locale: "en", theme: 1, width: 480 },
                { tag: "en dark", locale: "en", theme: 2, width: 480 },
                { tag: "en narrow", locale: "en", theme: 1, width: 320 },
                { tag: "ja light", locale: "ja", theme: 1, width: 480 },
                { tag: "zh light", locale: "zh", theme: 1, width: 480 },
                { tag: "es light", locale: "es", theme: 1, width: 480 },
            ]
        }

        function test_shots(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.theme)
            const plan = ItemFixture.storePlan({ desc: "Morning routine", descLines: ["Stretch", "Shower", "Breakfast"],
                                                 at: "about 07:30", tags: ["home"], minutes: 40, reminder: true, comment: "Before work",
                                                 pack: "1.2.0#3",
                                                 color: "#2e7d32",
                                                 triggers: ['{"pattern":"DateRP","every":["day"]}',
                                                            '{"pattern":"DateRP","every":["Sat","Sun"]}'] })
            const page = openPlan(plan)
            scene.width = data.width
            const folder = Fixture.screenshotFolder()
            const window = scene.Window.window
            Settle.settle(window.contentItem)
            // Nothing of the body is wider than the window.
            const body = findChild(page, "planEditor")
            verify(body.width <= scene.width - 32, body.width)
            const suffix = data.locale + (data.theme === 2 ? "_dark" : "") + (data.width < 480 ? "_narrow" : "")
            if (folder !== "")
                grabImage(window.contentItem).save(folder + "/plan_edit_" + suffix + ".png")
            // The middle: category, comment, relationship and the plan controls.
            const flick = findChild(page, "planEditBody").item
            const middle = findChild(page, "commentSection").mapToItem(flick.contentItem, 0, 0).y - 160
            flick.contentY = Math.max(0, Math.min(middle, flick.contentHeight - flick.height))
            Settle.settle(window.contentItem)
            if (folder !== "")
                grabImage(window.contentItem).save(folder + "/plan_edit_" + suffix + "_middle.png")
            // The lower half: plan controls, style with the reminder warning, "More" opened.
            findChild(page, "planDetailsMore").expanded = true
            Settle.settle(scene)
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            Settle.settle(window.contentItem)
            if (folder !== "")
                grabImage(window.contentItem).save(folder + "/plan_edit_" + suffix + "_lower.png")
            scene.width = 480
        }
    }
}
