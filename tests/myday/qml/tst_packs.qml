import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Pack
import Zelmarik.PlanEdit
import Zelmarik.Test

// The plan packs page on the shell's database (its empty, list and trash states, the "New Plan Pack" sheet, the
// rows and their tap, the drawer's entry) and the category pieces of the plans page: a category's plan list with its
// footer, hidden plans, the filter bar and a drop; the "Add Category" sheet's pack choices and its submit; the
// category editor's loader page; the category tile; the pack origin row in the four languages; the value field of
// each variable type. On a real window system (the Xvfb run) the page with three packs, light and dark, narrow, in
// the four languages, and the sheets are saved into the build folder (packs_*.png).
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
        PlanPacksPage {
            anchors.fill: parent
        }
    }

    Component {
        id: rootComponent
        AppRoot {
            anchors.fill: parent
        }
    }

    // The plan row of a host page, standing in for the plan card.
    Component {
        id: stubRow
        Label {
            readonly property var rowData: parent ? parent.rowData : null
            readonly property int rowIndex: parent ? parent.rowIndex : -1
            objectName: "stubRow" + rowIndex
            width: parent ? parent.width : 0
            height: 40
            text: rowData ? rowData.title : ""
        }
    }

    Component {
        id: listComponent
        CategoryPlanList {
            anchors.fill: parent
            rowDelegate: stubRow
        }
    }

    Component {
        id: addSheetComponent
        PlanCatgAddSheet {}
    }

    // The category editor of a host page, standing in for the plans page's.
    Component {
        id: stubEditor
        Item {
            objectName: "stubEditor"
            property var category
            property var pack
            property bool isNew: false
        }
    }

    Component {
        id: editorPageComponent
        PlanCategoryEditorPage {
            anchors.fill: parent
            editor: stubEditor
        }
    }

    Component {
        id: tileComponent
        PlanCatgTile {
            width: 320
        }
    }

    Component {
        id: headerComponent
        CategoryGroupHeader {}
    }

    Component {
        id: originComponent
        PackOriginTile {
            width: 360
        }
    }

    Component {
        id: fieldComponent
        VariableValueField {
            width: 360
        }
    }

    SignalSpy {
        id: editedSpy
        signalName: "edited"
    }

    TestCase {
        id: test
        name: "PlanPacks"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            PackFixture.clear()
            recorder.reset()
        }

        function cleanup() {
            PackFixture.setPacksBroken(false)
            PackFixture.clear()
        }

        function makePage() {
            const page = createTemporaryObject(pageComponent, scene)
            verify(page)
            page.packs.port = recorder
            tryCompare(page.packs, "loading", false)
            return page
        }

        function tile(page, index) {
            let found = null
            tryVerify(() => (found = findChild(page.list, "packTile" + index)) !== null, 10000, "tile " + index)
            return found
        }

        function openSheet(page) {
            mouseClick(findChild(page, "menuButton"))
            tryVerify(() => page.menu.opened)
            mouseClick(findChild(page.menu.contentItem, "menu_add"))
            let sheet = null
            tryVerify(() => (sheet = findChild(page, "newPlanPackDialog")) !== null && sheet.opened)
            return sheet
        }

        function tapAdd(sheet) {
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
        }

        function test_emptyThenAPackCreatedByName() {
            const page = makePage()
            tryVerify(() => findChild(page, "packsEmpty").visible)
            compare(findChild(page, "packsEmptyText").text, "No plan packs yet. Use the top-right menu to create one.")
            compare(findChild(page, "pageTitle").text, "Plan Packs")
            const sheet = openSheet(page)
            compare(findChild(sheet.contentItem, "sheetHeaderTitle").text, "New Plan Pack")
            verify(sheet.syncRow.value)
            // Blanks create nothing and the sheet stays.
            sheet.nameField.text = "   "
            tapAdd(sheet)
            Settle.settle(scene)
            verify(sheet.opened)
            compare(PackFixture.packs().length, 0)
            // Blanks around a name are trimmed.
            sheet.nameField.text = "  Morning routine  "
            tapAdd(sheet)
            tryVerify(() => findChild(page, "newPlanPackDialog") === null)
            tryCompare(page.packs, "count", 1)
            compare(findChild(tile(page, 0), "packTileTitle").text, "Morning routine")
            const stored = PackFixture.packs()
            compare(stored[0].name, "Morning routine")
            compare(stored[0].enableSync, true)
            compare(stored[0].seq, 1024)
            compare(stored[0].plans, 0)
            // A new pack has no plans: it is idempotent.
            compare(findChild(tile(page, 0), "packTileIdempotent").Accessible.name, "Idempotent")
            verify(!findChild(page, "packsEmpty").visible)
        }

        function test_syncOffStoresSyncDisabledAndCancelStoresNothing() {
            const page = makePage()
            let sheet = openSheet(page)
            sheet.nameField.text = "Gone"
            mouseClick(findChild(sheet.contentItem, "sheetHeaderCancel"))
            tryVerify(() => findChild(page, "newPlanPackDialog") === null)
            compare(PackFixture.packs().length, 0)
            // Escape leaves it too.
            sheet = openSheet(page)
            sheet.nameField.text = "Gone"
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(page, "newPlanPackDialog") === null)
            compare(PackFixture.packs().length, 0)

            sheet = openSheet(page)
            sheet.nameField.text = "Private"
            mouseClick(sheet.syncRow)
            tryCompare(sheet.syncRow, "value", false)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(page, "newPlanPackDialog") === null)
            compare(PackFixture.packs()[0].enableSync, false)
        }

        function test_rowsShowNameDescriptionAndIdempotenceAndOpenTheEditor() {
            PackFixture.addPack("", { description: "  two plans  ", idempotent: false })
            const id = PackFixture.addPack(" ")
            const page = makePage()
            tryCompare(page.packs, "count", 2)
            const first = tile(page, 0)
            compare(findChild(first, "packTileTitle").text, "New Plan Pack")
            compare(findChild(first, "packTileDescription").text, "two plans")
            compare(findChild(first, "packTileIdempotent").Accessible.name, "Not idempotent")
            const second = tile(page, 1)
            compare(findChild(second, "packTileTitle").text, " ")
            verify(!findChild(second, "packTileDescription").visible)
            mouseClick(second)
            tryCompare(recorder.questions, "length", 1)
            compare(recorder.lastQuestion().kind, "push")
            compare(recorder.lastQuestion().location, "/plan-packs/" + id)
        }

        function test_packsInTheTrashOnlyWithIncludeDeleted() {
            PackFixture.addPack("Live")
            PackFixture.addPack("Trashed", { deleted: true })
            const page = makePage()
            tryCompare(page.packs, "count", 1)
            PackFixture.setFilter({ includeDeleted: true })
            tryCompare(page.packs, "count", 2)
            verify(findChild(tile(page, 1), "packTileTitle").font.strikeout)
            PackFixture.setFilter({})
            tryCompare(page.packs, "count", 1)
        }

        function test_aFailingListShowsItsErrorAndThePageStaysUsable() {
            PackFixture.addPack("Walks")
            const page = makePage()
            tryCompare(page.packs, "count", 1)
            PackFixture.setPacksBroken(true)
            // The list is read again when the filter changes.
            PackFixture.setFilter({ includeDeleted: true })
            tryVerify(() => page.packs.errorText !== "")
            const error = findChild(page, "packsError")
            verify(error.visible)
            verify(error.text.startsWith("Error: "), error.text)
            verify(!page.list.visible)
            verify(!findChild(page, "packsEmpty").visible)
            PackFixture.setPacksBroken(false)
            PackFixture.setFilter({})
            tryCompare(page.packs, "count", 1)
            verify(!error.visible)
        }

        function test_aFailedStoreIsShownAndTheSheetStaysOpen() {
            const page = makePage()
            const sheet = openSheet(page)
            sheet.nameField.text = "Walks"
            PackFixture.setPacksBroken(true)
            tapAdd(sheet)
            tryCompare(recorder.messages, "length", 1)
            verify(recorder.messages[0].startsWith("Error: "), recorder.messages[0])
            verify(sheet.opened)
            tryCompare(sheet, "busy", false)
            PackFixture.setPacksBroken(false)
            // Once the store works again the same sheet stores the pack.
            tapAdd(sheet)
            tryVerify(() => findChild(page, "newPlanPackDialog") === null)
            compare(PackFixture.packs().length, 1)
        }

        function test_theDrawerEntryOpensThePage() {
            const root = createTemporaryObject(rootComponent, scene)
            verify(root)
            root.drawer.open()
            tryVerify(() => root.drawer.opened)
            const entry = findChild(root.drawer.contentItem, "drawerEntry_/plan-packs")
            verify(entry)
            compare(entry.text, "Plan Packs")
            mouseClick(entry)
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === "planPacksPage")
            verify(findChild(root.routerView.currentItem, "drawerButton").visible)
            // A pack's route shows its editor.
            Shell.router.go("/plan-packs/" + PackFixture.addPack("Later"))
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName !== "planPacksPage")
            Shell.router.go("/")
        }

        // ---- the category's plan list ---------------------------------------------------------------------------

        function makeList(category, properties) {
            const list = createTemporaryObject(listComponent, scene, Object.assign({ categoryId: category },
                                                                                 properties || {}))
            verify(list)
            tryCompare(list.plans, "loading", false)
            return list
        }

        function test_theFooterCountsPlansAndSubPlans() {
            const c = PackFixture.addCategory("Home")
            PackFixture.addPlan(c, "sweep")
            PackFixture.addPlan(c, "dust")
            PackFixture.addPlan(c, "mop")
            let list = makeList(c)
            tryCompare(list.plans, "footerText", "3 Plan")
            compare(findChild(list.view, "planCountFooter").text, "3 Plan")

            const d = PackFixture.addCategory("Garden")
            const water = PackFixture.addPlan(d, "water")
            const weed = PackFixture.addPlan(d, "weed")
            PackFixture.addPlan(d, "roses", { parent: water })
            PackFixture.addPlan(d, "tulips", { parent: water })
            PackFixture.addPlan(d, "beds", { parent: weed })
            // The sub-plans listed too.
            PackFixture.setFilter({ includeChildren: true })
            list = makeList(d)
            tryCompare(list.plans, "footerText", "2 Plan · 3 Sub Plans")
            compare(list.plans.count, 5)
            // Without them the parents still count their sub-plans.
            PackFixture.setFilter({})
            tryCompare(list.plans, "count", 2)
            compare(list.plans.footerText, "2 Plan · 3 Sub Plans")
        }

        function test_aHiddenPlanCountsButIsNotShown() {
            const c = PackFixture.addCategory("Home")
            PackFixture.addPlan(c, "sweep")
            PackFixture.addPlan(c, "secret", { hidden: true })
            const list = makeList(c)
            tryCompare(list.plans, "count", 1)
            compare(list.plans.footerText, "2 Plan")
            tryVerify(() => findChild(list.view, "stubRow0") !== null)
            compare(findChild(list.view, "stubRow0").text, "sweep")
            PackFixture.setFilter({ showHidden: true })
            tryCompare(list.plans, "count", 2)
        }

        function test_withAKeywordNoReorderingAndTheBarAboveTheRows() {
            const c = PackFixture.addCategory("Home")
            PackFixture.addPlan(c, "sweep floor")
            PackFixture.addPlan(c, "sweep yard")
            PackFixture.addPlan(c, "mop")
            const list = makeList(c)
            compare(list.view.objectName, "reorderPlanList")
            const plainBar = findChild(list.view, "activeFilterBar")
            verify(!plainBar || !plainBar.visible)
            PackFixture.setFilter({ keyword: "sweep" })
            tryCompare(list.plans, "count", 2)
            compare(list.plans.reorderable, false)
            tryCompare(list.view, "objectName", "simplePlanList")
            verify(findChild(list.view, "dragHandle0") === null)
            compare(list.plans.move(0, 1), false)
            const bar = findChild(list.view, "activeFilterBar")
            verify(bar && bar.visible)
            compare(findChild(bar, "keywordText").text, "Filter result for \"sweep\"")
            // The bar stands above the first row.
            const row = findChild(list.view, "stubRow0")
            verify(bar.mapToItem(list, 0, 0).y < row.mapToItem(list, 0, 0).y)
            // Its "Clear" resets the list filter.
            const clearButton = findChild(bar, "clearFilterButton")
            // Clicked once the bar's row is laid out.
            tryVerify(() => clearButton.x > 0 && bar.height > 16)
            mouseClick(clearButton)
            tryCompare(list.plans, "count", 3)
            tryCompare(list.view, "objectName", "reorderPlanList")
            // Embedded in the all-categories list, no bar.
            PackFixture.setFilter({ keyword: "sweep" })
            const embedded = makeList(c, { embedded: true })
            tryCompare(embedded.plans, "count", 2)
            compare(embedded.plans.bannerShown, false)
            verify(!embedded.view.interactive)
        }

        function test_aDropIsStoredWithTheIndexAfterRemoval() {
            const c = PackFixture.addCategory("Home")
            PackFixture.addPlan(c, "first")
            PackFixture.addPlan(c, "secret", { hidden: true })
            PackFixture.addPlan(c, "second")
            PackFixture.addPlan(c, "third")
            const list = makeList(c)
            tryCompare(list.plans, "count", 3)
            // The first visible row dragged by its handle to the end: (0, 2) among the rows without the hidden one.
            const moves = []
            list.view.moveRequested.connect((from, to) => moves.push([from, to]))
            tryVerify(() => findChild(list.view, "dragHandle0") !== null)
            const handle = findChild(list.view, "dragHandle0")
            const rowHeight = findChild(list.view, "stubRow0").parent.parent.height
            const start = handle.mapToItem(list.view, handle.width / 2, handle.height / 2)
            mousePress(list.view, start.x, start.y)
            for (let step = 1; step <= 10; ++step)
                mouseMove(list.view, start.x, start.y + step * rowHeight * 0.22)
            mouseRelease(list.view, start.x, start.y + rowHeight * 2.2)
            tryCompare(moves, "length", 1)
            compare(moves[0], [0, 2])
            tryCompare(findChild(list.view, "stubRow2"), "text", "first")
            compare(PackFixture.planOrder(c), ["secret", "second", "third", "first"])
            // And back to the top.
            list.view.moveRequested(2, 0)
            tryCompare(findChild(list.view, "stubRow0"), "text", "first")
            compare(PackFixture.planOrder(c), ["first", "secret", "second", "third"])
        }

        function test_thePlainListHasNeitherFooterNorReordering() {
            const c = PackFixture.addCategory("Home")
            PackFixture.addPlan(c, "sweep")
            const list = makeList(c, { plain: true })
            compare(list.view.objectName, "plainPlanList")
            compare(list.plans.footerText, "")
            verify(findChild(list.view, "planCountFooter") === null)
        }

        // ---- the "Add Category" sheet -----------------------------------------------------------------------------

        function openAddSheet(properties) {
            const sheet = createTemporaryObject(addSheetComponent, scene, properties || {})
            verify(sheet)
            sheet.open()
            tryVerify(() => sheet.opened)
            return sheet
        }

        function test_theSheetOffersOnlyQualifyingPacks() {
            // Nothing stored: no field, and none is submitted.
            let submitted = null
            let sheet = openAddSheet({ submit: (name, pack, sync) => { submitted = [name, pack, sync]; return true } })
            verify(!findChild(sheet.contentItem, "catgPackRow").visible)
            sheet.nameField.text = "  Errands "
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => !sheet.visible)
            compare(submitted, ["Errands", "", true])

            // Only packs that are saved, out of the trash and without fixed dates.
            PackFixture.addPack("Fixed", { fixedDate: true })
            PackFixture.addPack("Trashed", { deleted: true })
            sheet = openAddSheet({ submit: (name, pack, sync) => { submitted = [name, pack, sync]; return true } })
            tryCompare(sheet.choices, "packCount", 0)
            verify(!findChild(sheet.contentItem, "catgPackRow").visible)
            sheet.close()

            const walks = PackFixture.addPack("Walks", { plans: 2 })
            sheet = openAddSheet({ submit: (name, pack, sync) => { submitted = [name, pack, sync]; return true } })
            tryCompare(sheet.choices, "packCount", 1)
            verify(findChild(sheet.contentItem, "catgPackRow").visible)
            compare(sheet.packField.count, 2)
            compare(sheet.packField.currentText, "None")
            // Grown by the field, it still stands on the window's edge with its sync row.
            tryVerify(() => Math.abs(sheet.y + sheet.height - sheet.parent.height) < 1)
            verify(sheet.syncRow.mapToItem(sheet.parent, 0, 0).y + sheet.syncRow.height <= sheet.parent.height)
            sheet.packField.currentIndex = 1
            compare(sheet.packField.currentText, "Walks")
            mouseClick(sheet.syncRow)
            sheet.nameField.text = "Outdoors"
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => !sheet.visible)
            compare(submitted, ["Outdoors", walks, false])
        }

        function test_thePlansPageSubmitCreatesTheCategoryFromThePack() {
            const walks = PackFixture.addPack("Walks", { plans: 2 })
            const sheet = openAddSheet({ port: recorder })
            tryCompare(sheet.choices, "packCount", 1)
            sheet.packField.currentIndex = 1
            sheet.nameField.text = " Outdoors "
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => !sheet.visible)
            const stored = PackFixture.categories()
            compare(stored.length, 1)
            compare(stored[0].name, "Outdoors")
            compare(stored[0].pack, walks)
            compare(stored[0].plans, 2)
        }

        function test_thePlanLimitKeepsTheSheetOpen() {
            PackFixture.addPack("Walks", { plans: 2 })
            ItemFixture.fillPlans(99)
            const sheet = openAddSheet({ port: recorder })
            tryCompare(sheet.choices, "packCount", 1)
            sheet.packField.currentIndex = 1
            sheet.nameField.text = "Outdoors"
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryCompare(recorder.messages, "length", 1)
            compare(recorder.messages[0], "PlanLimitExceededException: exceeded limit")
            verify(sheet.opened)
            tryCompare(sheet, "busy", false)
            compare(PackFixture.categories().length, 0)
            sheet.close()
        }

        // ---- the category editor's loader page --------------------------------------------------------------------

        function test_theEditorPageLoadsANewOrAStoredCategory() {
            let page = createTemporaryObject(editorPageComponent, scene, { categoryId: "" })
            compare(findChild(page, "pageTitle").text, "Add Category")
            tryVerify(() => page.editorItem !== null)
            compare(page.editorItem.isNew, true)
            compare(page.loader.categoryName, "")
            compare(page.editorItem.pack, undefined)

            const pack = PackFixture.addPack("Walks")
            const c = PackFixture.addCategory("Outdoors", { pack: pack })
            page = createTemporaryObject(editorPageComponent, scene, { categoryId: c })
            compare(findChild(page, "pageTitle").text, "Edit Category")
            verify(findChild(page, "categoryLoading").visible)
            tryVerify(() => page.editorItem !== null)
            compare(page.editorItem.isNew, false)
            compare(page.loader.categoryName, "Outdoors")
            compare(page.loader.packName, "Walks")
            verify(page.editorItem.pack !== undefined)
        }

        function test_aCategoryThatIsNotThereShowsError() {
            const page = createTemporaryObject(editorPageComponent, scene, { categoryId: "AAAAAAAAAAAAAAAAAAAAAA" })
            tryCompare(page.loader, "failed", true)
            compare(findChild(page, "pageTitle").text, "Edit Category")
            verify(findChild(page, "categoryError").visible)
            compare(findChild(page, "categoryError").text, "Error")
            verify(!findChild(page, "categoryLoading").visible)
            compare(page.editorItem, null)
        }

        // ---- the category tile ------------------------------------------------------------------------------------

        function test_theTileDimsClosedAndStrikesDeletedCategories() {
            const open = createTemporaryObject(tileComponent, scene,
                                               { category: PackFixture.category(PackFixture.addCategory("Open")) })
            const closed = createTemporaryObject(tileComponent, scene,
                { category: PackFixture.category(PackFixture.addCategory("Closed", { closed: true, desc: "off" })) })
            const both = createTemporaryObject(tileComponent, scene,
                { category: PackFixture.category(PackFixture.addCategory("Gone", { closed: true, deleted: true,
                                                                                     desc: "old" })) })
            const title = item => findChild(item, "catgTileTitle")
            compare(title(open).text, "Open")
            verify(!findChild(open, "catgTileDesc").visible)
            compare(title(open).color, open.Material.foreground)
            verify(!title(open).font.strikeout)
            verify(title(closed).color.a < open.Material.secondaryTextColor.a)
            verify(!title(closed).font.strikeout)
            compare(findChild(closed, "catgTileDesc").text, "off")
            verify(title(both).color.a < open.Material.secondaryTextColor.a)
            verify(title(both).font.strikeout)
            verify(findChild(both, "catgTileDesc").font.strikeout)
        }

        function test_aTapSelectsTheCategoryAndOpensItsPage() {
            const id = PackFixture.addCategory("Outdoors")
            const tile = createTemporaryObject(tileComponent, scene, { category: PackFixture.category(id), port: recorder })
            mouseClick(tile)
            compare(PackFixture.selectedCategory(), id)
            tryCompare(recorder.questions, "length", 1)
            compare(recorder.lastQuestion().location, "/category/" + id)
        }

        function test_theGroupHeaderNamesTheCategoryOrUncategorized_data() {
            return [
                { tag: "en", text: "Uncategorized" },
                { tag: "zh", text: "未分类" },
                { tag: "ja", text: "未分類" },
                { tag: "es", text: "Sin categoría" },
            ]
        }

        function test_theGroupHeaderNamesTheCategoryOrUncategorized(data) {
            Shell.setLocale(data.tag)
            const header = createTemporaryObject(headerComponent, scene, { name: "Garden" })
            compare(header.text, "Garden")
            header.uncategorized = true
            compare(header.text, data.text)
        }

        // ---- the pack origin row ----------------------------------------------------------------------------------

        function test_theOriginSubtitleInEachLanguage_data() {
            return [
                { tag: "en", path: "1.0.0#3", text: "Version 1.0.0 · From plan 3", title: "Plan Packs" },
                { tag: "zh", path: "1.0.0#3", text: "版本 1.0.0 · 来自计划 3", title: "计划包" },
                { tag: "ja", path: "1.0.0#3", text: "バージョン 1.0.0 · プラン3から", title: "プランパック" },
                { tag: "es", path: "1.0.0#3", text: "Versión 1.0.0 · Del plan 3", title: "Paquetes de planes" },
                { tag: "en", path: "#3", text: "#3", title: "Plan Packs" },
                { tag: "ja", path: "1.0#a", text: "1.0#a", title: "プランパック" },
                { tag: "es", path: "1.0.0", text: "1.0.0", title: "Paquetes de planes" },
            ]
        }

        function test_theOriginSubtitleInEachLanguage(data) {
            Shell.setLocale(data.tag)
            const origin = createTemporaryObject(originComponent, scene, { packPlanPath: data.path })
            compare(findChild(origin, "packOriginSubtitle").text, data.text)
            compare(findChild(origin, "packOriginTitle").text, data.title)
        }

        function test_shownTextsFollowTheLanguage() {
            const origin = createTemporaryObject(originComponent, scene, { packPlanPath: "2.1#4" })
            compare(origin.subtitle, "Version 2.1 · From plan 4")
            const c = PackFixture.addCategory("Home")
            PackFixture.addPlan(c, "sweep")
            const list = makeList(c)
            tryCompare(list.plans, "footerText", "1 Plan")
            const field = makeField({ type: "time", varName: "at", name: "At", initialValue: "" })
            const page = makePage()
            PackFixture.addPack("")
            tryCompare(page.packs, "count", 1)
            Shell.setLocale("ja")
            compare(origin.subtitle, "バージョン 2.1 · プラン4から")
            compare(list.plans.footerText, "1 計画")
            compare(findChild(field, "tapRowText").text, "未指定")
            tryCompare(findChild(tile(page, 0), "packTileTitle"), "text", "プランパックを作成")
        }

        // ---- the value field of a pack variable -------------------------------------------------------------------

        function makeField(properties) {
            const field = createTemporaryObject(fieldComponent, scene, properties)
            verify(field)
            editedSpy.clear()
            editedSpy.target = field
            return field
        }

        // A part of the picker the field opened.
        function pickerPart(field, name) {
            let found = null
            tryVerify(() => (found = findChild(field, name)) !== null && found.visible !== false, 10000, name)
            return found
        }

        function test_theLabelNamesTheVariableAndMarksARequiredOne() {
            let field = makeField({ type: "string", varName: "focus", name: " Focus ", required: true,
                                    description: "  minutes of focus " })
            compare(findChild(field, "variableLabel").text, "Focus *")
            compare(findChild(field, "variableHelp").text, "minutes of focus")
            field = makeField({ type: "integer", varName: " focus_min ", name: "  ", required: true })
            compare(findChild(field, "variableLabel").text, "focus_min *")
            verify(!findChild(field, "variableHelp").visible)
            field = makeField({ type: "string", varName: "city", name: "City", required: false, initialValue: "Paris" })
            compare(findChild(field, "variableLabel").text, "City")
            compare(findChild(field, "variableTextField").text, "Paris")
        }

        function test_aTextFieldWritesWhatIsTyped() {
            const field = makeField({ type: "integer", varName: "count", name: "Count", initialValue: "4" })
            const input = findChild(field, "variableTextField")
            verify(input.visible)
            compare(input.inputMethodHints & Qt.ImhFormattedNumbersOnly, Qt.ImhFormattedNumbersOnly)
            input.forceActiveFocus()
            input.selectAll()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_2)
            compare(editedSpy.count, 2)
            compare(editedSpy.signalArguments[1][0], "12")
            compare(field.value, "12")
            // A later starting value from the owner is not taken over.
            field.initialValue = "99"
            compare(field.value, "12")
            compare(input.text, "12")
        }

        function test_aBooleanFieldShowsTheSwitchOnlyForTrue() {
            const field = makeField({ type: "boolean", varName: "loud", name: "Loud", initialValue: "True" })
            const toggle = findChild(field, "variableSwitch")
            verify(toggle.visible)
            compare(findChild(field, "variableSwitchLabel").text, "Loud *")
            verify(!findChild(field, "variableTextField").visible)
            compare(toggle.checked, false)
            mouseClick(toggle)
            tryCompare(toggle, "checked", true)
            compare(editedSpy.count, 1)
            compare(editedSpy.signalArguments[0][0], "true")
            mouseClick(toggle)
            tryCompare(toggle, "checked", false)
            compare(editedSpy.signalArguments[1][0], "false")
        }

        function test_aDateFieldOpensWithinTheRange_data() {
            return [
                { tag: "2019", value: "2019-06-01", opens: "2020-01-01" },
                { tag: "2060", value: "2060-06-01", opens: "2050-01-01" },
                { tag: "unreadable", value: "soon", opens: "2026-12-31" },
                { tag: "inside", value: "2027-03-04", opens: "2027-03-04" },
            ]
        }

        function test_aDateFieldOpensWithinTheRange(data) {
            const field = makeField({ type: "date", varName: "start", name: "Start", initialValue: data.value })
            compare(findChild(field, "tapRowText").text, data.value)
            mouseClick(findChild(field, "variableTapRow"))
            const picker = pickerPart(field, "datePicker")
            tryVerify(() => picker.opened)
            compare(picker.initialDate, data.opens)
            compare(picker.firstDate, "2020-01-01")
            compare(picker.lastDate, "2050-01-01")
            picker.finish(data.opens)
            tryCompare(field, "value", data.opens)
        }

        function test_choosingTheSameDateAgainWritesNothing() {
            const field = makeField({ type: "date", varName: "start", name: "Start", initialValue: "2027-03-04" })
            mouseClick(findChild(field, "variableTapRow"))
            pickerPart(field, "datePicker").finish("2027-03-04")
            tryVerify(() => findChild(field, "datePicker") === null)
            compare(editedSpy.count, 0)
            compare(field.value, "2027-03-04")
            mouseClick(findChild(field, "variableTapRow"))
            pickerPart(field, "datePicker").finish("2027-03-05")
            tryCompare(editedSpy, "count", 1)
            compare(editedSpy.signalArguments[0][0], "2027-03-05")
        }

        function test_anEmptyTimeOpensAtEight() {
            const field = makeField({ type: "time", varName: "at", name: "At", initialValue: "" })
            compare(findChild(field, "tapRowText").text, "Unspecified")
            mouseClick(findChild(field, "variableTapRow"))
            let hours = pickerPart(field, "hourWheel")
            let minutes = pickerPart(field, "minuteWheel")
            compare(hours.selectedIndex, 8)
            compare(minutes.selectedIndex, 0)
            hours.indexChosen(7)
            minutes.indexChosen(5)
            mouseClick(pickerPart(field, "timePickerConfirm"))
            tryCompare(field, "value", "07:05")
            compare(findChild(field, "tapRowText").text, "07:05")
            compare(editedSpy.count, 1)
            tryVerify(() => findChild(field, "hourWheel") === null)
            // A stored time opens where it stands (the field's flow has resumed once the scene is at rest).
            Settle.settle(field)
            mouseClick(findChild(field, "variableTapRow"))
            hours = pickerPart(field, "hourWheel")
            compare(hours.selectedIndex, 7)
            compare(pickerPart(field, "minuteWheel").selectedIndex, 5)
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(field, "hourWheel") === null)
            compare(editedSpy.count, 1)
        }

        function test_aDurationFieldShowsTheCompactText() {
            let field = makeField({ type: "duration", varName: "d", name: "D", initialValue: "1:30:00" })
            compare(findChild(field, "tapRowText").text, "1h30m")
            mouseClick(findChild(field, "variableTapRow"))
            const hours = pickerPart(field, "hoursWheel")
            tryCompare(hours, "selectedIndex", 1)
            compare(pickerPart(field, "minutesWheel").selectedIndex, 30)
            hours.indexChosen(0)
            mouseClick(pickerPart(field, "sheetConfirm"))
            tryCompare(field, "value", "30min")
            compare(findChild(field, "tapRowText").text, "30min")

            field = makeField({ type: "duration", varName: "d", name: "D", initialValue: "a while" })
            compare(findChild(field, "tapRowText").text, "a while")
            mouseClick(findChild(field, "variableTapRow"))
            tryCompare(pickerPart(field, "hoursWheel"), "selectedIndex", 0)
            compare(pickerPart(field, "minutesWheel").selectedIndex, 0)
            // Zero is a choice too.
            mouseClick(pickerPart(field, "sheetConfirm"))
            tryCompare(editedSpy, "count", 1)
            compare(field.value, "0s")
        }
    }

    // The page through the application's root with three packs, in both themes, the four languages and a narrow
    // window; the New Plan Pack sheet and the Add Category sheet; the category pieces. Saved only in the Xvfb run.
    TestCase {
        name: "PackShots"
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

        function shown(objectName) {
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === objectName)
            tryVerify(() => !root.routerView.busy)
            return root.routerView.currentItem
        }

        function test_packsPage_data() {
            return [
                { tag: "en-light", locale: "en", dark: false, width: 480, name: "en" },
                { tag: "en-dark", locale: "en", dark: true, width: 480, name: "en_dark" },
                { tag: "zh-narrow", locale: "zh", dark: false, width: 320, name: "zh_narrow" },
                { tag: "ja-dark", locale: "ja", dark: true, width: 420, name: "ja_dark" },
                { tag: "es-light", locale: "es", dark: false, width: 400, name: "es" },
            ]
        }

        function test_packsPage(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            PackFixture.clear()
            PackFixture.addPack("Morning routine", { description: "Wake up, stretch, plan the day" })
            PackFixture.addPack("Language study with a rather long name that does not fit on one line",
                                { description: "Flash cards every day and a lesson on weekends, in a description "
                                               + "long enough to be cut", plans: 2, idempotent: false })
            PackFixture.addPack("")
            root = createTemporaryObject(rootComponent, scene)
            Shell.router.go("/plan-packs")
            const page = shown("planPacksPage")
            tryCompare(page.packs, "count", 3)
            Settle.settle(page)
            save("packs_" + data.name + ".png")

            if (data.tag === "en-light" || data.tag === "ja-dark" || data.tag === "zh-narrow") {
                const sheet = page.showNewPlanPackDialog()
                let opened = null
                tryVerify(() => (opened = findChild(page, "newPlanPackDialog")) !== null && opened.opened)
                opened.nameField.text = "Evening"
                Settle.settle(scene)
                save("packs_new_sheet_" + data.name + ".png")
                opened.close()
                tryVerify(() => findChild(page, "newPlanPackDialog") === null)
            }
            if (data.tag === "en-light") {
                PackFixture.clear()
                Settle.settle(page)
                tryVerify(() => findChild(page, "packsEmpty").visible)
                save("packs_empty.png")
            }
        }

        Component {
            id: piecesComponent
            Rectangle {
                anchors.fill: parent
                color: Theme.background
                property alias list: list
                Column {
                    id: column
                    width: parent.width
                    spacing: 8
                    CategoryGroupHeader {
                        width: parent.width
                        uncategorized: true
                    }
                    PlanCatgTile {
                        x: 12
                        width: parent.width - 24
                        category: PackFixture.category(PackFixture.addCategory("Garden", { desc: "Beds, roses and the lawn" }))
                    }
                    PlanCatgTile {
                        x: 12
                        width: parent.width - 24
                        category: PackFixture.category(PackFixture.addCategory("Closed category", { closed: true }))
                    }
                    PlanCatgTile {
                        x: 12
                        width: parent.width - 24
                        category: PackFixture.category(PackFixture.addCategory("In the trash", { deleted: true, desc: "old" }))
                    }
                    PackOriginTile {
                        width: parent.width
                        packPlanPath: "1.0.0#3"
                    }
                    VariableValueField {
                        x: 16
                        width: parent.width - 32
                        type: "duration"; varName: "focus"; name: "Focus"; description: "Minutes of deep work"
                        initialValue: "1:30:00"
                    }
                    VariableValueField {
                        x: 16
                        width: parent.width - 32
                        type: "boolean"; varName: "loud"; name: ""; required: false
                        initialValue: "true"
                    }
                    VariableValueField {
                        x: 16
                        width: parent.width - 32
                        type: "string"; varName: "city"; name: "City"
                        initialValue: "Lisbon"
                    }
                    VariableValueField {
                        x: 16
                        width: parent.width - 32
                        type: "time"; varName: "at"; name: "At"; required: false
                        initialValue: ""
                    }
                }
                CategoryPlanList {
                    id: list
                    anchors.top: column.bottom
                    anchors.topMargin: 8
                    anchors.bottom: parent.bottom
                    width: parent.width
                    rowDelegate: Component {
                        Label {
                            readonly property var rowData: parent ? parent.rowData : null
                            width: parent ? parent.width : 0
                            height: 36
                            leftPadding: 16
                            verticalAlignment: Text.AlignVCenter
                            text: rowData ? rowData.title : ""
                        }
                    }
                }
            }
        }

        function test_categoryPieces_data() {
            return [
                { tag: "en", locale: "en", dark: false, width: 480 },
                { tag: "ja-dark", locale: "ja", dark: true, width: 360 },
            ]
        }

        function test_categoryPieces(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            PackFixture.clear()
            const c = PackFixture.addCategory("Home")
            const sweep = PackFixture.addPlan(c, "Sweep the floor")
            PackFixture.addPlan(c, "Kitchen", { parent: sweep })
            PackFixture.addPlan(c, "Water the plants")
            PackFixture.setFilter({ keyword: "e" })
            const pieces = createTemporaryObject(piecesComponent, scene)
            pieces.list.categoryId = c
            tryCompare(pieces.list.plans, "loading", false)
            Settle.settle(pieces)
            save("category_pieces_" + data.tag + ".png")
            PackFixture.setFilter({})

            PackFixture.addPack("Walks", { plans: 2 })
            const sheet = createTemporaryObject(addSheetComponent, scene)
            sheet.open()
            tryVerify(() => sheet.opened)
            tryCompare(sheet.choices, "packCount", 1)
            sheet.nameField.text = "Outdoors"
            Settle.settle(scene)
            save("category_add_sheet_" + data.tag + ".png")
            sheet.close()
        }
    }
}
