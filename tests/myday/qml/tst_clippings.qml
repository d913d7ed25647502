import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Clipping
import Zelmarik.Test

// The clipping pages on the shell's database, reached through the application's root and its routes: the
// clippings home with its categories, counts, empty state and "Add Category" sheet; a category's page with its
// titles, menu, tiles, slide actions, entrance animation and drag; the clipping editor and the category editor.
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

    MemoryClipboard {
        id: clipboard
    }

    TestCase {
        id: test
        name: "ClippingPages"
        when: windowShown

        property var root: null

        function init() {
            Shell.setLocale("en")
            Fixture.setNow("2026-12-31T07:00")
            ClippingFixture.clear()
            ClippingFixture.setIncludeDeleted(false)
            root = createTemporaryObject(rootComponent, scene)
            verify(root)
            ScreenHost.clipboard = clipboard
            clipboard.text = ""
        }

        function cleanup() {
            Shell.router.go("/")
            while (root && root.snackBars.showing)
                root.snackBars.dismiss()
        }

        function current() {
            return root.routerView.currentItem
        }

        function goTo(location, objectName) {
            Shell.router.go(location)
            tryVerify(() => current() && current().objectName === objectName, 10000, location)
            // Clicks land where the page stands once its transition has ended.
            tryVerify(() => !root.routerView.busy)
            return current()
        }

        function openHome() {
            return goTo("/clippings", "clippingsPage")
        }

        function openCategory(id) {
            return goTo("/clippings/category/" + (id === "" ? "uncategorized" : id), "clippingCategoryPage")
        }

        function part(item, name) {
            // A part that a view or a loader makes at its next layout may not be there yet.
            let found = null
            tryVerify(() => (found = findChild(item, name)) !== null, 5000, name)
            return found
        }

        function rowOf(page, index) {
            let row = null
            tryVerify(() => (row = findChild(page.list, "clippingRow" + index)) !== null, 10000, "row " + index)
            return row
        }

        function chooseMenu(page, value) {
            mouseClick(part(page, "menuButton"))
            tryVerify(() => page.menu.opened)
            const entry = part(page.menu.contentItem, "menu_" + value)
            verify(entry.enabled, value)
            mouseClick(entry)
        }

        function popup(owner, name) {
            let found = null
            tryVerify(() => (found = findChild(owner, name)) !== null && found.opened, 10000, name)
            return found
        }

        function confirm(owner, yes) {
            const dialog = popup(owner, "confirmDialog")
            const message = dialog.message
            mouseClick(findChild(dialog.footer, yes ? "confirmDialogConfirm" : "confirmDialogCancel"))
            tryVerify(() => !dialog.visible)
            return message
        }

        // --- the clippings home --------------------------------------------------------------------------------

        function test_anEmptyHomeInvitesToAddACategoryOrAClipping() {
            const page = openHome()
            const empty = part(page, "clippingsEmpty")
            tryVerify(() => empty.visible)
            compare(part(page, "clippingsEmptyText").text,
                    "No clippings yet. Create a category first, or add a clipping directly.")
            verify(part(page, "emptyAddCategory").visible)
            verify(part(page, "emptyNewClipping").visible)
            verify(part(page, "drawerButton").visible)
            mouseClick(part(page, "emptyNewClipping"))
            const dialog = popup(page, "newClippingDialog")
            compare(findChild(dialog.contentItem, "newClippingCategory").enabled, true)
            dialog.close()
        }

        function test_theUncategorisedEntryCountsLiveClippingsOnly() {
            const page = openHome()
            const id = ClippingFixture.addClipping("loose words")
            tryCompare(page.home, "count", 1)
            const tile = part(page.list, "catgTile0")
            compare(part(tile, "catgTileName").text, "Uncategorized")
            compare(part(tile, "catgTileCount").text, "1")
            ClippingFixture.moveToTrash(id)
            tryCompare(page.home, "count", 0)
            tryVerify(() => part(page, "clippingsEmpty").visible)
        }

        function test_theAddSheetStoresATrimmedNameLastWithItsChoices() {
            ClippingFixture.addCategory("Quotes")
            const page = openHome()
            tryCompare(page.home, "count", 1)
            mouseClick(part(page, "addCategoryButton"))
            const sheet = popup(page, "clippingCatgAddSheet")
            compare(findChild(sheet.contentItem, "sheetHeaderTitle").text, "Add Category")
            verify(sheet.nameField.activeFocus)
            verify(findChild(sheet.contentItem, "catgDedupBox").checked)
            verify(findChild(sheet.contentItem, "catgFetchTitleBox").checked)
            verify(findChild(sheet.contentItem, "catgSyncSwitch").checked)

            // Blanks add nothing and keep the sheet open.
            sheet.nameField.text = "   "
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            verify(sheet.opened)
            compare(ClippingFixture.categoryNames(), ["Quotes"])

            sheet.nameField.text = "  Reading list "
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => !sheet.visible)
            compare(ClippingFixture.categoryNames(), ["Quotes", "Reading list"])
            tryCompare(page.home, "count", 2)
            compare(part(part(page.list, "catgTile1"), "catgTileName").text, "Reading list")
            compare(part(part(page.list, "catgTile1"), "catgTileCount").text, "0")
        }

        function test_aTapOnACategoryPushesItsPage() {
            const id = ClippingFixture.addCategory("Quotes")
            const page = openHome()
            tryCompare(page.home, "count", 1)
            mouseClick(part(page.list, "catgTile0"))
            tryVerify(() => current().objectName === "clippingCategoryPage")
            tryVerify(() => !root.routerView.busy)
            compare(current().catId, id)
            compare(Shell.router.currentLocation, "/clippings/category/" + id)
            mouseClick(part(current(), "backButton"))
            tryVerify(() => current().objectName === "clippingsPage")
        }

        // --- a category's page ---------------------------------------------------------------------------------

        function test_titles() {
            compare(part(openCategory(""), "pageTitle").text, "Uncategorized")
            const id = ClippingFixture.addCategory("Quotes")
            const page = openCategory(id)
            tryCompare(part(page, "pageTitle"), "text", "Quotes")
            ClippingFixture.deleteCategory(id)
            tryCompare(part(page, "pageTitle"), "text", "Clippings")
        }

        function test_aMalformedCategoryIdShowsTheNotFoundPage() {
            Shell.router.go("/clippings/category/not*an*id")
            tryVerify(() => current() && current().objectName !== "clippingCategoryPage" && findChild(current(), "notFoundText"))
        }

        function test_theUncategorisedPageCannotEditItsCategory() {
            const page = openCategory("")
            mouseClick(part(page, "menuButton"))
            tryVerify(() => page.menu.opened)
            verify(!part(page.menu.contentItem, "menu_edit_category").enabled)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.menu.visible)
            mouseClick(part(page, "newClippingButton"))
            const dialog = popup(page, "newClippingDialog")
            verify(findChild(dialog.contentItem, "newClippingCategory").enabled)
            dialog.close()
        }

        function test_exportToClipboardAndFetchTitles() {
            const id = ClippingFixture.addCategory("Quotes")
            ClippingFixture.addClippingWith("x", id, { number: 3, used: 1 })
            ClippingFixture.addClipping("y", id)
            const page = openCategory(id)
            tryCompare(page.clippings, "count", 2)
            chooseMenu(page, "copy")
            tryCompare(root.snackBars, "currentText", "Copied to clipboard")
            compare(clipboard.text, "x 2/3\nx 3/3\ny")
            root.snackBars.dismiss()
            chooseMenu(page, "fetch_titles")
            tryCompare(root.snackBars, "currentText", "Started fetching titles.")
        }

        function test_theClearQuestion_data() {
            return [
                { tag: "en", locale: "en", text: "Move all clippings in \"Quotes\" to deleted? You can still restore them." },
                { tag: "es", locale: "es", text: "¿Mover todos los recortes de \"Quotes\" a eliminados? Todavía puedes restaurarlos." },
                { tag: "ja", locale: "ja", text: "分類「Quotes」の全クリップを削除済みに移動しますか？後で復元・完全削除できます。" },
                { tag: "zh", locale: "zh", text: "将分类“Quotes”下的所有摘录移入已删除？之后仍可恢复或彻底删除。" },
            ]
        }

        function test_theClearQuestion(data) {
            const id = ClippingFixture.addCategory("Quotes")
            ClippingFixture.addClipping("a", id)
            ClippingFixture.addClipping("b", id)
            Shell.setLocale(data.locale)
            const page = openCategory(id)
            tryCompare(page.clippings, "count", 2)
            chooseMenu(page, "clear")
            compare(confirm(page, false), data.text)
            compare(ClippingFixture.contentsOf(id), ["a", "b"])
            chooseMenu(page, "clear")
            confirm(page, true)
            tryCompare(page.clippings, "count", 0)
            compare(ClippingFixture.contentsOf(id, true), ["a", "b"])
        }

        function test_aTileShowsItsNumberAndUse() {
            ClippingFixture.addClippingWith("three copies", "", { number: 3, used: 1, title: "A page", url: "https://a.example" })
            ClippingFixture.addClipping("one copy")
            const page = openCategory("")
            tryCompare(page.clippings, "count", 2)
            const first = rowOf(page, 0).tile
            compare(part(first, "clippingTrailing").text, "×3  Used 1")
            verify(part(first, "clippingPageTitle").visible)
            compare(part(first, "clippingPageTitle").text, "A page")
            verify(!part(rowOf(page, 1).tile, "clippingTrailing").visible)
            verify(!part(rowOf(page, 1).tile, "clippingPageTitle").visible)
        }

        function test_slideActions() {
            const liveId = ClippingFixture.addClipping("live one")
            const gone = ClippingFixture.addClippingWith("in the trash", "", { deleted: true })
            ClippingFixture.setIncludeDeleted(true)
            const page = openCategory("")
            tryCompare(page.clippings, "count", 2)
            const live = rowOf(page, 0).tile
            const trashed = rowOf(page, 1).tile
            verify(!part(live, "clippingContent").font.strikeout)
            verify(part(trashed, "clippingContent").font.strikeout)
            compare(live.trailingActions.map(a => a.name), ["delete"])
            compare(trashed.trailingActions.map(a => a.name), ["deleteForever", "restore"])
            compare(trashed.trailingPaneFactor, 0.5)
            compare(live.trailingPaneFactor, 0.3)

            // The pane slides open and its action acts at once.
            trashed.swipe.open(SwipeDelegate.Right)
            tryCompare(trashed.swipe, "complete", true)
            mouseClick(part(trashed, "rowAction_restore"))
            tryVerify(() => ClippingFixture.clipping(gone).deleted === false)
            live.trailingActions[0].triggered()
            tryVerify(() => ClippingFixture.contentsOf("").indexOf("live one") < 0)
            // Still listed, now struck through, and "Del Forever" removes it without a question.
            const liveRow = rowOf(page, page.clippings.rowOf(liveId))
            tryVerify(() => liveRow.tile.deleted)
            liveRow.tile.trailingActions[0].triggered()
            tryVerify(() => Object.keys(ClippingFixture.clipping(liveId)).length === 0)
            rowOf(page, page.clippings.rowOf(gone)).tile.trailingActions[0].triggered()
            tryVerify(() => ClippingFixture.clipping(gone).deleted === true)
            ClippingFixture.setIncludeDeleted(false)
            tryCompare(page.clippings, "count", 0)
            tryCompare(part(page, "clippingsEmptyText"), "text", "No clippings here yet.")
            // With the trash listed, an empty list says nothing.
            ClippingFixture.setIncludeDeleted(true)
            tryCompare(page.clippings, "count", 1)
            rowOf(page, 0).tile.trailingActions[0].triggered()
            tryCompare(page.clippings, "count", 0)
            compare(part(page, "clippingsEmptyText").text, "")
            verify(part(page, "clippingsEmptyText").visible)
        }

        function test_onlyClippingsMadeHereWhileThePageIsOpenEnterAnimated() {
            ClippingFixture.addClipping("from before")
            const page = openCategory("")
            tryCompare(page.clippings, "count", 1)
            verify(!rowOf(page, 0).entrance.running)
            Fixture.setNow("2026-12-31T07:01")
            ClippingFixture.addClippingWith("by sync", "", { from: "other-device" })
            ClippingFixture.addClipping("made here")
            tryCompare(page.clippings, "count", 3)
            verify(!rowOf(page, 1).entrance.play)
            verify(rowOf(page, 2).entrance.play)
            verify(rowOf(page, 0).entrance.t === 1)
            tryCompare(rowOf(page, 2).entrance, "t", 1)
        }

        function test_aDragStoresTheNewOrder() {
            for (const text of ["a", "b", "c", "d"])
                ClippingFixture.addClipping(text)
            const page = openCategory("")
            tryCompare(page.clippings, "count", 4)
            Settle.settle(page.list)
            const handle = part(page.list, "dragHandle0")
            const start = handle.mapToItem(page.list, handle.width / 2, handle.height / 2)
            const rowHeight = rowOf(page, 0).height
            mousePress(page.list, start.x, start.y)
            // Two rows down: between the third and the fourth row.
            for (let step = 1; step <= 8; ++step)
                mouseMove(page.list, start.x, start.y + step * rowHeight * 0.25)
            mouseRelease(page.list, start.x, start.y + rowHeight * 2)
            tryVerify(() => ClippingFixture.contentsOf("").join(",") === "b,c,a,d", 10000,
                      ClippingFixture.contentsOf("").join(","))
        }

        // --- the clipping editor -------------------------------------------------------------------------------

        function openEditor(page, index) {
            mouseClick(rowOf(page, index).tile)
            return popup(page, "clippingEditPage")
        }

        function test_editingOnlyTheNumberKeepsTheFetchedTitle() {
            const id = ClippingFixture.addClippingWith("read https://a.example/x", "", { title: "Page A", url: "https://a.example/x" })
            const page = openCategory("")
            tryCompare(page.clippings, "count", 1)
            const editor = openEditor(page, 0)
            compare(findChild(editor.frame, "frameTitle").text, "Edit Clipping")
            compare(findChild(editor.frame, "fetchedTitle").text, "Page A")
            verify(findChild(editor.frame, "openLinkButton").visible)
            verify(!findChild(editor.frame, "copyButton").visible)
            findChild(editor.frame, "clippingNumberField").text = "4"
            compare(findChild(editor.frame, "frameTitle").text, "Edit Clipping *")
            mouseClick(findChild(editor.frame, "saveButton"))
            tryVerify(() => !editor.visible)
            const stored = ClippingFixture.clipping(id)
            compare(stored.number, 4)
            compare(stored.title, "Page A")
            compare(stored.processed, "processed")
        }

        function test_aNumberAboveAThousandIsRefusedAtTheFieldAndBySave() {
            const id = ClippingFixture.addClippingWith("read https://a.example/x", "", { title: "Page A", url: "https://a.example/x" })
            const page = openCategory("")
            tryCompare(page.clippings, "count", 1)
            const editor = openEditor(page, 0)
            const error = findChild(editor.frame, "clippingNumberError")
            verify(!error.visible)
            findChild(editor.frame, "clippingNumberField").text = "250000000"
            compare(error.text, "At most 1000")
            verify(error.visible)
            // Save shows why and keeps the page; nothing is stored.
            mouseClick(findChild(editor.frame, "saveButton"))
            tryCompare(findChild(editor.frame, "problemsText"), "text", "Number: At most 1000")
            verify(editor.visible)
            compare(ClippingFixture.clipping(id).number, 1)
            findChild(editor.frame, "clippingNumberField").text = "1000"
            verify(!error.visible)
            mouseClick(findChild(editor.frame, "saveButton"))
            tryVerify(() => !editor.visible)
            compare(ClippingFixture.clipping(id).number, 1000)
        }

        function test_anotherLinkIsFetchedAgainAfterSaving() {
            const id = ClippingFixture.addClippingWith("read https://a.example/x", "", { title: "Page A", url: "https://a.example/x" })
            const page = openCategory("")
            tryCompare(page.clippings, "count", 1)
            const editor = openEditor(page, 0)
            ClippingFixture.recordOpenedUrls()
            mouseClick(findChild(editor.frame, "openLinkButton"))
            compare(ClippingFixture.openedUrls(), ["https://a.example/x"])
            // A port where nothing listens: the fetch that follows the save fails at once.
            findChild(editor.frame, "clippingContentField").text = "  read http://127.0.0.1:9/y \n"
            verify(!findChild(editor.frame, "fetchedTitleRow").visible || findChild(editor.frame, "fetchedTitle").text === "Page A")
            mouseClick(findChild(editor.frame, "saveButton"))
            tryVerify(() => !editor.visible)
            compare(ClippingFixture.clipping(id).content, "read http://127.0.0.1:9/y")
            compare(ClippingFixture.clipping(id).title, "")
            tryCompare(ClippingFixture.clipping(id), "processed", "failed", 8000)
        }

        function test_emptyContentIsRefused() {
            const id = ClippingFixture.addClipping("keep me")
            const page = openCategory("")
            tryCompare(page.clippings, "count", 1)
            const editor = openEditor(page, 0)
            findChild(editor.frame, "clippingContentField").text = "  \n "
            mouseClick(findChild(editor.frame, "saveButton"))
            tryCompare(findChild(editor.frame, "problemsText"), "text", "Clipping content cannot be empty")
            verify(editor.opened)
            compare(ClippingFixture.clipping(id).content, "keep me")
            findChild(editor.frame, "cancelButton").clicked()
            tryVerify(() => !editor.visible)
        }

        function test_deletingAsksWithTheTrimmedTextAndClosesWithFalse() {
            const id = ClippingFixture.addClipping("keep me")
            const page = openCategory("")
            tryCompare(page.clippings, "count", 1)
            const editor = openEditor(page, 0)
            let answered = { done: false, value: undefined }
            editor.done.connect(value => { answered.done = true; answered.value = value })
            findChild(editor.frame, "clippingContentField").text = "   spaced out  "
            verify(findChild(editor.frame, "clippingDeleteButton").visible)
            verify(!findChild(editor.frame, "clippingRestoreButton").visible)
            mouseClick(findChild(editor.frame, "clippingDeleteButton"))
            compare(confirm(editor, true), "Are you sure you want to delete \"spaced out\"?")
            tryVerify(() => answered.done)
            compare(answered.value, false)
            // The stored row went to the trash; the unsaved edit was not stored.
            compare(ClippingFixture.clipping(id).deleted, true)
            compare(ClippingFixture.clipping(id).content, "keep me")
            tryCompare(page.clippings, "count", 0)
        }

        function test_aClippingInTheTrashOffersRestoreAndDelForever() {
            const id = ClippingFixture.addClippingWith("in the trash", "", { deleted: true })
            ClippingFixture.setIncludeDeleted(true)
            const page = openCategory("")
            tryCompare(page.clippings, "count", 1)
            const editor = openEditor(page, 0)
            verify(!findChild(editor.frame, "clippingDeleteButton").visible)
            verify(findChild(editor.frame, "clippingDeleteForeverButton").visible)
            mouseClick(findChild(editor.frame, "clippingRestoreButton"))
            compare(confirm(editor, true), "in the trash")
            tryVerify(() => !editor.visible)
            compare(ClippingFixture.clipping(id).deleted, false)
        }

        function test_aClippingInConflictOffersResolveConflict() {
            ClippingFixture.addClippingWith("disputed", "", { conflict: true })
            ClippingFixture.addClipping("calm")
            const page = openCategory("")
            tryCompare(page.clippings, "count", 2)
            let editor = openEditor(page, 0)
            verify(findChild(editor.frame, "resolveConflictButton").visible)
            findChild(editor.frame, "cancelButton").clicked()
            tryVerify(() => !editor.visible)
            editor = openEditor(page, 1)
            verify(!findChild(editor.frame, "resolveConflictButton").visible)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !editor.visible)
        }

        // --- the category editor -------------------------------------------------------------------------------

        function openCatgEditor(page) {
            chooseMenu(page, "edit_category")
            const editor = popup(page, "clippingCatgEditorPage")
            tryVerify(() => editor.frame !== null)
            return editor
        }

        function test_rulesAndSeqFollowTheirRules() {
            const id = ClippingFixture.addCategory("Videos")
            let page = openCategory(id)
            let editor = openCatgEditor(page)
            compare(findChild(editor.frame, "frameTitle").text, "Edit Category")
            verify(findChild(editor.frame, "copyButton").visible)
            verify(!findChild(editor.frame, "catgSyncSwitch").enabled)
            findChild(editor.frame, "catgRulesField").text = "  youtube \n\n   \n vimeo\n"
            findChild(editor.frame, "catgSeqField").text = "abc"
            mouseClick(findChild(editor.frame, "saveButton"))
            tryVerify(() => !editor.visible)
            compare(ClippingFixture.category(id).rules, ["youtube", "vimeo"])
            compare(ClippingFixture.category(id).seq, 0)
            editor = openCatgEditor(page)
            compare(findChild(editor.frame, "catgRulesField").text, "youtube\nvimeo")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !editor.visible)
        }

        function test_copyAddsTheCategoryOnceItsCopyIsSaved() {
            const id = ClippingFixture.addCategory("Videos", ["youtube"], false)
            ClippingFixture.addCategory("Quotes")
            ClippingFixture.addClipping("a talk", id)
            const page = openCategory(id)
            tryCompare(page.clippings, "count", 1)
            const editor = openCatgEditor(page)
            mouseClick(findChild(editor.frame, "copyButton"))
            const question = popup(editor, "confirmDialog")
            compare(question.title, "Copy")
            mouseClick(findChild(question.footer, "confirmDialogConfirm"))
            // The copy's own editor: unsaved from the start, with no order number, no Delete and no Copy.
            const copy = popup(editor, "clippingCatgEditorPage")
            tryVerify(() => copy.frame !== null)
            compare(findChild(copy.frame, "frameTitle").text, "Copy Category *")
            compare(findChild(copy.frame, "catgNameField").text, "Videos")
            compare(findChild(copy.frame, "catgRulesField").text, "youtube")
            verify(!findChild(copy.frame, "catgDedupSwitch").checked)
            verify(!findChild(copy.frame, "catgSeqField").visible)
            verify(!findChild(copy.frame, "deleteButton").visible)
            verify(!findChild(copy.frame, "copyButton").visible)
            findChild(copy.frame, "catgNameField").text = "Talks"
            mouseClick(findChild(copy.frame, "saveButton"))
            // Saved at the end of the list; the first editor closes too, and the category's page stays.
            tryVerify(() => !editor.visible)
            compare(ClippingFixture.categoryNames(), ["Videos", "Quotes", "Talks"])
            compare(ClippingFixture.category(id).name, "Videos")
            // The clippings stay with their category.
            compare(ClippingFixture.contentsOf(id), ["a talk"])
            compare(current().objectName, "clippingCategoryPage")
        }

        function test_aCopyLeftWithoutSavingAddsNothing() {
            const id = ClippingFixture.addCategory("Videos")
            const page = openCategory(id)
            const editor = openCatgEditor(page)
            mouseClick(findChild(editor.frame, "copyButton"))
            mouseClick(findChild(popup(editor, "confirmDialog").footer, "confirmDialogConfirm"))
            const copy = popup(editor, "clippingCatgEditorPage")
            tryVerify(() => copy.frame !== null)
            findChild(copy.frame, "cancelButton").clicked()
            tryVerify(() => findChild(editor, "clippingCatgEditorPage") === null)
            // The first editor stays open, and nothing was added.
            verify(editor.opened)
            compare(ClippingFixture.categoryNames(), ["Videos"])
            // The copy's exit is over and the first editor has the keys again before Escape is typed.
            Settle.settle(editor.contentItem)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !editor.visible)
        }

        function test_withoutDeduplicationADuplicateGetsIn() {
            const id = ClippingFixture.addCategory("Quotes")
            ClippingFixture.addClipping("same", id)
            const page = openCategory(id)
            tryCompare(page.clippings, "count", 1)
            const editor = openCatgEditor(page)
            const dedup = findChild(editor.frame, "catgDedupSwitch")
            verify(dedup.checked)
            mouseClick(dedup)
            mouseClick(findChild(editor.frame, "saveButton"))
            tryVerify(() => !editor.visible)
            compare(ClippingFixture.category(id).dedup, false)
            mouseClick(part(page, "newClippingButton"))
            const dialog = popup(page, "newClippingDialog")
            findChild(dialog.contentItem, "newClippingContent").text = "same"
            mouseClick(findChild(dialog.footer, "newClippingAdd"))
            tryVerify(() => !dialog.visible)
            compare(ClippingFixture.contentsOf(id), ["same", "same"])
        }

        function test_deletingACategoryMovesItsClippingsAndClosesItsPage() {
            const id = ClippingFixture.addCategory("Doomed")
            for (const text of ["one", "two", "three"])
                ClippingFixture.addClipping(text, id)
            const trashed = ClippingFixture.addClippingWith("trashed", id, { deleted: true })
            Shell.router.go("/clippings")
            Shell.router.push("/clippings/category/" + id)
            tryVerify(() => current().objectName === "clippingCategoryPage")
            tryVerify(() => !root.routerView.busy)
            const categoryPage = current()
            tryCompare(categoryPage.clippings, "count", 3)
            const editor = openCatgEditor(categoryPage)
            const deleteButton = findChild(editor.frame, "deleteButton")
            compare(deleteButton.text, "Delete Category")
            mouseClick(deleteButton)
            const dialog = popup(editor, "confirmDialog")
            compare(dialog.title, "Delete Category")
            compare(dialog.message, "Doomed")
            mouseClick(findChild(dialog.footer, "confirmDialogConfirm"))
            tryVerify(() => current().objectName === "clippingsPage")
            compare(ClippingFixture.contentsOf(""), ["one", "two", "three"])
            compare(ClippingFixture.clipping(trashed).category, "")
            compare(ClippingFixture.clipping(trashed).deleted, true)
            compare(ClippingFixture.category(id).deleted, true)
            tryCompare(current().home, "count", 1)
            compare(part(part(current().list, "catgTile0"), "catgTileName").text, "Uncategorized")
        }

        function test_aCategoryThatIsNotStoredShowsError() {
            const page = openCategory("")
            Popups.open(page, "qrc:/Zelmarik/Clipping/ClippingCatgEditorPage.qml", { category: ClippingFixture.unknownId() })
            const shown = popup(page, "clippingCatgEditorPage")
            compare(findChild(shown.contentItem, "editorTitle").text, "Edit Category")
            verify(findChild(shown.contentItem, "editorError").visible)
            compare(findChild(shown.contentItem, "editorError").text, "Error")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !shown.visible)
        }
    }

    // The screenshots of the Xvfb run (ZMK_SHOT_DIR): the home and a category page with a dozen clippings in both
    // themes, a narrow window and the four languages, and the two editors and the add sheet.
    TestCase {
        name: "ClippingPagesShots"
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

        function arrange(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            Fixture.setNow("2026-12-31T07:00")
            ClippingFixture.clear()
            ClippingFixture.setIncludeDeleted(data.deleted === true)
            const quotes = ClippingFixture.addCategory("Quotes")
            ClippingFixture.addCategory("Reading list: long articles to finish over the holidays, one per evening")
            ClippingFixture.addCategory("Recipes")
            ClippingFixture.addClipping("A thought without a home")
            const texts = [
                ["The best way to predict the future is to invent it.", {}],
                ["https://example.org/articles/plans-that-run-themselves", { title: "Plans that run themselves — Example", url: "https://example.org/articles/plans-that-run-themselves" }],
                ["Simplicity is prerequisite for reliability.", { number: 3, used: 1 }],
                ["Make it work, make it right, make it fast.", {}],
                ["Old note moved to the trash", { deleted: true }],
                ["Premature optimization is the root of all evil (or at least most of it) in programming.", { number: 2 }],
                ["There are only two hard things in computer science: cache invalidation and naming things.", {}],
                ["Read later: https://example.com/a-very-long-address/with/many/parts?and=query", { title: "A very long address", url: "https://example.com/a-very-long-address/with/many/parts?and=query" }],
                ["Weniger, aber besser.", { used: 2, number: 5 }],
                ["行胜于言。", {}],
                ["一期一会", {}],
                ["Más vale tarde que nunca.", {}],
            ]
            for (const [text, fields] of texts)
                ClippingFixture.addClippingWith(text, quotes, fields)
            root = createTemporaryObject(rootComponent, scene)
            return quotes
        }

        function restore() {
            Shell.router.go("/")
            Shell.setLocale("en")
            Shell.setThemeMode(1)
            ClippingFixture.setIncludeDeleted(false)
            scene.width = 480
        }

        function shown(objectName) {
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === objectName)
            tryVerify(() => !root.routerView.busy)
            return root.routerView.currentItem
        }

        function test_pages_data() {
            return [
                { tag: "en-light", locale: "en", dark: false, width: 480, name: "en" },
                { tag: "en-dark-deleted", locale: "en", dark: true, width: 480, name: "en_dark", deleted: true },
                { tag: "zh-narrow", locale: "zh", dark: false, width: 340, name: "zh_narrow" },
                { tag: "ja-dark", locale: "ja", dark: true, width: 420, name: "ja_dark" },
                { tag: "es-light", locale: "es", dark: false, width: 400, name: "es" },
            ]
        }

        function test_pages(data) {
            const quotes = arrange(data)
            Shell.router.go("/clippings")
            const home = shown("clippingsPage")
            tryCompare(home.home, "count", 4)
            Settle.settle(home)
            save("clippings_home_" + data.name + ".png")

            Shell.router.push("/clippings/category/" + quotes)
            const page = shown("clippingCategoryPage")
            tryCompare(page.clippings, "count", data.deleted ? 12 : 11)
            Settle.settle(page)
            save("clippings_category_" + data.name + ".png")

            if (data.locale === "en" || data.locale === "ja") {
                // A row slid open, the menu, the editors and the sheet.
                const row = findChild(page.list, "clippingRow1")
                row.tile.swipe.open(SwipeDelegate.Right)
                tryCompare(row.tile.swipe, "complete", true)
                Settle.settle(page)
                save("clippings_category_slide_" + data.name + ".png")
                row.tile.swipe.close()
                page.menu.open()
                tryVerify(() => page.menu.opened)
                Settle.settle(page)
                save("clippings_category_menu_" + data.name + ".png")
                page.menu.close()
                tryVerify(() => !page.menu.visible)

                page.clippings.openClipping(1)
                let editor = null
                tryVerify(() => (editor = findChild(page, "clippingEditPage")) !== null && editor.opened)
                findChild(editor.frame, "clippingDetails").expanded = true
                Settle.settle(editor.contentItem)
                save("clipping_editor_" + data.name + ".png")
                // A number above what the field takes, with its message.
                findChild(editor.frame, "clippingNumberField").text = "5000"
                Settle.settle(editor.contentItem)
                save("clipping_editor_number_" + data.name + ".png")
                editor.close()
                tryVerify(() => findChild(page, "clippingEditPage") === null)

                page.clippings.menu("edit_category")
                let catg = null
                tryVerify(() => (catg = findChild(page, "clippingCatgEditorPage")) !== null && catg.opened && catg.frame)
                Settle.settle(catg.contentItem)
                save("clipping_category_editor_" + data.name + ".png")
                // Its "Copy": the editor on a copy of the category.
                mouseClick(findChild(catg.frame, "copyButton"))
                let question = null
                tryVerify(() => (question = findChild(catg, "confirmDialog")) !== null && question.opened)
                mouseClick(findChild(question.footer, "confirmDialogConfirm"))
                let copy = null
                tryVerify(() => (copy = findChild(catg, "clippingCatgEditorPage")) !== null && copy.opened
                          && copy.frame !== null)
                Settle.settle(copy.contentItem)
                save("clipping_category_copy_" + data.name + ".png")
                copy.close()
                tryVerify(() => findChild(catg, "clippingCatgEditorPage") === null)
                catg.close()
                tryVerify(() => findChild(page, "clippingCatgEditorPage") === null)

                Shell.router.go("/clippings")
                const again = shown("clippingsPage")
                again.openAddCategory()
                let sheet = null
                tryVerify(() => (sheet = findChild(again, "clippingCatgAddSheet")) !== null && sheet.opened)
                sheet.nameField.text = "Films to watch"
                Settle.settle(again)
                save("clipping_add_category_" + data.name + ".png")
                sheet.close()
                tryVerify(() => findChild(again, "clippingCatgAddSheet") === null)
            }
            restore()
        }

        function test_emptyHome() {
            arrange({ locale: "en", dark: false, width: 480 })
            ClippingFixture.clear()
            Shell.router.go("/clippings")
            const home = shown("clippingsPage")
            tryCompare(home.home, "count", 0)
            Settle.settle(home)
            save("clippings_home_empty.png")
            restore()
        }
    }
}
