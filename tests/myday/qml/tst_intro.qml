import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Settings
import Zelmarik.Test

// The introduction viewed again from the settings page ("/intro/view"): the bar's Skip, Back, Next and dots, the
// 350 ms moves that the buttons wait for, the language chips storing the language, the sample chart, and the last
// page's buttons closing the page without importing or storing anything. The first start's intro ("/intro"): the
// router keeps the user in it, the platform's language is taken when it is one of ours, and "Import Samples" (the
// file of the settings' language) and "Start Blank" end it on the home page for good. A screenshot run saves each of
// the five pages.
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
            SettingsFixture.endFirstRun()
            Shell.router.go("/")
            SettingsFixture.reset()
            Shell.setLocale("en")
        }

        function child(item, name) {
            // A part that a view or a loader makes at its next layout may not be there yet.
            let found = null
            tryVerify(() => (found = findChild(item, name)) !== null, 5000, name)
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
            SettingsFixture.forgetStoredIntroDone()
            mouseClick(button)
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === "settingsPage")
            // Nothing was imported, and "intro_done" was not written again.
            compare(Fixture.storedTasks().length, 0)
            compare(SettingsFixture.storedIntroDone(), undefined)
        }

        function test_theThirdPageChartsAWeekOfCounts() {
            const root = createTemporaryObject(rootComponent, scene)
            const intro = scene.openIntro(root)
            const chart = child(child(intro, "introProgressPage"), "introSampleChart")
            compare(chart.mode, "count")
            compare(chart.height, 140)
            compare(chart.pointCount, 7)
            compare(chart.points.map(p => p.value), [0, -2, -1, -1, 1, 0, 0])
            compare(chart.points[0].date, "2026-08-26")
            compare(chart.points[6].date, "2026-09-01")
            verify(chart.points.every(p => p.showDot))
            // Every step of the low chart keeps its label, from -3 to 2, and every day its date.
            const labels = []
            for (let i = 0; i < chart.scale.axisValues.length; ++i)
                labels.push(child(chart, "valueLabel" + i).text)
            compare(labels, ["-3", "-2", "-1", "0", "1", "2"])
            verify(child(chart, "valueLabel0").y > child(chart, "valueLabel5").y)
            compare(child(chart, "dateLabel0").text, "08-26")
            compare(child(chart, "dateLabel6").text, "09-01")
        }

        function test_theLanguageChipsStoreTheLanguage() {
            const root = createTemporaryObject(rootComponent, scene)
            const intro = scene.openIntro(root)
            const chips = child(intro, "introLanguageChips")
            mouseClick(child(chips, "languageChipsToggle"))
            tryVerify(() => child(chips, "languageChip_es").visible)
            // The chips that appeared settle before the tap.
            waitForItemPolished(chips)
            Settle.settle(scene)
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
        id: firstRun
        name: "FirstRunIntro"
        when: windowShown

        function init() {
            Fixture.clear()
            ProgressFixture.clear()
            SettingsFixture.reset()
        }

        function cleanup() {
            SettingsFixture.endFirstRun()
            Shell.router.go("/")
            Fixture.clear()
            ProgressFixture.clear()
            SettingsFixture.reset()
            Shell.setLocale("en")
        }

        function child(item, name) {
            // A part that a view or a loader makes at its next layout may not be there yet.
            let found = null
            tryVerify(() => (found = findChild(item, name)) !== null, 5000, name)
            return found
        }

        // A first start on a platform of `locale`: the root shows the intro.
        function start(locale) {
            SettingsFixture.startFirstRun(locale)
            const root = createTemporaryObject(rootComponent, scene)
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "introScreen")
            tryVerify(() => !root.routerView.busy)
            verify(!page.viewOnly)
            return page
        }

        function lastPage(intro) {
            mouseClick(child(intro, "introSkip"))
            tryVerify(() => !intro.moving && intro.pager.currentIndex === 4)
            // The page's buttons settle before the tap.
            Settle.settle(scene)
        }

        function onHome() {
            return Shell.router.currentLocation === "/" && !!findChild(scene, "introScreen") === false
        }

        function test_theIntroIsTheOnlyPlaceUntilItIsDone() {
            const intro = start("fr_FR")
            compare(Shell.router.currentLocation, "/intro")
            // Every other location leads back to it, and Escape does not leave it.
            Shell.router.push("/settings")
            compare(Shell.router.currentLocation, "/intro")
            Shell.router.go("/progress")
            compare(Shell.router.currentLocation, "/intro")
            intro.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(Shell.router.currentLocation, "/intro")
            compare(SettingsFixture.storedIntroDone(), undefined)
        }

        function test_thePlatformLanguageIsTakenWhenItIsOneOfOurs_data() {
            return [{ tag: "Japanese", locale: "ja_JP", stored: "ja", language: "ja" },
                    { tag: "French", locale: "fr_FR", stored: "", language: "en" }]
        }

        function test_thePlatformLanguageIsTakenWhenItIsOneOfOurs(data) {
            const intro = start(data.locale)
            if (data.stored !== "")
                tryVerify(() => SettingsFixture.stored().locale === data.stored)
            else
                Settle.settle(scene)
            compare(SettingsFixture.stored().locale, data.stored)
            tryCompare(Shell, "language", data.language)
            compare(child(intro, "introModel").locale, data.stored)
        }

        function test_importSamplesOnAChineseSystemImportsTheChineseFile() {
            const intro = start("zh_CN")
            tryVerify(() => SettingsFixture.stored().locale === "zh")
            lastPage(intro)
            mouseClick(child(intro, "importSamplesButton"))
            tryVerify(onHome)
            compare(SettingsFixture.storedIntroDone(), true)
            const tasks = Fixture.storedTasks()
            verify(tasks.indexOf("计划一次周末出游@") >= 0, tasks.join(", "))
            verify(tasks.indexOf("Plan a weekend trip@") < 0)
            // Done for good: "/intro" now leads home.
            Shell.router.go("/intro")
            compare(Shell.router.currentLocation, "/")
        }

        function test_importSamplesInSpanishImportsTheEnglishFile() {
            const intro = start("fr_FR")
            Shell.setLocale("es")
            tryCompare(child(intro, "importSamplesButton"), "text", "Importar ejemplos")
            lastPage(intro)
            mouseClick(child(intro, "importSamplesButton"))
            tryVerify(onHome)
            const tasks = Fixture.storedTasks()
            verify(tasks.indexOf("Plan a weekend trip@") >= 0, tasks.join(", "))
            verify(tasks.indexOf("Choose where to go@✓") >= 0, tasks.join(", "))
        }

        function test_startBlankEndsTheIntroWithNothingImported() {
            const intro = start("fr_FR")
            lastPage(intro)
            mouseClick(child(intro, "startBlankButton"))
            tryVerify(onHome)
            compare(SettingsFixture.storedIntroDone(), true)
            compare(Fixture.storedTasks().length, 0)
            // The settings page can be reached now.
            Shell.router.push("/settings")
            compare(Shell.router.currentLocation, "/settings")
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
                Settle.settle(scene)
                save(root, data.prefix + "_" + (i + 1) + ".png")
            }
            Shell.router.go("/")
            scene.width = 480
            Shell.setThemeMode(1)
            Shell.setLocale("en")
        }
    }
}
