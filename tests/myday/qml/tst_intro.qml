import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Settings
import Zelmarik.Test

// The introduction viewed again from the settings page ("/intro/view"): the bar's Skip, Back, Next and dots, the
// 350 ms moves that the buttons wait for, the language chips storing the language, and the last page's buttons
// closing the page. A screenshot run saves each of the five pages.
Item {
    id: scene
    width: 480
    height: 860

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Component {
        id: rootComponent
        AppRoot {
            width: scene.width
            height: scene.height
        }
    }

    function openIntro(root) {
        Shell.router.go("/")
        Shell.router.push("/settings")
        let page = null
        testCase.tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "settingsPage")
        testCase.tryVerify(() => !root.routerView.busy)
        page.settings.openIntroduction()
        testCase.tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "introScreen")
        testCase.tryVerify(() => !root.routerView.busy)
        return page
    }

    TestCase {
        id: testCase
        name: "Intro"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            SettingsFixture.reset()
        }

        function cleanup() {
            Shell.router.go("/")
            SettingsFixture.reset()
            Shell.setLocale("en")
        }

        function child(item, name) {
            const found = findChild(item, name)
            verify(found, name)
            return found
        }

        function settle(intro) {
            tryVerify(() => !intro.moving)
        }

        function test_theBar() {
            const root = createTemporaryObject(rootComponent, scene)
            const intro = scene.openIntro(root)
            compare(Shell.router.currentLocation, "/intro/view")
            compare(intro.pageCount, 5)
            compare(intro.pager.currentIndex, 0)
            compare(child(intro, "introSkip").text, "Skip")
            compare(child(intro, "introDot0").width, 20)
            compare(child(intro, "introDot1").width, 7)
            compare(child(intro, "introDot2").Accessible.name, "Page 3 of 5")
            // Next moves one page on; a second press while the move runs does nothing.
            mouseClick(child(intro, "introNext"))
            verify(intro.moving)
            mouseClick(child(intro, "introNext"))
            settle(intro)
            compare(intro.pager.currentIndex, 1)
            compare(child(intro, "introSkip").text, "Back")
            tryCompare(child(intro, "introDot1"), "width", 20)
            // Back moves one page back.
            mouseClick(child(intro, "introSkip"))
            settle(intro)
            compare(intro.pager.currentIndex, 0)
            // Skip goes to the last page, where Next is gone.
            mouseClick(child(intro, "introSkip"))
            settle(intro)
            compare(intro.pager.currentIndex, 4)
            verify(!child(intro, "introNext").visible)
            compare(child(intro, "introSkip").text, "Back")
        }

        function test_theLastPageOnlyClosesWhenViewedAgain_data() {
            return [{ tag: "Import Samples", button: "importSamplesButton" },
                    { tag: "Start Blank", button: "startBlankButton" }]
        }

        function test_theLastPageOnlyClosesWhenViewedAgain(data) {
            Fixture.clear()
            const root = createTemporaryObject(rootComponent, scene)
            const intro = scene.openIntro(root)
            mouseClick(child(intro, "introSkip"))
            settle(intro)
            const button = child(intro, data.button)
            tryVerify(() => button.visible)
            mouseClick(button)
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === "settingsPage")
            // Nothing was imported.
            compare(Fixture.storedTasks().length, 0)
        }

        function test_theLanguageChipsStoreTheLanguage() {
            const root = createTemporaryObject(rootComponent, scene)
            const intro = scene.openIntro(root)
            const chips = child(intro, "introLanguageChips")
            mouseClick(child(chips, "languageChipsToggle"))
            tryVerify(() => child(chips, "languageChip_es").visible)
            // The chips that appeared settle before the tap.
            waitForItemPolished(chips)
            wait(300)
            mouseClick(child(chips, "languageChip_es"))
            compare(SettingsFixture.stored().locale, "es")
            tryCompare(child(intro, "introSkip"), "text", "Omitir")
        }

        function test_escapeLeaves() {
            const root = createTemporaryObject(rootComponent, scene)
            const intro = scene.openIntro(root)
            intro.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === "settingsPage")
        }
    }

    TestCase {
        name: "IntroShots"
        when: windowShown

        function save(item, file) {
            if (shotFolder === "")
                return
            let saved = false
            item.grabToImage(result => {
                verify(result.saveToFile(shotFolder + "/" + file))
                saved = true
            })
            tryVerify(() => saved, 5000)
        }

        function test_introPages_data() {
            return [
                { tag: "en-light", locale: "en", dark: false, width: 480, prefix: "intro_en" },
                { tag: "zh-dark", locale: "zh", dark: true, width: 480, prefix: "intro_zh_dark" },
                { tag: "ja-narrow", locale: "ja", dark: false, width: 340, prefix: "intro_ja_narrow" },
                { tag: "es", locale: "es", dark: true, width: 420, prefix: "intro_es_dark" },
            ]
        }

        function test_introPages(data) {
            SettingsFixture.reset()
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            const root = createTemporaryObject(rootComponent, scene)
            const intro = scene.openIntro(root)
            for (let i = 0; i < 5; ++i) {
                intro.moveTo(i)
                tryVerify(() => !intro.moving && intro.pager.currentIndex === i)
                wait(200)
                save(root, data.prefix + "_" + (i + 1) + ".png")
            }
            Shell.router.go("/")
            scene.width = 480
            Shell.setThemeMode(1)
            Shell.setLocale("en")
        }
    }
}
