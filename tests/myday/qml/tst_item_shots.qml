import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Task
import Zelmarik.PlanEdit
import Zelmarik.Test

// The search page with results, a list of plan cards (coloured, off, with sub-plans, under a parent, deleted), the
// list filter dialog (Escape leaves it without a change) and the "Relationship" section of a task and of a plan as a
// new user sees them in a narrow window, in the four languages, in both themes. On a real window system (the Xvfb
// run) each is saved as a screenshot into the build folder (search_*.png, search_tags_*.png, plan_cards_*.png,
// filter_dialog_*.png, relationship_*.png); offscreen the same steps run without saving.
Item {
    id: scene
    width: 420
    height: 780

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    PageScreenPort {
        id: pagePort
    }

    Component {
        id: searchComponent
        SearchPage {
            anchors.fill: parent
        }
    }

    Component {
        id: cardsComponent
        Flickable {
            anchors.fill: parent
            contentHeight: cards.implicitHeight + 16
            Column {
                id: cards
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 8
                Repeater {
                    model: [
                        { desc: "Morning run", at: "07:00", minutes: 30, tags: ["health"], color: "#FFEB3B",
                          reminder: true },
                        { desc: "Read before bed", at: "22:00",
                          triggers: ['{"pattern":"DateRP","every":["Mon","Wed","Fri"]}',
                                     '{"pattern":"AdvancedRP","every":"3day"}'], color: "#1A237E" },
                        { desc: "Workout", subs: ["Stretch", "Lift", "Swim"], triggers: [] },
                        { desc: "Stretch", parent: true, triggers: [], minutes: 10 },
                        { desc: "Swim in the lake", off: true, color: "#4CAF50" },
                        { desc: "Learn Spanish", triggers: [], hidden: true, conflict: true },
                        { desc: "Old habit", deleted: true },
                        { desc: "Pack plan", deleted: true, pack: "1.0.0#2", color: "#E91E63" },
                    ]
                    PlanCard {
                        required property var modelData
                        width: cards.width
                        port: pagePort
                        language: PageHost.language
                        plan: ItemFixture.cardPlan(modelData)
                    }
                }
            }
        }
    }

    Component {
        id: sectionsComponent
        Column {
            property alias taskSection: taskSection
            property alias planSection: planSection
            anchors.fill: parent
            anchors.margins: 8
            spacing: 16
            RelationshipSection {
                id: taskSection
                width: parent.width
                port: pagePort
            }
            RelationshipSection {
                id: planSection
                width: parent.width
                port: pagePort
            }
        }
    }

    TestCase {
        name: "ItemShots"
        when: windowShown

        function init() {
            Fixture.setNow("2026-12-31T07:00")
            Fixture.setSettings("UTC", "06:00", "none")
            Fixture.clear()
            ItemFixture.resetFilters()
        }

        function cleanup() {
            Shell.setThemeMode(1)
            Shell.setLocale("en")
            ItemFixture.resetFilters()
        }

        function shoot(name) {
            const folder = Fixture.screenshotFolder()
            const window = scene.Window.window
            Settle.settle(window.contentItem)
            if (folder === "")
                return
            grabImage(window.contentItem).save(folder + "/" + name + ".png")
        }

        function test_shots_data() {
            return [
                { tag: "en light", locale: "en", theme: 1 },
                { tag: "en dark", locale: "en", theme: 2 },
                { tag: "ja light", locale: "ja", theme: 1 },
                { tag: "zh light", locale: "zh", theme: 1 },
                { tag: "es light", locale: "es", theme: 1 },
            ]
        }

        function test_shots(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.theme)
            const suffix = data.locale + (data.theme === 2 ? "_dark" : "")

            ItemFixture.addSearchTasks(24, "Walk the dog", 25)
            ItemFixture.addSearchTasks(3, "Read")
            const page = createTemporaryObject(searchComponent, scene)
            page.panel.keywordField.text = "Walk"
            mouseClick(findChild(page.panel, "filterConfirm"))
            tryCompare(page.results.model, "status", "results")
            tryVerify(() => findChild(page.results.view, "searchRow0") !== null)
            // The total of the first page shows above it, in view.
            const total = findChild(page.results.view, "totalTime")
            compare(total.text.endsWith("8h20m"), true, total.text)
            tryVerify(() => total.mapToItem(page.results.view, 0, 0).y >= 0)
            shoot("search_" + suffix)
            // The panel's tag selector open with two tags chosen.
            const tags = page.panel.tagSection
            mouseClick(findChild(tags, "tagFilterToggle"))
            tags.add("garden")
            tags.add("morning walk")
            findChild(tags, "tagFilterField").text = "ho"
            tryVerify(() => findChild(tags, "tagFilterChip1") !== null)
            shoot("search_tags_" + suffix)
            page.destroy()

            const cards = createTemporaryObject(cardsComponent, scene)
            verify(cards)
            shoot("plan_cards_" + suffix)
            cards.destroy()

            // The list pages' filter dialog, over the window (which gives it its theme: the program's window follows
            // the theme, this test's window stays light).
            Popups.showFilterDialog(scene, false, false)
            let dialog = null
            tryVerify(() => (dialog = findChild(scene, "filterDialog")) !== null && dialog.opened)
            dialog.panel.keywordField.text = "tea"
            if (data.theme === 1)
                shoot("filter_dialog_" + suffix)
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(scene, "filterDialog") === null)
            compare(ItemFixture.listFilter().keyword, null)

            // The section of a task of the day (with the day's other tasks as parents) and of a plan.
            Fixture.addTask("Call mum", "2026-12-31")
            const sections = createTemporaryObject(sectionsComponent, scene)
            sections.taskSection.editor = ItemFixture.editor("task")
            sections.planSection.editor = ItemFixture.editor("plan")
            tryVerify(() => findChild(sections.taskSection, "parentRow").visible)
            shoot("relationship_" + suffix)
            sections.destroy()
        }
    }
}
