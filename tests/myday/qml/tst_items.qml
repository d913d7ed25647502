import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Task
import Zelmarik.PlanEdit
import Zelmarik.Test

// The links between items on the shell's database at 2026-12-31 07:00 UTC: the "Relationship" section's rows for
// each kind of item, the search page (the default filter, "Load more" to "No more", a further page that fails), the
// filter panel's "Confirm" and "Clear" on the search's query and on the list filter, and the plan card's actions.
Item {
    id: scene
    width: 480
    height: 800

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Item {
        id: pageHolder
        anchors.fill: parent
        PageScreenPort {
            id: pagePort
            messageArea: messages
        }
    }

    SnackBarHost {
        id: messages
        anchors.fill: parent
    }

    Component {
        id: sectionComponent
        Flickable {
            property alias section: relationship
            anchors.fill: parent
            contentHeight: relationship.implicitHeight
            RelationshipSection {
                id: relationship
                width: parent.width
                port: pagePort
            }
        }
    }

    Component {
        id: searchComponent
        SearchPage {
            anchors.fill: parent
        }
    }

    Component {
        id: panelComponent
        Pane {
            property alias panel: filterPanel
            width: scene.width
            FilterPanel {
                id: filterPanel
                width: parent.width
            }
        }
    }

    Component {
        id: cardComponent
        PlanCard {
            width: scene.width - 16
            x: 8
            y: 8
            port: pagePort
        }
    }

    TestCase {
        name: "ItemLinks"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            Fixture.setNow("2026-12-31T07:00")
            Fixture.setSettings("UTC", "06:00", "none")
            Fixture.clear()
            ItemFixture.setSearchBroken(false)
            ItemFixture.resetFilters()
            ItemFixture.clearAccounts()
            while (messages.showing)
                messages.dismiss()
        }

        function cleanup() {
            ItemFixture.setSearchBroken(false)
            ScreenHost.router = null
        }

        // ---- the relationship section ----

        function sectionFor(kind, subItems) {
            const holder = createTemporaryObject(sectionComponent, pageHolder)
            verify(holder)
            holder.section.subItemCount = subItems || 0
            holder.section.editor = ItemFixture.editor(kind)
            verify(holder.section.editor)
            return holder.section
        }

        function rows(section) {
            const shown = []
            for (const name of ["planRow", "relatedTasksRow", "parentRow", "subItemRow"])
                if (findChild(section, name).visible)
                    shown.push(name)
            return shown.join(", ")
        }

        function test_theSectionsRowsForEachKind_data() {
            return [
                { tag: "task", kind: "task", subs: 0, rows: "planRow, parentRow, subItemRow", hasPlan: false,
                  subItem: "Sub Tasks" },
                { tag: "task from a plan", kind: "planTask", subs: 0, rows: "planRow, parentRow, subItemRow",
                  hasPlan: true, subItem: "Sub Tasks" },
                { tag: "sub-task", kind: "subTask", subs: 0, rows: "planRow, parentRow", hasPlan: false },
                { tag: "task with sub-tasks", kind: "task", subs: 2, rows: "planRow, subItemRow", hasPlan: false,
                  subItem: "Sub Tasks" },
                { tag: "virtual task", kind: "virtualTask", subs: 0, rows: "planRow", hasPlan: true },
                { tag: "plan", kind: "plan", subs: 0, rows: "relatedTasksRow, parentRow, subItemRow",
                  subItem: "Sub Plans" },
                { tag: "sub-plan", kind: "subPlan", subs: 0, rows: "relatedTasksRow, parentRow" },
                { tag: "plan with sub-plans", kind: "plan", subs: 1, rows: "relatedTasksRow, subItemRow",
                  subItem: "Sub Plans" },
            ]
        }

        function test_theSectionsRowsForEachKind(data) {
            const section = sectionFor(data.kind, data.subs)
            const links = section.links
            // The parent tile shows once the day's list is there.
            const parentRow = findChild(section, "parentRow")
            compare(parentRow.active, data.rows.indexOf("parentRow") >= 0)
            tryCompare(section.links, "showParentRow", parentRow.active)
            tryVerify(() => rows(section) === data.rows, 10000, rows(section))
            if (data.hasPlan !== undefined) {
                compare(links.hasPlan, data.hasPlan)
                const subtitle = findChild(findChild(section, "planRow"), "linkRowSubtitle")
                compare(subtitle.visible, !data.hasPlan)
            }
            if (data.subItem !== undefined)
                compare(findChild(section, "subItemRow").text, data.subItem)
            compare(links.accountReadOnly, data.kind === "virtualTask")
        }

        // The visible rows of the section, top to bottom, as { name, top, bottom } in the section's coordinates;
        // a row's bottom is the lowest of its own and of every text drawn in it (a text may run past its row).
        function rowBoxes(section) {
            const boxes = []
            const lowest = (item, bottom) => {
                if (!item.visible)
                    return bottom
                if (item.contentHeight !== undefined && item.text !== undefined && item.text !== "") {
                    const at = item.mapToItem(section, 0, 0)
                    bottom = Math.max(bottom, at.y + Math.min(item.height, 0) + item.contentHeight)
                }
                for (let i = 0; i < item.children.length; ++i)
                    bottom = lowest(item.children[i], bottom)
                if (item.contentItem && item.contentItem.parent === item)
                    bottom = lowest(item.contentItem, bottom)
                return bottom
            }
            for (const name of ["planRow", "relatedTasksRow", "progressAccountTile", "parentRow", "subItemRow"]) {
                const row = findChild(section, name)
                if (!row || !row.visible || row.height <= 0)
                    continue
                const top = row.mapToItem(section, 0, 0).y
                boxes.push({ name: name, top: top, bottom: lowest(row, top + row.height) })
            }
            return boxes.sort((a, b) => a.top - b.top)
        }

        function overlaps(section) {
            const boxes = rowBoxes(section)
            const found = []
            for (let i = 1; i < boxes.length; ++i)
                if (boxes[i].top < boxes[i - 1].bottom - 0.5)
                    found.push(boxes[i - 1].name + " runs into " + boxes[i].name)
            return found.join("; ")
        }

        // No two visible rows of the section meet, for every kind of item, with no account at all, with accounts
        // but none linked, and with one linked; in every language (the plan row's subtitle wraps).
        function test_theSectionsRowsNeverOverlap_data() {
            const rows = []
            for (const kind of ["task", "planTask", "subTask", "virtualTask", "plan", "subPlan"])
                for (const accounts of ["no accounts", "none linked", "one linked"])
                    rows.push({ tag: kind + ", " + accounts, kind: kind, accounts: accounts, locale: "en" })
            for (const locale of ["es", "ja", "zh"])
                for (const kind of ["task", "planTask", "plan"])
                    rows.push({ tag: kind + ", none linked, " + locale, kind: kind, accounts: "none linked",
                                locale: locale })
            return rows
        }

        function test_theSectionsRowsNeverOverlap(data) {
            Shell.setLocale(data.locale)
            if (data.accounts !== "no accounts") {
                ItemFixture.addAccount("Reading")
                ItemFixture.addAccount("Running")
            }
            const section = sectionFor(data.kind, 0)
            const links = section.links
            const tile = findChild(section, "progressAccountTile")
            if (data.accounts === "no accounts") {
                verify(!tile.visible)
            } else {
                tryCompare(links, "accountNames", ["Reading", "Running"])
                tryVerify(() => tile.visible && tile.height > 0)
            }
            if (data.accounts === "one linked" && !links.accountReadOnly) {
                links.chooseAccount(0)
                tryCompare(links, "accountIndex", 0)
            }
            // Once the rows that load (the parent choice) are there, nothing overlaps.
            tryVerify(() => links.showParentRow === (findChild(section, "parentRow").active))
            const planRow = findChild(section, "planRow")
            if (planRow.visible)
                tryVerify(() => planRow.height > 0)
            tryVerify(() => overlaps(section) === "", 5000, overlaps(section))
            // And the section is as high as its rows, so that what follows it starts below them.
            const lowestRow = () => {
                const boxes = rowBoxes(section)
                return boxes.length > 0 ? boxes[boxes.length - 1].bottom : 0
            }
            verify(lowestRow() > 0)
            tryVerify(() => section.implicitHeight >= lowestRow() - 0.5, 5000,
                      section.implicitHeight + " < " + lowestRow())
            Shell.setLocale("en")
        }

        // In a narrow window the account tile's label is whole in every language: a hidden reason button at the
        // row's end took the label's room ("Cuenta de progr...").
        function test_theAccountLabelIsWholeInANarrowWindow_data() {
            return ["en", "es", "ja", "zh"].map(locale => ({ tag: locale, locale: locale }))
        }

        function test_theAccountLabelIsWholeInANarrowWindow(data) {
            Shell.setLocale(data.locale)
            ItemFixture.addAccount("Reading")
            const section = sectionFor("task", 0)
            section.width = 368
            const tile = findChild(section, "progressAccountTile")
            tryVerify(() => tile.visible && tile.width === 368)
            compare(section.links.showReason, false)
            const label = findChild(tile, "tileLabel")
            tryVerify(() => label.width > 0)
            tryVerify(() => !label.truncated, 5000, "\"" + label.text + "\" in " + label.width)
            // With nothing shown at its end, the text takes the row but for the icon and the spacings.
            const text = findChild(tile, "tileText")
            verify(text.width >= tile.contentItem.width - 24 - 2 * 16 - 0.5, text.width + " of " + tile.contentItem.width)
            Shell.setLocale("en")
        }

        function test_theParentTaskAmongTheDaysTasks() {
            Fixture.addTask("Call mum", "2026-12-31")
            Fixture.addTask("Buy milk", "2026-12-31")
            Fixture.addTask("Yesterday's", "2026-12-30")
            const section = sectionFor("subTask", 0)
            const editor = section.editor
            const parentRow = findChild(section, "parentRow")
            tryVerify(() => parentRow.item !== null && parentRow.item.choice.shown)
            const tile = parentRow.item
            compare(tile.label, "Parent Task")
            compare(tile.choice.candidateNames, ["Call mum", "Buy milk"])
            // A parent that is not among them shows as none and stays.
            compare(tile.choice.currentIndex, -1)
            compare(tile.value, null)
            verify(editor.hasParent)
            verify(!editor.dirty)

            tile.choice.choose(1)
            compare(tile.choice.currentIndex, 1)
            verify(editor.hasParent)
            verify(editor.dirty)
            tile.choice.choose(-1)
            compare(tile.choice.currentIndex, -1)
            verify(!editor.hasParent)
        }

        function test_anAccountChosenInTheSection_data() {
            return [
                { tag: "task", kind: "task", reason: "proposed" },
                { tag: "plan", kind: "plan", reason: "planned" },
                { tag: "virtual task", kind: "virtualTask", readOnly: true },
            ]
        }

        function test_anAccountChosenInTheSection(data) {
            ItemFixture.addAccount("Reading")
            ItemFixture.addAccount("Running")
            const section = sectionFor(data.kind, 0)
            const links = section.links
            const tile = findChild(section, "progressAccountTile")
            tryCompare(links, "accountNames", ["Reading", "Running"])
            verify(tile.visible)
            compare(links.accountIndex, -1)
            verify(!findChild(section, "reasonButton").visible)
            compare(tile.readOnly, data.readOnly === true)
            if (data.readOnly)
                return

            links.chooseAccount(1)
            compare(links.accountIndex, 1)
            verify(section.editor.dirty)
            // The reason beside the account: the usual one of the kind.
            compare(links.reason, data.reason)
            verify(findChild(section, "reasonButton").visible)
            verify(links.summary.indexOf("Running") >= 0, links.summary)

            links.chooseAccount(-1)
            compare(links.accountIndex, -1)
            verify(!findChild(section, "reasonButton").visible)
            verify(!section.editor.dirty)
        }

        // The items under the middle of `item`, from the page down, lead to it: the page is laid out.
        function reaches(item) {
            const centre = item.mapToItem(pageHolder, item.width / 2, item.height / 2)
            for (let at = pageHolder; at;) {
                const local = at.mapFromItem(pageHolder, centre.x, centre.y)
                at = at.childAt(local.x, local.y)
                if (at === item)
                    return true
            }
            return false
        }

        function test_viewRelatedTasksOpensTheSearchOnThePlan() {
            // The window's router, as the root hands it to the pages.
            const router = Shell.router
            ScreenHost.router = router
            router.go("/")
            const section = sectionFor("plan", 0)
            const row = findChild(section, "relatedTasksRow")
            // Tapped once the section is laid out.
            tryVerify(() => reaches(row))
            mouseClick(row)
            tryCompare(router, "currentLocation", "/search")
            compare(router.depth, 2)
            // The plan's id, as the stored filter writes ids.
            compare(ItemFixture.searchQuery().planPk, ItemFixture.editedPlanId())
            router.pop()
            tryCompare(router, "depth", 1)
        }

        function sheetOver(owner) {
            let sheet = null
            tryVerify(() => (sheet = findChild(owner, "newItemSheet")) !== null && sheet.opened)
            return sheet
        }

        function test_aSubTaskTakesItsParentsDayAndNoTimeOrReminder() {
            const section = sectionFor("task", 0)
            const subItemRow = findChild(section, "subItemRow")
            tryVerify(() => reaches(subItemRow))
            mouseClick(subItemRow)
            const sheet = sheetOver(section)
            compare(sheet.title, "New Task")
            verify(sheet.asChild)
            // What the sheet offers a top-level task does not reach the sub-task.
            sheet.draft.setStartTime("18:30")
            sheet.draft.reminder = true
            const field = findChild(sheet.contentItem, "newItemContent")
            field.text = "  Buy soil  "
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => ItemFixture.storedTask("Buy soil").date !== undefined)
            const stored = ItemFixture.storedTask("Buy soil")
            compare(stored.date, "2026-12-31")
            compare(stored.time, "")
            compare(stored.parent, ItemFixture.editedTaskId())
            compare(stored.reminder, false)
        }

        function test_aSubPlanOfAPlanThatIsGoneIsToldAndNotStored() {
            const section = sectionFor("plan", 0)
            const subItemRow = findChild(section, "subItemRow")
            tryVerify(() => reaches(subItemRow))
            mouseClick(subItemRow)
            const sheet = sheetOver(section)
            compare(sheet.title, "New Plan")
            findChild(sheet.contentItem, "newItemContent").text = "Stretch"
            mouseClick(findChild(sheet.contentItem, "sheetHeaderAdd"))
            tryVerify(() => messages.showing)
            compare(messages.currentText, "Error: Parent plan not found")
            // Nothing was stored, so the next sheet shows what was typed; "Cancel" clears it.
            tryVerify(() => findChild(section, "newItemSheet") === null)
            mouseClick(subItemRow)
            const again = sheetOver(section)
            compare(findChild(again.contentItem, "newItemContent").text, "Stretch")
            mouseClick(findChild(again.contentItem, "sheetHeaderCancel"))
            tryVerify(() => findChild(section, "newItemSheet") === null)
        }

        // ---- the search page ----

        function searchPage() {
            const page = createTemporaryObject(searchComponent, pageHolder)
            verify(page)
            return page
        }

        function confirmKeyword(page, keyword) {
            page.panel.keywordField.text = keyword
            mouseClick(findChild(page.panel, "filterConfirm"))
        }

        function test_theDefaultFilterSearchesNothing() {
            ItemFixture.addSearchTasks(3, "Walk")
            const page = searchPage()
            const model = page.results.model
            compare(model.status, "idle")
            verify(!findChild(page, "searchResults").visible)
            verify(!findChild(page, "noResults").visible)
            verify(!findChild(page, "searchError").visible)
            compare(page.panel.keywordField.text, "")
        }

        function test_loadMoreUntilNoMore() {
            ItemFixture.addSearchTasks(45, "Walk")
            ItemFixture.addSearchTasks(2, "Read")
            const page = searchPage()
            confirmKeyword(page, "Walk")
            compare(ItemFixture.searchQuery().keyword, "Walk")
            const model = page.results.model
            tryCompare(model, "status", "results")
            compare(model.rowCount(), 20)
            const view = page.results.view
            view.positionViewAtEnd()
            let button = null
            tryVerify(() => (button = findChild(view, "loadMoreButton")) !== null && button.visible)
            verify(!findChild(view, "noMore").visible)

            mouseClick(button)
            tryCompare(model, "isLoadingMore", false)
            compare(model.rowCount(), 40)
            verify(model.hasMore)
            view.positionViewAtEnd()
            mouseClick(findChild(view, "loadMoreButton"))
            tryCompare(model, "hasMore", false)
            compare(model.rowCount(), 45)
            view.positionViewAtEnd()
            tryVerify(() => findChild(view, "noMore") && findChild(view, "noMore").visible)
            verify(!findChild(view, "loadMoreButton").visible)
            // Newest first: the task of 2026-12-31 is the first row.
            view.positionViewAtBeginning()
            tryVerify(() => findChild(view, "searchRow0") !== null)
            compare(findChild(findChild(view, "searchRow0"), "rowTitle").text, "Walk 1")
        }

        function test_aFailedFurtherPageShowsItsErrorAndKeepsTheItems() {
            ItemFixture.addSearchTasks(25, "Walk")
            const page = searchPage()
            confirmKeyword(page, "Walk")
            const model = page.results.model
            tryCompare(model, "status", "results")
            compare(model.rowCount(), 20)

            ItemFixture.setSearchBroken(true)
            model.loadMore()
            tryCompare(model, "isLoadingMore", false)
            compare(model.rowCount(), 20)
            verify(model.loadMoreError.indexOf("independent_tasks") >= 0, model.loadMoreError)
            verify(model.hasMore)
            const view = page.results.view
            view.positionViewAtEnd()
            tryVerify(() => findChild(view, "loadMoreError") && findChild(view, "loadMoreError").visible)

            // Once the tasks can be read again, "Load more" goes on from the kept cursor.
            ItemFixture.setSearchBroken(false)
            mouseClick(findChild(view, "loadMoreButton"))
            tryCompare(model, "hasMore", false)
            compare(model.rowCount(), 25)
            compare(model.loadMoreError, "")
        }

        function test_aFailedFirstPageShowsTheError() {
            ItemFixture.setSearchBroken(true)
            const page = searchPage()
            confirmKeyword(page, "Run")
            tryCompare(page.results.model, "status", "error")
            const error = findChild(page, "searchError")
            verify(error.visible)
            verify(error.text.startsWith("error: "), error.text)
        }

        // ---- the filter panel ----

        function test_thePanelsConfirmAndClearOnEachSource_data() {
            return [
                { tag: "search", source: "search" },
                { tag: "list filter", source: "filter" },
            ]
        }

        function test_thePanelsConfirmAndClearOnEachSource(data) {
            const read = () => data.source === "search" ? ItemFixture.searchQuery() : ItemFixture.listFilter()
            const holder = createTemporaryObject(panelComponent, pageHolder, { "panel.source": data.source })
            verify(holder)
            const panel = holder.panel
            const finished = createTemporaryObject(signalSpyComponent, holder, { target: panel,
                                                                                 signalName: "finished" })
            panel.keywordField.text = "  tea "
            mouseClick(findChild(panel, "showDeletedSwitch"))
            mouseClick(findChild(panel, "showChildrenSwitch"))
            // Nothing changes before "Confirm".
            compare(read().keyword, null)
            mouseClick(findChild(panel, "filterConfirm"))
            compare(read().keyword, "  tea ")
            compare(read().includeDeleted, true)
            compare(read().includeChildren, true)
            compare(read().showHidden, false)
            compare(finished.count, 1)

            // A new panel reads the source's filter.
            const again = createTemporaryObject(panelComponent, pageHolder, { "panel.source": data.source })
            compare(again.panel.keywordField.text, "  tea ")
            compare(again.panel.model.includeDeleted, true)

            mouseClick(findChild(again.panel, "filterClear"))
            compare(read().keyword, null)
            compare(read().includeDeleted, false)
            compare(read().includeChildren, false)
            compare(again.panel.keywordField.text, "")
            compare(again.panel.model.includeDeleted, false)
        }

        Component {
            id: signalSpyComponent
            SignalSpy {}
        }

        function test_theSearchPageKeepsItsQueryApartFromTheListFilter() {
            const page = searchPage()
            confirmKeyword(page, "Walk")
            compare(ItemFixture.searchQuery().keyword, "Walk")
            compare(ItemFixture.listFilter().keyword, null)
            // "Clear" on the page keeps it open and searches nothing.
            mouseClick(findChild(page.panel, "filterClear"))
            compare(ItemFixture.searchQuery().keyword, null)
            tryCompare(page.results.model, "status", "idle")
        }

        // ---- the tag selector of the panel ----

        function tagSection(panel) {
            const section = panel.tagSection
            verify(section)
            if (!section.expanded)
                mouseClick(findChild(section, "tagFilterToggle"))
            // Laid out open before anything in it is clicked.
            Settle.settle(section)
            return section
        }

        function typeTag(section, text) {
            const field = findChild(section, "tagFilterField")
            field.forceActiveFocus()
            field.text = text
            keyClick(Qt.Key_Return)
        }

        function test_theTagSelectorStartsWithTheFiltersTagsAndKeepsEachOnce() {
            ItemFixture.setSearchQuery({ tags: ["home", "work"] })
            const page = searchPage()
            const section = tagSection(page.panel)
            compare(findChild(section, "tagFilterToggle").text, "More")
            compare(section.selectedTags, ["home", "work"])
            typeTag(section, "  sport ")
            compare(section.selectedTags, ["home", "work", "sport"])
            compare(findChild(section, "tagFilterField").text, "")
            // A tag already chosen is kept once, and the field is emptied all the same.
            typeTag(section, "home")
            compare(section.selectedTags, ["home", "work", "sport"])
            compare(findChild(section, "tagFilterField").text, "")
            // A blank text adds nothing and stays.
            typeTag(section, "   ")
            compare(section.selectedTags, ["home", "work", "sport"])
            // A chip's mark removes its tag; "Confirm" takes the set in its order.
            Settle.settle(section)
            mouseClick(findChild(findChild(section, "tagFilterChip0"), "tagFilterChipRemove"))
            compare(section.selectedTags, ["work", "sport"])
            mouseClick(findChild(page.panel, "filterConfirm"))
            compare(ItemFixture.searchQuery().tags, ["work", "sport"])
        }

        function test_confirmWithoutTagsGivesAFilterWithoutTags() {
            ItemFixture.setSearchQuery({ tags: ["home"] })
            const page = searchPage()
            const section = tagSection(page.panel)
            mouseClick(findChild(findChild(section, "tagFilterChip0"), "tagFilterChipRemove"))
            compare(section.selectedTags, [])
            mouseClick(findChild(page.panel, "filterConfirm"))
            // No tags at all, not an empty list.
            compare(ItemFixture.searchQuery().tags, null)
        }

        function test_clearEmptiesTheTagSelector() {
            ItemFixture.setSearchQuery({ tags: ["home", "work"] })
            const page = searchPage()
            const section = tagSection(page.panel)
            mouseClick(findChild(page.panel, "filterClear"))
            compare(section.selectedTags, [])
            verify(!findChild(section, "tagFilterChips").visible)
            compare(ItemFixture.searchQuery().tags, null)
        }

        function test_theSearchFindsATaskByATagPickedInTheSelector() {
            ItemFixture.storePlan({ desc: "Garden plan", tags: ["garden"] })
            ItemFixture.addTaggedTask("Water the roses", ["garden"])
            ItemFixture.addTaggedTask("Pay the bills", ["home"])
            const page = searchPage()
            const section = tagSection(page.panel)
            mouseClick(findChild(section, "tagFilterSearch"))
            let picker = null
            tryVerify(() => (picker = findChild(scene, "tagPickerDialog")) !== null && picker.opened)
            tryCompare(picker, "items", ["garden"])
            Settle.settle(picker.contentItem)
            tryVerify(() => findChild(picker.contentItem, "selectItem0") !== null)
            mouseClick(findChild(picker.contentItem, "selectItem0"))
            tryCompare(section, "selectedTags", ["garden"])
            mouseClick(findChild(page.panel, "filterConfirm"))
            const model = page.results.model
            tryCompare(model, "status", "results")
            compare(model.rowCount(), 1)
            const view = page.results.view
            tryVerify(() => findChild(view, "searchRow0") !== null)
            compare(findChild(findChild(view, "searchRow0"), "rowTitle").text, "Water the roses")
        }

        // The list filter's dialog of the lists with the tag selector: the same set, stored on "Confirm".
        function test_theFilterDialogsTagSelectorStoresTheListFilter() {
            const answers = []
            Popups.showFilterDialog(pageHolder, false, true).then(value => answers.push(value))
            let dialog = null
            tryVerify(() => (dialog = findChild(scene, "filterDialog")) !== null && dialog.opened)
            const section = tagSection(dialog.panel)
            typeTag(section, "work")
            mouseClick(findChild(dialog.panel, "filterConfirm"))
            tryCompare(answers, "length", 1)
            compare(ItemFixture.listFilter().tags, ["work"])
        }

        // ---- the plan card ----

        function card(options) {
            const c = createTemporaryObject(cardComponent, pageHolder, { plan: ItemFixture.cardPlan(options) })
            verify(c)
            return c
        }

        function test_aCardsActionsFollowItsState_data() {
            return [
                { tag: "live", options: {}, actions: ["delete", "copy"] },
                { tag: "deleted", options: { deleted: true }, actions: ["deleteForever", "restore"] },
                { tag: "deleted pack plan", options: { deleted: true, pack: "1.0.0#2" }, actions: ["restore"] },
            ]
        }

        function test_aCardsActionsFollowItsState(data) {
            const options = Object.assign({ desc: "Stretch" }, data.options)
            const c = card(options)
            compare(c.model.actions, data.actions)
            compare(c.row.trailingActions.map(a => a.name), data.actions)
            compare(findChild(c, "planTitle").font.strikeout, options.deleted === true)
        }

        function test_aCardShowsItsSummaryDetailsAndMarks() {
            const c = card({ desc: "Workout", subs: ["Run", "Lift"], tags: ["health"], minutes: 45, conflict: true,
                             hidden: true })
            compare(findChild(c, "planTitle").text, "Workout: Run, Lift")
            compare(findChild(c, "planSummary").text, "every day")
            compare(findChild(c, "planTimeTaken").text, "45min")
            compare(findChild(c, "planTags").text, "tags: health")
            compare(findChild(c, "planSubCount").text, "2 Sub Tasks")
            verify(findChild(c, "planConflictMark").visible)
            verify(findChild(c, "planHiddenMark").visible)

            const off = card({ desc: "Swim", off: true, color: "#FFEB3B" })
            compare(findChild(off, "planSummary").text, "the plan is closed")
            compare(off.model.contentOpacity, 0.5)
            compare(String(off.model.background), "#ffeb3b")
        }

        function storedCard(options) {
            const c = createTemporaryObject(cardComponent, pageHolder, { plan: ItemFixture.storePlan(options) })
            verify(c)
            return c
        }

        function test_theCardsActionsOnStoredPlans() {
            const live = storedCard({ desc: "Stretch" })
            live.model.trigger("copy")
            compare(ItemFixture.storedPlans(), ["Stretch", "Clone - Stretch"])
            live.model.trigger("delete")
            compare(ItemFixture.storedPlans(), ["Stretch!", "Clone - Stretch"])

            // "Del Forever" asks first; "Cancel" keeps the plan.
            const gone = storedCard({ desc: "Old habit", deleted: true })
            gone.model.trigger("deleteForever")
            let cancel = null
            tryVerify(() => (cancel = findChild(pageHolder, "confirmDialogCancel")) !== null && cancel.visible)
            compare(findChild(pageHolder, "confirmDialog").title, "Del Forever")
            mouseClick(cancel)
            tryCompare(gone.model, "busy", false)
            compare(ItemFixture.storedPlans().indexOf("Old habit!") >= 0, true)
            gone.model.trigger("deleteForever")
            let confirm = null
            tryVerify(() => (confirm = findChild(pageHolder, "confirmDialogConfirm")) !== null && confirm.visible)
            mouseClick(confirm)
            tryVerify(() => ItemFixture.storedPlans().indexOf("Old habit!") < 0)
        }

        function test_aRestoreAtThePlanLimitIsToldAndChangesNothing() {
            const gone = storedCard({ desc: "Old habit", deleted: true })
            ItemFixture.fillPlans(100)
            gone.model.trigger("restore")
            tryVerify(() => messages.showing)
            compare(messages.currentText, "PlanLimitExceededException: exceeded limit")
            compare(ItemFixture.livePlanCount(), 100)
            compare(ItemFixture.storedPlans()[0], "Old habit!")
        }

        function test_selectionModeHidesTheActionsAndShowsTheCircle() {
            const c = createTemporaryObject(cardComponent, pageHolder,
                                            { plan: ItemFixture.cardPlan({ desc: "Read" }), selectionMode: true })
            compare(c.model.actions, [])
            verify(findChild(c, "planSelectionCircle").visible)
            compare(c.model.selected, false)
            c.model.toggleSelected()
            tryCompare(c.model, "selected", true)
            c.model.toggleSelected()
            tryCompare(c.model, "selected", false)
        }
    }
}
