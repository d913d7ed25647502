import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Task
import Zelmarik.Test

// The plan edit page's start-time row and its "Change Description Source" dialog, on the shell's database, the page
// opened through the application's router.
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

    // What the cases share: a fresh shell on the day, the page of a stored plan, the popups it opens.
    property var root: null

    // The window takes the case's width before the shell is made: resizing it under a shown page is not what these
    // cases look at.
    function setUp(test, width, locale, dark) {
        Shell.setLocale(locale || "en")
        Shell.setThemeMode(dark ? 2 : 1)
        Fixture.setNow("2026-12-31T07:00")
        Fixture.setSettings("UTC", "06:00", "none")
        Fixture.clear()
        ClippingFixture.clear()
        Shell.router.go("/")
        scene.width = width || 480
        root = test.createTemporaryObject(rootComponent, scene)
    }

    function tearDown() {
        Shell.router.go("/")
        Shell.setLocale("en")
        Shell.setThemeMode(1)
    }

    function shown() {
        return root.routerView.currentItem
    }

    function openPlan(test, options) {
        const plan = ItemFixture.storePlan(options)
        DayItems.open("/plan/" + ItemFixture.planIdOf(plan) + "/edit")
        test.tryVerify(() => shown() && shown().objectName === "planEditPage" && shown().pageModel.found)
        test.tryVerify(() => !root.routerView.busy)
        return shown()
    }

    // A category tile of the description source dialog (the list's delegates are no children of the dialog).
    function category(test, dialog, index) {
        const list = test.findChild(dialog, "categoryList")
        return list && list.visible && list.height > 0 ? list.itemAtIndex(index) : null
    }

    // The popup the page (or one of its items) opened, once it is open.
    function opened(test, parentItem, objectName) {
        let popup = null
        test.tryVerify(() => (popup = test.findChild(parentItem, objectName)) !== null && popup.opened, 5000, objectName)
        return popup
    }

    TestCase {
        when: windowShown
        function init() { scene.setUp(this) }
        function cleanup() { scene.tearDown() }
        function openPlan(options) { return scene.openPlan(this, options) }
        function opened(parentItem, objectName) { return scene.opened(this, parentItem, objectName) }

        name: "PlanStartTimeField"

        function subtitle(field) {
            return findChild(field, "startTimeSubtitle").text
        }

        function test_eachChangeReachesTheDraft() {
            const page = openPlan({ desc: "Run", at: "07:30" })
            const field = findChild(page, "planStartTime")
            verify(field.visible)
            compare(subtitle(field), "07:30:00")
            compare(findChild(field, "startTimePrecision").text, " (On time)")

            // The label in brackets swaps the precision.
            const label = findChild(field, "startTimePrecision")
            mouseClick(label, 4, label.height / 2)
            tryCompare(page.pageModel, "at", "about 07:30:00")
            compare(findChild(field, "startTimePrecision").text, " (Approximately)")
            verify(page.editor.dirty)

            // A time word without a word, then an order without a tag: the draft holds no start time; the clock
            // time comes back with the clock.
            // (Buttons: a second click this soon would count as a double click.)
            const swap = findChild(field, "startTimeSwap")
            swap.clicked()
            compare(page.pageModel.at, null)
            compare(subtitle(field), "Select dynamic time")
            verify(!findChild(field, "startTimeClear").visible)
            swap.clicked()
            compare(subtitle(field), "Specify order relation")
            verify(!findChild(field, "startTimePrecision").visible)
            swap.clicked()
            compare(page.pageModel.at, "about 07:30:00")
            compare(subtitle(field), "about 07:30:00")

            findChild(field, "startTimeClear").clicked()
            compare(page.pageModel.at, null)
            compare(subtitle(field), "Select time")
        }

        function test_theTimePickerSetsTheClockTime() {
            const page = openPlan({ desc: "Run" })
            const field = findChild(page, "planStartTime")
            compare(subtitle(field), "Select time")
            mouseClick(field, 40, field.height / 2)
            const picker = opened(field, "timePickerDialog")
            // Without a time the picker starts at now in the settings' zone.
            compare(picker.hour, 7)
            picker.hour = 21
            picker.minute = 15
            findChild(picker, "timePickerConfirm").clicked()
            tryCompare(page.pageModel, "at", "21:15:00")
            compare(subtitle(field), "21:15:00")
        }

        function test_aLongPressTypesTheText() {
            const page = openPlan({ desc: "Run", at: "sunrise + 1h" })
            const field = findChild(page, "planStartTime")
            compare(subtitle(field), "sunrise + 1h")
            field.pressAndHold()
            const dialog = opened(field, "startTimeTextDialog")
            const text = findChild(dialog, "startTimeField")
            compare(text.text, "sunrise + 1h")
            text.text = "about 07:05"
            findChild(dialog, "startTimeConfirm").clicked()
            tryCompare(page.pageModel, "at", "about 07:05:00")
            compare(field.fieldState.kind, "clock")
            verify(field.fieldState.approx)
        }

        function test_theTimeWordPanelSetsTheWordAndOffset() {
            const page = openPlan({ desc: "Run", at: "about sunrise + 1h" })
            const field = findChild(page, "planStartTime")
            compare(field.fieldState.kind, "wordOffset")
            mouseClick(field, 40, field.height / 2)
            const panel = opened(field, "timeWordPanel")
            compare(panel.pickerState.words[panel.pickerState.wordIndex], "sunrise")
            compare(panel.pickerState.hours, 1)
            panel.pickerState.signIndex = 1
            panel.pickerState.minutes = 30
            findChild(panel, "sheetConfirm").clicked()
            // The precision stays as it was.
            tryCompare(page.pageModel, "at", "about sunrise - 1h30min")
        }

        function test_theOrderDialogSetsTheRelation() {
            const page = openPlan({ desc: "Run", at: "after breakfast" })
            const field = findChild(page, "planStartTime")
            verify(!findChild(field, "startTimePrecision").visible)
            mouseClick(field, 40, field.height / 2)
            const dialog = opened(field, "orderRelationForm")
            compare(dialog.rules.tag, "breakfast")
            dialog.rules.relation = "before"
            dialog.rules.tag = "lunch"
            findChild(dialog, "orderConfirm").clicked()
            tryCompare(page.pageModel, "at", "before lunch")
        }

        function test_aSubPlanHasNoStartTime() {
            const page = openPlan({ desc: "Child", at: "07:30", parent: true })
            verify(!findChild(page, "planStartTime").visible)
        }
    }

    TestCase {
        when: windowShown
        function init() { scene.setUp(this) }
        function cleanup() { scene.tearDown() }
        function openPlan(options) { return scene.openPlan(this, options) }
        function opened(parentItem, objectName) { return scene.opened(this, parentItem, objectName) }

        name: "DescriptionSourceDialog"

        function description(page) {
            return findChild(page, "descriptionSection").description
        }

        // Opens the dialog from the page's menu, makes the choices (object names of its tiles) and confirms.
        property var lastAnswer: undefined

        function run(page, choices) {
            lastAnswer = undefined
            page.showDescriptionSourceDialog().then(value => { lastAnswer = value })
            const dialog = opened(page, "descriptionSourceDialog")
            for (const name of choices) {
                let tile = null
                tryVerify(() => (tile = name.startsWith("category_") ? scene.category(this, dialog, Number(name.slice(9)))
                                                                      : findChild(dialog, name)) !== null && tile.visible,
                          3000, name)
                tile.clicked()
            }
            const confirm = findChild(dialog, "descriptionSourceConfirm")
            verify(confirm.enabled)
            mouseClick(confirm)
            tryCompare(this, "lastAnswer", true, 3000)
        }

        function test_theMenuOffersIt() {
            const page = openPlan({ desc: "Read" })
            compare(page.menuItems[0].value, "changeDescSource")
            compare(page.menuItems[0].text, "Change Description Source")
        }

        function test_oneTextToAList() {
            const page = openPlan({ desc: "Read" })
            run(page, ["formatMulti"])
            compare(description(page).shape, "list")
            compare(description(page).lines, ["Read"])
        }

        function test_twoTextsToOneText() {
            const page = openPlan({ descLines: ["Read", "Walk"] })
            run(page, ["formatSingle"])
            compare(description(page).shape, "text")
            compare(description(page).plainText, "Read\nWalk")
        }

        function test_aSourceBackToTheOwnText_data() {
            return [{ tag: "single", tile: "formatSingle", shape: "text", lines: [] },
                    { tag: "multi", tile: "formatMulti", shape: "list", lines: [""] }]
        }

        function test_aSourceBackToTheOwnText(data) {
            ClippingFixture.addCategory("Quotes")
            ClippingFixture.addCategory("Poems")
            const page = openPlan({ desc: "Read" })
            run(page, ["sourceClipping", "category_0"])
            compare(description(page).shape, "source")
            compare(description(page).sourceName, "Quotes")

            run(page, ["sourceInternal", data.tile])
            compare(description(page).shape, data.shape)
            if (data.shape === "text")
                compare(description(page).plainText, "")
            else
                compare(description(page).lines, data.lines)
        }

        function test_clippingsNeedACategoryAndCancelKeepsTheDraft() {
            ClippingFixture.addCategory("Quotes")
            const page = openPlan({ desc: "Read" })
            lastAnswer = undefined
            page.showDescriptionSourceDialog().then(value => { lastAnswer = value })
            const dialog = opened(page, "descriptionSourceDialog")
            const confirm = findChild(dialog, "descriptionSourceConfirm")
            verify(confirm.enabled)
            mouseClick(findChild(dialog, "sourceClipping"))
            verify(!confirm.enabled)
            verify(!findChild(dialog, "formatSingle").visible)
            mouseClick(findChild(dialog, "sourceInternal"))
            verify(confirm.enabled)
            mouseClick(findChild(dialog, "sourceClipping"))
            let tile = null
            tryVerify(() => (tile = scene.category(this, dialog, 0)) !== null)
            mouseClick(tile)
            verify(confirm.enabled)
            mouseClick(findChild(dialog, "descriptionSourceCancel"))
            tryCompare(this, "lastAnswer", false, 3000)
            compare(description(page).shape, "text")
            compare(description(page).plainText, "Read")
            verify(!page.editor.dirty)
        }
    }

    // Under Xvfb (ZMK_SHOT_DIR set) the start-time row on the page and the dialog with a category chosen are saved
    // as start_time_<name>.png and desc_source_<name>.png.
    TestCase {
        when: windowShown
        function init() {}
        function cleanup() { scene.tearDown() }
        function openPlan(options) { return scene.openPlan(this, options) }
        function opened(parentItem, objectName) { return scene.opened(this, parentItem, objectName) }

        name: "PlanFieldShots"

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
                { tag: "en-light", locale: "en", dark: false, width: 480, name: "en" },
                { tag: "en-dark", locale: "en", dark: true, width: 480, name: "en_dark" },
                { tag: "zh-narrow", locale: "zh", dark: false, width: 320, name: "zh_narrow" },
                { tag: "ja-dark", locale: "ja", dark: true, width: 420, name: "ja_dark" },
                { tag: "es-light", locale: "es", dark: false, width: 400, name: "es" },
            ]
        }

        function test_shots(data) {
            scene.setUp(this, data.width, data.locale, data.dark)
            ClippingFixture.addCategory("Quotes")
            ClippingFixture.addCategory("A category whose rather long name does not fit")
            const page = openPlan({ desc: "Morning run", at: "about 07:30",
                                    triggers: ['{"pattern":"DateRP","every":["day"]}'] })
            const field = findChild(page, "planStartTime")
            verify(field.visible)
            Settle.settle(page)
            save("start_time_" + data.name + ".png")

            page.showDescriptionSourceDialog()
            const dialog = opened(page, "descriptionSourceDialog")
            mouseClick(findChild(dialog, "sourceClipping"))
            let tile = null
            tryVerify(() => (tile = scene.category(this, dialog, 1)) !== null)
            mouseClick(tile)
            Settle.settle(page)
            save("desc_source_" + data.name + ".png")
            dialog.close()
            tryVerify(() => findChild(page, "descriptionSourceDialog") === null)
        }
    }
}
