import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Test

// "My Plans" on the shell's database: the views without and with categories, the menu's entries, the import step
// and the export, "Add Category" from a pack (and at the plan limit), the category editor (its variables, the closed
// and sync switches, saving, deleting), the route of one category, and the selection page's delete. On a real window
// system (the Xvfb run) the page with three categories and a dozen plans, light and dark, narrow, in the four
// languages, and the category editor are saved into the build folder (plans_*.png).
Item {
    id: scene
    width: 480
    height: 760

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    RecordingScreenPort {
        id: recorder
    }

    Component {
        id: pageComponent
        PlansPage {
            anchors.fill: parent
        }
    }

    Component {
        id: rootComponent
        AppRoot {
            anchors.fill: parent
        }
    }

    // A pack with two required variables (one without default) and an optional one, and two plans.
    readonly property string variablesManifest: JSON.stringify({
        name: "City walks",
        package_version: "1.0",
        variables: [
            { var_name: "city", name: "City", type: "string", default: "Paris" },
            { var_name: "note", name: "Note", type: "string", required: false, default: "" },
            { var_name: "steps", name: "Steps", type: "integer" }
        ],
        plans: [
            { id: 1, desc: "Walk in {{ city }}", trigger: [{ pattern: "DateRP", every: ["day"] }] },
            { id: 2, desc: "Count {{ steps }} steps", trigger: [{ pattern: "DateRP", every: ["day"] }] }
        ]
    })

    TestCase {
        id: test
        name: "PlansPage"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            PackFixture.clear()
            recorder.reset()
        }

        function cleanup() {
            PackFixture.clear()
        }

        function makePage(properties) {
            const page = createTemporaryObject(pageComponent, scene, properties || {})
            verify(page)
            tryCompare(page.plans, "loading", false)
            return page
        }

        // A plan definition that reads, with extra members.
        function plan(desc, extra) {
            return '{"desc": "' + desc + '", "trigger": [], "tag": [], "off": false' + (extra || "") + '}'
        }

        function menuValues(page) {
            return page.plans.menuEntries.slice()
        }

        function popupNamed(owner, name) {
            let found = null
            tryVerify(() => (found = findChild(owner, name)) !== null && found.opened, 10000)
            return found
        }

        function test_noCategoriesShowsThePlansWithoutCategory() {
            PackFixture.addPlan("", "Sweep")
            PackFixture.addPlan("", "Water the plants")
            const page = makePage()
            compare(findChild(page, "pageTitle").text, "My Plans")
            compare(page.views.currentIndex, 0)
            let list = null
            tryVerify(() => (list = findChild(page, "uncategorizedView")) !== null)
            tryCompare(list.plans, "count", 2)
            verify(findChild(page, "allCategoriesView") === null)
            compare(menuValues(page), ["add_category", "select_multiple", "import", "export"])
            // The menu shows them in that order, each 48 high.
            mouseClick(findChild(page, "moreButton"))
            tryVerify(() => page.moreMenu.opened)
            const add = findChild(page.moreMenu.contentItem, "menu_add_category")
            verify(add)
            compare(add.text, "Add Category")
            compare(add.height, 48)
            compare(findChild(page.moreMenu.contentItem, "menu_export").text, "Export plan")
            page.moreMenu.close()
        }

        function test_theMenuFollowsTheSelectionAndTheList() {
            const page = makePage()
            compare(menuValues(page), ["add_category", "import"])
            const work = PackFixture.addCategory("Work")
            PackFixture.addPlan("", "loose")
            tryCompare(page.plans, "listHasPlans", true)
            compare(menuValues(page), ["add_category", "select_multiple", "import", "export"])
            // With categories, view 0 is every category under its header.
            tryVerify(() => findChild(page, "allCategoriesView") !== null)
            tryCompare(findChild(page, "groupHeader-1"), "text", "Uncategorized")
            tryCompare(findChild(page, "groupHeader0"), "text", "Work")
            tryCompare(findChild(page, "groupList-1").plans, "count", 1)
            compare(findChild(page, "groupList0").plans.count, 0)

            PackFixture.selectCategory(work)
            tryCompare(findChild(page, "pageTitle"), "text", "My Plans (Work)")
            compare(page.views.currentIndex, 1)
            tryCompare(page.plans, "listHasPlans", false)
            compare(menuValues(page), ["edit_category", "import"])
            PackFixture.addPlan(work, "report")
            tryCompare(page.plans, "listHasPlans", true)
            compare(menuValues(page), ["edit_category", "select_multiple", "import", "export"])
        }

        function test_theImportStepAnswersByOutcome() {
            const home = PackFixture.addCategory("Home")
            const page = makePage()
            PackFixture.selectCategory(home)
            compare(page.plans.importText(""), "")
            compare(page.plans.importText("[]"), "success")
            compare(page.plans.importText("5"), "Invalid JSON format")
            compare(page.plans.importText("not json"), "Invalid JSON format")
            compare(page.plans.importText('[' + plan('a') + ', 3]'), "Invalid JSON format")
            const refused = page.plans.importText('[' + plan('a', ', "match": "some"') + ']')
            verify(refused.startsWith("Import failed: Invalid plan \"a\""), refused)
            compare(PackFixture.planOrder(home), [])
            compare(page.plans.importText('[' + plan('a') + ', ' + plan('b') + ']'), "success")
            compare(PackFixture.planOrder(home), ["a", "b"])

            // The menu's entry opens the import page through the port.
            page.plans.port = recorder
            page.plans.openImport()
            tryCompare(recorder.questions, "length", 1)
            const q = recorder.lastQuestion()
            compare(q.kind, "importText")
            compare(q.title, "Import Plan")
            compare(q.hint, "Paste plan JSON here")
            compare(q.offerFromFile, true)
            compare(q.fileExtensions, ["json"])
        }

        function test_theExportCopiesTheShownList() {
            PackFixture.addPlan("", "loose")
            const home = PackFixture.addCategory("Home")
            PackFixture.addPlan(home, "cook")
            const page = makePage()
            page.plans.port = recorder
            page.plans.exportPlans()
            compare(recorder.messages, ["Copied to clipboard"])
            let plans = JSON.parse(recorder.clipboard.text)
            compare(plans.length, 1)
            compare(plans[0].desc, "loose")
            PackFixture.selectCategory(home)
            page.plans.exportPlans()
            plans = JSON.parse(recorder.clipboard.text)
            compare(plans.length, 1)
            compare(plans[0].desc, "cook")
        }

        function test_theFloatingButtonAddsAPlanToTheSelectedCategory() {
            const home = PackFixture.addCategory("Home")
            const page = makePage()
            PackFixture.selectCategory(home)
            compare(page.plans.addPlan("  Dust the shelves "), "")
            compare(PackFixture.planOrder(home), ["Dust the shelves"])
            ItemFixture.fillPlans(99)
            compare(page.plans.addPlan("One too many"), "PlanLimitExceededException: exceeded limit")
        }

        function test_aCategoryFromAPackInstallsItsPlans() {
            const pack = PackFixture.addManifest(variablesManifest)
            const page = makePage()
            page.plans.port = recorder
            page.showAddCategoryDialog()
            const sheet = popupNamed(page, "planCatgAddSheet")
            tryCompare(sheet.choices, "packCount", 1)
            sheet.packField.currentIndex = 1
            sheet.nameField.text = "Walks"
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => findChild(page, "planCatgAddSheet") === null)
            const stored = PackFixture.categories()
            compare(stored.length, 1)
            compare(stored[0].pack, pack)
            compare(stored[0].plans, 2)
            compare(stored[0].variables.city, "Paris")
        }

        function test_thePlanLimitKeepsTheAddSheetOpen() {
            PackFixture.addManifest(variablesManifest)
            ItemFixture.fillPlans(99)
            const page = makePage()
            page.plans.port = recorder
            page.showAddCategoryDialog()
            const sheet = popupNamed(page, "planCatgAddSheet")
            tryCompare(sheet.choices, "packCount", 1)
            sheet.packField.currentIndex = 1
            sheet.nameField.text = "Walks"
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryCompare(recorder.messages, "length", 1)
            compare(recorder.messages[0], "PlanLimitExceededException: exceeded limit")
            tryCompare(sheet, "busy", false)
            verify(sheet.opened)
            compare(PackFixture.categories().length, 0)
            sheet.close()
        }

        // ---- the category editor ----------------------------------------------------------------------------------

        function openEditor(page) {
            page.openCategoryEditor()
            const popup = popupNamed(page, "planCategoryEditPopup")
            tryVerify(() => popup.editorItem !== null, 10000)
            const editor = popup.editorItem
            editor.port = recorder
            editor.catg.port = recorder
            return { popup: popup, editor: editor }
        }

        function test_theEditorShowsThePackVariablesRequiredFirst() {
            const pack = PackFixture.addManifest(variablesManifest)
            const id = PackFixture.addCategory("Walks", { pack: pack })
            const page = makePage()
            PackFixture.selectCategory(id)
            const opened = openEditor(page)
            const editor = opened.editor
            compare(findChild(editor, "frameTitle").text, "Edit Category")
            compare(editor.nameField.text, "Walks")
            compare(findChild(editor, "catgPackName").text, "City walks")
            compare(editor.catg.requiredVariables.map(v => v.varName), ["city", "steps"])
            compare(editor.catg.optionalVariables.map(v => v.varName), ["note"])
            compare(findChild(editor, "optionalVariablesTitle").text, "Optional variables (1)")
            const city = findChild(editor, "variable_city")
            const steps = findChild(editor, "variable_steps")
            verify(city.mapToItem(editor, 0, 0).y < steps.mapToItem(editor, 0, 0).y)
            compare(city.value, "Paris")
            // "steps" has no value: the warning shows until it has one.
            verify(findChild(editor, "requiredWarning").visible)
            steps.edited("8000")
            verify(!findChild(editor, "requiredWarning").visible)
            compare(findChild(editor, "frameTitle").text, "Edit Category *")
            // An existing category keeps its sync choice.
            verify(!findChild(editor, "catgSyncSwitch").enabled)
            // The closed switch.
            const closed = findChild(editor, "catgClosedSwitch")
            compare(closed.text, "Enabled")
            verify(!findChild(editor, "catgClosedSubtitle").visible)
            // Below the fold of the window: pressed as a click does.
            closed.toggle()
            closed.toggled()
            compare(editor.catg.closed, true)
            compare(closed.text, "Disabled")
            verify(findChild(editor, "catgClosedSubtitle").visible)
            mouseClick(findChild(editor, "saveButton"))
            tryCompare(recorder.closes, "length", 1)
            const stored = PackFixture.categories()[0]
            compare(stored.variables.steps, "8000")
            compare(stored.closed, true)
            opened.popup.close()
        }

        function test_aNewCategoryNeedsANameAndMayTurnSyncOff() {
            const page = makePage()
            const opened = openEditor(page)
            const editor = opened.editor
            compare(findChild(editor, "frameTitle").text, "Add Category")
            verify(findChild(editor, "catgSyncSwitch").enabled)
            compare(editor.catg.problems, ["Category name cannot be empty"])
            editor.nameField.text = "Errands"
            editor.seqField.text = "4"
            const sync = findChild(editor, "catgSyncSwitch")
            sync.toggle()
            sync.toggled()
            compare(editor.catg.enableSync, false)
            mouseClick(findChild(editor, "saveButton"))
            tryCompare(recorder.closes, "length", 1)
            const stored = PackFixture.categories()
            compare(stored.length, 1)
            compare(stored[0].name, "Errands")
            compare(stored[0].seq, 4)
            compare(stored[0].enableSync, false)
            opened.popup.close()
        }

        function test_deletingTheCategoryClearsTheSelection() {
            const id = PackFixture.addCategory("Old")
            PackFixture.addPlan(id, "stale")
            const page = makePage()
            PackFixture.selectCategory(id)
            compare(PackFixture.selectedCategory(), id)
            const opened = openEditor(page)
            mouseClick(findChild(opened.editor, "deleteButton"))
            tryCompare(recorder.questions, "length", 1)
            const q = recorder.lastQuestion()
            compare(q.title, "Delete Category")
            compare(q.message, "Are you sure you want to delete \"Old\"?")
            recorder.answerNext(true)
            tryCompare(recorder.closes, "length", 1)
            compare(PackFixture.selectedCategory(), "")
            compare(PackFixture.categories().length, 0)
            compare(PackFixture.planOrder(id), [])
            tryCompare(findChild(page, "pageTitle"), "text", "My Plans")
            opened.popup.close()
        }

        function test_anEscapeOnACleanEditorClosesIt() {
            const page = makePage()
            page.openCategoryEditor()
            const popup = popupNamed(page, "planCategoryEditPopup")
            tryVerify(() => popup.editorItem !== null, 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(page, "planCategoryEditPopup") === null, 10000)
        }

        // ---- the selection page -----------------------------------------------------------------------------------

        function test_multiSelectDeletesTwoPlansAndClosesThePage() {
            const home = PackFixture.addCategory("Home")
            PackFixture.addPlan(home, "one")
            PackFixture.addPlan(home, "two")
            const page = makePage()
            PackFixture.selectCategory(home)
            page.menuChosen("select_multiple")
            const selection = popupNamed(page, "planSelectionPage")
            tryCompare(selection.list.plans, "count", 2)
            verify(!findChild(selection.contentItem, "deleteBar").visible)
            compare(selection.selection.allSelected, false)
            mouseClick(findChild(selection.contentItem, "selectAllButton"))
            tryCompare(selection.selection, "selectedCount", 2)
            compare(selection.selection.allSelected, true)
            compare(selection.selection.deleteQuestion(), "Are you sure you want to delete 2 plans?")
            verify(findChild(selection.contentItem, "deleteBar").visible)
            mouseClick(findChild(selection.contentItem, "deleteButton"))
            const confirm = popupNamed(selection.contentItem, "confirmDialog")
            mouseClick(findChild(confirm, "confirmDialogConfirm"))
            tryVerify(() => findChild(page, "planSelectionPage") === null, 10000)
            compare(PackFixture.planOrder(home), [])
            tryCompare(page.plans, "listHasPlans", false)
        }

        function test_theDeleteQuestionCountsInEachLanguage_data() {
            return [
                { tag: "en", locale: "en", one: "1 plan", three: "3 plans" },
                { tag: "es", locale: "es", one: "1 plan", three: "3 planes" },
                { tag: "zh", locale: "zh", one: "1 个计划", three: "3 个计划" },
                { tag: "ja", locale: "ja", one: "1", three: "3" },
            ]
        }

        function test_theDeleteQuestionCountsInEachLanguage(data) {
            Shell.setLocale(data.locale)
            const page = makePage()
            page.menuChosen("select_multiple")
            const selection = popupNamed(page, "planSelectionPage")
            compare(selection.selection.countText(1), data.one)
            compare(selection.selection.countText(3), data.three)
            selection.close()
            tryVerify(() => findChild(page, "planSelectionPage") === null)
        }

        // ---- the routes -------------------------------------------------------------------------------------------

        function test_theCategoryRouteSelectsItsCategory() {
            const home = PackFixture.addCategory("Home")
            const work = PackFixture.addCategory("Work")
            PackFixture.addPlan(work, "report")
            const root = createTemporaryObject(rootComponent, scene)
            verify(root)
            root.drawer.open()
            tryVerify(() => root.drawer.opened)
            const entry = findChild(root.drawer.contentItem, "drawerEntry_/plans")
            verify(entry)
            mouseClick(entry)
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === "plansPage")
            // A link to another category than the selected one selects the route's.
            PackFixture.selectedCategory() === "" || fail("nothing selected yet")
            Shell.router.go("/category/" + work)
            tryVerify(() => PackFixture.selectedCategory() === work)
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === "plansPage"
                      && !root.routerView.busy)
            const page = root.routerView.currentItem
            tryCompare(findChild(page, "pageTitle"), "text", "My Plans (Work)")
            compare(page.views.currentIndex, 2)
            // An id of no category shows the not-found page.
            Shell.router.go("/category/AAAAAAAAAAAAAAAAAAAAAA")
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName !== "plansPage")
            tryVerify(() => findChild(root.routerView.currentItem, "notFoundText") !== null)
            compare(findChild(root.routerView.currentItem, "notFoundText").text, "Category not found")
            Shell.router.go("/")
            void home
        }
    }

    // "My Plans" through the application's root with three categories and a dozen plans, in both themes, the four
    // languages and a narrow window, and the category editor. Saved only in the Xvfb run.
    TestCase {
        name: "PlansShots"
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

        function cleanup() {
            Shell.router.go("/")
            Shell.setLocale("en")
            Shell.setThemeMode(1)
            PackFixture.clear()
            scene.width = 480
        }

        function fill() {
            PackFixture.addPlan("", "Water the plants")
            PackFixture.addPlan("", "Call grandma")
            const home = PackFixture.addCategory("Home")
            PackFixture.addPlan(home, "Sweep the kitchen")
            PackFixture.addPlan(home, "Take out the recycling")
            PackFixture.addPlan(home, "Change the bed sheets")
            PackFixture.addPlan(home, "Dust the shelves")
            const work = PackFixture.addCategory("Work", { desc: "Office", pack: PackFixture.addManifest(variablesManifest) })
            PackFixture.addPlan(work, "Weekly report")
            PackFixture.addPlan(work, "Inbox zero")
            PackFixture.addPlan(work, "Review pull requests")
            const health = PackFixture.addCategory("Health")
            PackFixture.addPlan(health, "Morning run")
            PackFixture.addPlan(health, "Stretch for ten minutes")
            PackFixture.addPlan(health, "Drink water")
            return work
        }

        function test_plansPage_data() {
            return [
                { tag: "en-light", locale: "en", dark: false, width: 480, name: "en" },
                { tag: "en-dark", locale: "en", dark: true, width: 480, name: "en_dark" },
                { tag: "zh-narrow", locale: "zh", dark: false, width: 320, name: "zh_narrow" },
                { tag: "ja-dark", locale: "ja", dark: true, width: 420, name: "ja_dark" },
                { tag: "es-light", locale: "es", dark: false, width: 400, name: "es" },
            ]
        }

        function test_plansPage(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            PackFixture.clear()
            const work = fill()
            root = createTemporaryObject(rootComponent, scene)
            Shell.router.go("/plans")
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === "plansPage")
            tryVerify(() => !root.routerView.busy)
            const page = root.routerView.currentItem
            tryVerify(() => findChild(page, "groupList2") !== null && findChild(page, "groupList2").plans.count === 3)
            Settle.settle(page)
            save("plans_" + data.name + ".png")
            if (data.tag === "en-light" || data.tag === "ja-dark" || data.tag === "zh-narrow") {
                PackFixture.selectCategory(work)
                Settle.settle(page)
                mouseClick(findChild(page, "moreButton"))
                tryVerify(() => page.moreMenu.opened)
                Settle.settle(scene)
                save("plans_menu_" + data.name + ".png")
                page.moreMenu.close()
                tryVerify(() => !page.moreMenu.visible)
                page.openCategoryEditor()
                let popup = null
                tryVerify(() => (popup = findChild(page, "planCategoryEditPopup")) !== null && popup.editorItem !== null,
                          10000)
                tryVerify(() => popup.opened)
                Settle.settle(scene)
                save("plans_category_editor_" + data.name + ".png")
                popup.close()
                tryVerify(() => findChild(page, "planCategoryEditPopup") === null)
                page.menuChosen("select_multiple")
                let selection = null
                tryVerify(() => (selection = findChild(page, "planSelectionPage")) !== null && selection.opened)
                tryCompare(selection.list.plans, "count", 3)
                selection.selection.toggleAll()
                tryCompare(selection.selection, "selectedCount", 3)
                Settle.settle(scene)
                save("plans_selection_" + data.name + ".png")
                selection.close()
                tryVerify(() => findChild(page, "planSelectionPage") === null)
            }
        }
    }

    MemoryClipboard {
        id: flowClipboard
    }

    // A new user's way through "My Plans" on the application's root, with the reference inference server: add a
    // category, add a plan with the floating button, give it a trigger in its editor and save, import two plans from
    // pasted JSON, copy the category's plans to the clipboard, select both imported plans and delete them.
    TestCase {
        name: "PlansFlow"
        when: windowShown

        function cleanup() {
            Shell.router.go("/")
            PackFixture.clear()
        }

        function current(root) {
            return root.routerView.currentItem
        }

        function popupIn(owner, name) {
            let found = null
            tryVerify(() => (found = findChild(owner, name)) !== null && found.opened, 10000, name)
            return found
        }

        function test_aNewUserManagesPlans() {
            Shell.setLocale("en")
            Fixture.useInferenceServer()
            PackFixture.clear()
            Shell.router.go("/")
            const root = createTemporaryObject(rootComponent, scene)
            ScreenHost.clipboard = flowClipboard
            flowClipboard.text = ""

            // "My Plans" from the drawer.
            root.drawer.open()
            tryVerify(() => root.drawer.opened)
            mouseClick(findChild(root.drawer.contentItem, "drawerEntry_/plans"))
            tryVerify(() => current(root) && current(root).objectName === "plansPage" && !root.routerView.busy)
            let page = current(root)
            tryCompare(page.plans, "loading", false)
            tryVerify(() => !root.drawer.visible)

            // A category through the menu.
            mouseClick(findChild(page, "moreButton"))
            tryVerify(() => page.moreMenu.opened)
            mouseClick(findChild(page.moreMenu.contentItem, "menu_add_category"))
            const addSheet = popupIn(page, "planCatgAddSheet")
            addSheet.nameField.text = "Chores"
            mouseClick(findChild(addSheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => findChild(page, "planCatgAddSheet") === null)
            tryCompare(PackFixture.categories(), "length", 1)
            const chores = PackFixture.categories()[0].id

            // Its entry in the drawer shows its view.
            root.drawer.open()
            tryVerify(() => root.drawer.opened)
            let entry = null
            tryVerify(() => (entry = findChild(root.drawer.contentItem, "drawerEntry_/category/" + chores)) !== null)
            mouseClick(entry)
            tryVerify(() => current(root) && current(root).objectName === "plansPage" && !root.routerView.busy
                      && current(root).plans.selectedCategoryId === chores)
            page = current(root)
            tryCompare(findChild(page, "pageTitle"), "text", "My Plans (Chores)")
            tryVerify(() => !root.drawer.visible)

            // A plan with the floating button.
            mouseClick(page.addButton)
            const newSheet = popupIn(page, "newItemSheet")
            const field = findChild(newSheet.contentItem, "newItemContent")
            field.forceActiveFocus()
            field.text = "Mop the floor"
            mouseClick(findChild(newSheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => findChild(page, "newItemSheet") === null)
            tryVerify(() => PackFixture.planOrder(chores).length === 1)
            compare(PackFixture.planOrder(chores), ["Mop the floor"])

            // Its editor: a daily trigger through the trigger list's "+", saved.
            let card = null
            tryVerify(() => (card = findChild(findChild(page, "categoryView0"), "planCard")) !== null && card.visible)
            mouseClick(card)
            tryVerify(() => current(root) && current(root).objectName === "planEditPage" && !root.routerView.busy
                      && current(root).pageModel.found)
            const editor = current(root)
            editor.pageModel.triggers.addTrigger()
            const kinds = popupIn(editor, "triggerKindSheet")
            mouseClick(findChild(kinds.contentItem, "kindOption_daily"))
            const dialog = popupIn(editor, "triggerEditorDialog")
            mouseClick(findChild(dialog, "triggerSave"))
            tryCompare(editor.pageModel.triggers, "count", 1)
            mouseClick(findChild(editor, "saveButton"))
            tryVerify(() => current(root) && current(root).objectName === "plansPage" && !root.routerView.busy)
            page = current(root)
            tryVerify(() => {
                const c = findChild(findChild(page, "categoryView0"), "planCard")
                return c && findChild(c, "planSummary").text !== "Missing trigger"
            })

            // Two plans from pasted JSON.
            mouseClick(findChild(page, "moreButton"))
            tryVerify(() => page.moreMenu.opened)
            mouseClick(findChild(page.moreMenu.contentItem, "menu_import"))
            const importPage = popupIn(page, "importMultiplePage")
            findChild(importPage.contentItem, "importField").text =
                '[{"desc": "Dust", "trigger": [], "tag": [], "off": false}, '
                + '{"desc": "Vacuum", "trigger": [], "tag": [], "off": false}]'
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryVerify(() => findChild(page, "importMultiplePage") === null, 10000)
            compare(PackFixture.planOrder(chores), ["Mop the floor", "Dust", "Vacuum"])

            // The category's plans on the clipboard.
            mouseClick(findChild(page, "moreButton"))
            tryVerify(() => page.moreMenu.opened)
            mouseClick(findChild(page.moreMenu.contentItem, "menu_export"))
            tryVerify(() => flowClipboard.text !== "")
            compare(JSON.parse(flowClipboard.text).map(p => p.desc), ["Mop the floor", "Dust", "Vacuum"])

            // Both imported plans selected and deleted.
            mouseClick(findChild(page, "moreButton"))
            tryVerify(() => page.moreMenu.opened)
            mouseClick(findChild(page.moreMenu.contentItem, "menu_select_multiple"))
            const selection = popupIn(page, "planSelectionPage")
            tryCompare(selection.list.plans, "count", 3)
            for (let row = 1; row <= 2; ++row) {
                let circle = null
                tryVerify(() => {
                    const cards = []
                    for (let i = 0; i < 3; ++i) {
                        const c = findChild(selection.list.view.itemAtIndex(i), "planSelectionCircle")
                        if (c)
                            cards.push(c)
                    }
                    circle = cards.length === 3 ? cards[row] : null
                    return circle !== null && circle.visible
                })
                mouseClick(circle)
            }
            tryCompare(selection.selection, "selectedCount", 2)
            mouseClick(findChild(selection.contentItem, "deleteButton"))
            const confirm = popupIn(selection.contentItem, "confirmDialog")
            compare(confirm.message, "Are you sure you want to delete 2 plans?")
            mouseClick(findChild(confirm, "confirmDialogConfirm"))
            tryVerify(() => findChild(page, "planSelectionPage") === null, 10000)
            compare(PackFixture.planOrder(chores), ["Mop the floor"])
        }
    }

}
