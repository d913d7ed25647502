import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.MyDay
import Zelmarik.Test

// The day view as a new user sees it in a narrow window, in English and Japanese: the new item sheet filled in, My
// Day in the dark theme, and a row with its slide pane open. On a real window system (the Xvfb run) each is saved as
// a screenshot into the build folder (myday_*.png); offscreen the same steps run without saving.
Item {
    id: scene
    width: 420
    height: 780

    // What the main window sets for every page.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Component {
        id: pageComponent
        MyTaskPage {
            anchors.fill: parent
            messageArea: messages
        }
    }

    SnackBarHost {
        id: messages
        anchors.fill: parent
    }

    TestCase {
        name: "Screens"
        when: windowShown

        function init() {
            Fixture.setNow("2026-12-31T07:00")
            Fixture.setSettings("UTC", "06:00", "left")
            Fixture.clear()
            Fixture.addTask("Morning run", "2026-12-31", "06:30", 30, ["done"])
            Fixture.addTask("Write the quarterly report for the team", "2026-12-31", "09:00", 90)
            Fixture.addTask("Call the plumber", "2026-12-31", "", 0)
            Fixture.addTask("Water the plants", "2026-12-31", "", 0, ["hidden"])
            Fixture.addTask("Dinner with Ana", "2026-12-31", "19:30", 60)
        }

        function cleanup() {
            Shell.setThemeMode(1)
            Shell.setLocale("en")
        }

        function shoot(name) {
            const folder = Fixture.screenshotFolder()
            const window = scene.Window.window
            Settle.settle(window.contentItem)
            if (folder === "")
                return
            const image = grabImage(window.contentItem)
            image.save(folder + "/myday_" + name + ".png")
        }

        function makePage() {
            const page = createTemporaryObject(pageComponent, scene)
            verify(page)
            tryCompare(page.dayModel, "loading", false)
            tryVerify(() => page.dayModel.rowCount() === 4)
            tryVerify(() => findChild(page.list.view, "taskRow3") !== null)
            return page
        }

        function test_screens_data() {
            return [{ tag: "en", locale: "en", content: "Buy flowers for Ana" },
                    { tag: "ja", locale: "ja", content: "アナに花を買う" }]
        }

        function test_screens(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(1)
            let page = makePage()

            // The new item sheet, filled in.
            mouseClick(page.addBar)
            let sheet = null
            tryVerify(() => (sheet = findChild(page, "newItemSheet")) !== null && sheet.opened)
            findChild(sheet.contentItem, "newItemContent").text = data.content
            sheet.draft.setStartTime("2026-12-31T18:00:00")
            sheet.draft.timeTakenSeconds = 1800
            shoot("new_item_sheet-" + data.tag)
            mouseClick(findChild(sheet.contentItem, "sheetHeaderCancel"))
            tryVerify(() => findChild(page, "newItemSheet") === null)

            // A row's end pane open.
            const card = findChild(findChild(page.list.view, "taskRow1"), "rowCard")
            card.swipe.open(SwipeDelegate.Right)
            tryCompare(card.swipe, "complete", true)
            shoot("slide_pane-" + data.tag)
            card.swipe.close()
            tryCompare(card.swipe, "position", 0)

            // My Day in the dark theme.
            Shell.setThemeMode(2)
            tryCompare(Theme, "dark", true)
            shoot("my_day_dark-" + data.tag)
        }
    }
}
