import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Settings
import Zelmarik.Test

// The settings page on the shell's scope: the fields stored at once and those kept for Save, Cancel and Save coming
// and going, the validation and the leave question, the fields' rules, the time-zone dialog, the language chips and
// the swatches; the page behind "/settings" in the root. A screenshot run saves the page in both themes with their
// backgrounds, narrow, in the four languages.
Item {
    id: scene
    width: 480
    height: 900

    // What the main window sets for every page.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Component {
        id: pageComponent
        SettingsPage {
            width: scene.width
            height: scene.height
        }
    }

    Component {
        id: rootComponent
        AppRoot {
            width: scene.width
            height: scene.height
        }
    }

    MemoryClipboard {
        id: clipboard
    }

    SignalSpy {
        id: messages
        signalName: "messageRequested"
    }

    Component {
        id: chipsComponent
        LanguageChipSelector {
            width: 400
        }
    }

    TestCase {
        name: "SettingsPage"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            SettingsFixture.reset()
        }

        function cleanup() {
            SettingsFixture.reset()
            Shell.setLocale("en")
        }

        function openPage() {
            const page = createTemporaryObject(pageComponent, scene)
            verify(page)
            tryCompare(page.settings, "ready", true)
            return page
        }

        function child(page, name) {
            const item = findChild(page, name)
            verify(item, name)
            return item
        }

        // Scrolls the page's list so that `item` shows.
        function reveal(page, item) {
            const flick = page.list.contentItem
            const at = item.mapToItem(flick.contentItem, 0, 0)
            flick.contentY = Math.max(0, Math.min(at.y - 40, flick.contentHeight - flick.height))
            Settle.settle(page)
            return item
        }

        // Taps a control once its row is laid out (a button that just appeared moves the others).
        function tap(page, name) {
            const item = reveal(page, child(page, name))
            waitForItemPolished(item.parent)
            mouseClick(item)
        }

        // Types `text` into a settings field in place of what it holds.
        function typeInto(page, fieldName, text) {
            const field = reveal(page, child(page, fieldName))
            field.input.forceActiveFocus()
            field.input.selectAll()
            keyClick(Qt.Key_Delete)
            for (const character of text)
                keyClick(character)
            return field
        }

        function buttonsShown(page) {
            return child(page, "settingsCancel").visible && child(page, "settingsSave").visible
        }

        function test_fieldsStoredAtOnceNeverAskForSave() {
            const page = openPage()
            const before = String(Theme.primary)
            tap(page, "swatch4")
            compare(SettingsFixture.stored().themeColor, 0xFF4CAF50)
            // The running window follows at once.
            tryVerify(() => String(Theme.primary) !== before)
            tap(page, "autoGenerateSwitch")
            compare(SettingsFixture.stored().autoGenerateTasks, false)
            tap(page, "languageBox")
            let entry = null
            tryVerify(() => (entry = findChild(child(page, "languageBox").popup.contentItem, "languageEntry_ja")) !== null
                      && child(page, "languageBox").popup.opened)
            mouseClick(entry)
            compare(SettingsFixture.stored().locale, "ja")
            tryCompare(Shell, "language", "ja")
            tryCompare(child(page, "settingsTitle"), "text", "設定")
            verify(!page.settings.hasChanges)
            verify(!buttonsShown(page))
            // Back leaves at once, without a question.
            tap(page, "settingsBack")
            verify(!page.port.shown)
            verify(findChild(scene, "unsavedChangesDialog") === null)
        }

        function test_aSeparatorTypedAndErasedAgain() {
            const page = openPage()
            const field = typeInto(page, "separatorField", "; ")
            verify(page.settings.hasChanges)
            verify(buttonsShown(page))
            field.input.selectAll()
            keyClick(Qt.Key_Delete)
            verify(!page.settings.hasChanges)
            verify(!buttonsShown(page))
        }

        function test_cancelClosesAndStoresNothing() {
            const page = openPage()
            typeInto(page, "colonField", "=")
            tap(page, "settingsCancel")
            verify(!page.port.shown)
            compare(SettingsFixture.stored().colon, undefined)
        }

        function test_saveRefusesALatitudeOutOfRange() {
            const page = openPage()
            const latitude = typeInto(page, "latitudeField", "91")
            compare(latitude.errorText, "Invalid")
            tap(page, "settingsSave")
            verify(page.port.shown)
            compare(child(page, "settingsError").text, "Latitude must be between -90 and 90")
            compare(SettingsFixture.stored().latitude, undefined)
            // Put right, Save stores and closes; the message went.
            typeInto(page, "latitudeField", "45.5")
            compare(latitude.errorText, "")
            tap(page, "settingsSave")
            compare(SettingsFixture.stored().latitude, 45.5)
            verify(!page.port.shown)
        }

        // Back with unsaved changes, and the question answered by `button` ("" taps outside the dialog).
        function answerLeave(page, button) {
            page.handleBack()
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "unsavedChangesDialog")) !== null && dialog.opened)
            if (button === "")
                mouseClick(scene, 5, 5)
            else
                mouseClick(findChild(dialog.footer, button))
            tryVerify(() => findChild(page, "unsavedChangesDialog") === null)
            // The dialog goes before the page's leave flow has its answer: that flow resumes on the next turn of
            // the event loop, which a slow run may not have reached yet.
            Settle.settle(scene)
        }

        function test_theLeaveQuestion() {
            const page = openPage()
            typeInto(page, "colonField", "=")
            // A tap outside the dialog: the page stays with its working copy.
            answerLeave(page, "")
            verify(page.port.shown)
            verify(page.settings.hasChanges)
            // "Save" with a location problem: nothing is stored and the page stays with the problem shown.
            typeInto(page, "longitudeField", "200")
            answerLeave(page, "confirmDialogConfirm")
            verify(page.port.shown)
            tryCompare(child(page, "settingsError"), "text", "Longitude must be between -180 and 180")
            compare(SettingsFixture.stored().colon, undefined)
            // Put right, "Save" stores and closes.
            typeInto(page, "longitudeField", "-3.7")
            answerLeave(page, "confirmDialogConfirm")
            tryVerify(() => !page.port.shown)
            compare(SettingsFixture.stored().colon, "=")
            compare(SettingsFixture.stored().longitude, -3.7)
        }

        function test_discardLeavesWithoutSaving() {
            const page = openPage()
            typeInto(page, "separatorField", "/")
            answerLeave(page, "confirmDialogCancel")
            verify(!page.port.shown)
            compare(SettingsFixture.stored().separator, undefined)
        }

        function test_theMinimumTimeField_data() {
            return [
                { tag: "letters", text: "abc", error: "Must be a non-negative integer", stored: 3 },
                { tag: "negative", text: "-2", error: "Must be a non-negative integer", stored: 3 },
                { tag: "empty", text: "", error: "Must be a non-negative integer", stored: 3 },
                { tag: "zero", text: "0", error: "", stored: 0 },
                { tag: "twelve", text: "12", error: "", stored: 12 },
            ]
        }

        function test_theMinimumTimeField(data) {
            const page = openPage()
            const field = typeInto(page, "minTimeTakenField", data.text)
            compare(field.errorText, data.error)
            // Save refuses a field with its message; otherwise it stores what the field read.
            page.settings.saveAndClose()
            compare(page.port.shown, data.error !== "")
            compare(SettingsFixture.stored().exportTaskMinTimeTakenMinutes, data.error !== "" ? 3 : data.stored)
        }

        function test_theMinimumFreeTimeField_data() {
            return [
                { tag: "one", text: "1", error: "", kept: 1 },
                { tag: "120", text: "120", error: "", kept: 120 },
                // Typed one key at a time: "12" was taken on the way.
                { tag: "121", text: "121", error: "Must be between 1 and 120", kept: 12 },
                { tag: "zero", text: "0", error: "Must be between 1 and 120", kept: 30 },
                { tag: "empty", text: "", error: "Must be between 1 and 120", kept: 30 },
            ]
        }

        function test_theMinimumFreeTimeField(data) {
            const page = openPage()
            const field = typeInto(page, "minFreeTimeField", data.text)
            compare(field.errorText, data.error)
            compare(page.settings.minFreeTimeMinutes, data.kept)
            // Switching the free time off hides the field and keeps the value; on again, the field starts from it.
            tap(page, "freeTimeSwitch")
            tryVerify(() => findChild(page, "minFreeTimeField") === null)
            compare(page.settings.minFreeTimeMinutes, data.kept)
            tap(page, "freeTimeSwitch")
            tryVerify(() => findChild(page, "minFreeTimeField") !== null)
            compare(findChild(page, "minFreeTimeField").text, String(data.kept))
        }

        function test_theRetentionFields_data() {
            const cases = []
            for (const field of ["logCleanupField", "trashCleanupField"]) {
                const key = field === "logCleanupField" ? "logCleanupDays" : "trashCleanupDays"
                const before = field === "logCleanupField" ? 366 : 180
                const wrong = "Must be a non-negative integer"
                cases.push({ tag: field + " 0", field: field, key: key, text: "0", error: "", stored: 0 },
                           { tag: field + " 45", field: field, key: key, text: "45", error: "", stored: 45 },
                           { tag: field + " -1", field: field, key: key, text: "-1", error: wrong, stored: before },
                           { tag: field + " 1.5", field: field, key: key, text: "1.5", error: wrong, stored: before },
                           { tag: field + " empty", field: field, key: key, text: "", error: wrong, stored: before },
                           // More days than the program's dates span: the clean-up could not compute with them.
                           { tag: field + " too many", field: field, key: key, text: "200000000000",
                             error: "Must be at most 100000000", stored: before })
            }
            return cases
        }

        function test_theRetentionFields(data) {
            const page = openPage()
            const field = typeInto(page, data.field, data.text)
            compare(field.errorText, data.error)
            // The card is inside the page's validation: Save refuses a field with its message.
            page.settings.saveAndClose()
            compare(page.port.shown, data.error !== "")
            compare(SettingsFixture.stored()[data.key], data.stored)
        }

        function test_anEmptiedRetentionFieldKeepsItsLastValue() {
            const page = openPage()
            const field = typeInto(page, "trashCleanupField", "30")
            verify(page.settings.hasChanges)
            field.input.selectAll()
            keyClick(Qt.Key_Delete)
            compare(field.errorText, "Must be a non-negative integer")
            // The working copy keeps 30; the page still counts it as a change but Save refuses the card.
            verify(page.settings.hasChanges)
            tap(page, "settingsSave")
            verify(page.port.shown)
            compare(SettingsFixture.stored().trashCleanupDays, 180)
        }

        function test_aFullExportAndImportThroughTheCard() {
            ScreenHost.clipboard = clipboard
            clipboard.text = ""
            Fixture.clear()
            Fixture.addTask("Water the plants", "2026-12-31")
            const page = openPage()
            const card = child(page, "dataManagementSection")
            tap(page, "fullExportButton")
            // Busy while it runs: a second press finds the button disabled.
            verify(card.transfer.exporting)
            verify(!child(page, "fullExportButton").enabled)
            verify(child(page, "fullExportBusy").visible)
            tryVerify(() => !card.transfer.exporting)
            verify(child(page, "fullExportButton").enabled)
            verify(clipboard.text.indexOf("Water the plants") > 0)
            const exported = clipboard.text

            Fixture.clear()
            tap(page, "fullImportButton")
            let importPage = null
            tryVerify(() => (importPage = findChild(page, "importMultiplePage")) !== null && importPage.opened)
            findChild(importPage.contentItem, "importField").text = exported
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryVerify(() => findChild(page, "importMultiplePage") === null)
            compare(Fixture.storedTasks(), ["Water the plants@2026-12-31"])
            // Imported rows are local changes: they wait for the next sync.
            compare(Fixture.pendingTaskCount(), 1)
            // The retention values are left alone by both.
            verify(!page.settings.hasChanges)
            Fixture.clear()
        }

        function test_theCoordinateFields_data() {
            return [
                { tag: "90", field: "latitudeField", text: "90", error: "", saved: 90 },
                { tag: "-90", field: "latitudeField", text: "-90", error: "", saved: -90 },
                { tag: "90.5", field: "latitudeField", text: "90.5", error: "Invalid", saved: undefined },
                { tag: "-180", field: "longitudeField", text: "-180", error: "", saved: -180 },
                { tag: "180.5", field: "longitudeField", text: "180.5", error: "Invalid", saved: undefined },
            ]
        }

        function test_theCoordinateFields(data) {
            const page = openPage()
            const field = typeInto(page, data.field, data.text)
            compare(field.errorText, data.error)
            page.settings.saveAndClose()
            const key = data.field === "latitudeField" ? "latitude" : "longitude"
            compare(SettingsFixture.stored()[key], data.saved)
        }

        function test_lettersKeepTheLastNumberAndAnEmptyFieldClears() {
            const page = openPage()
            const field = typeInto(page, "latitudeField", "12")
            verify(page.settings.hasChanges)
            keyClick("a")
            keyClick("b")
            compare(field.text, "12ab")
            compare(field.errorText, "Invalid")
            page.settings.saveAndClose()
            compare(SettingsFixture.stored().latitude, 12)

            const again = openPage()
            compare(child(again, "latitudeField").text, "12")
            typeInto(again, "latitudeField", "")
            compare(child(again, "latitudeField").errorText, "")
            verify(again.settings.hasChanges)
            again.settings.saveAndClose()
            compare(SettingsFixture.stored().latitude, undefined)
        }

        function openZones(page) {
            tap(page, "timezoneRow")
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "timezonePicker")) !== null && dialog.opened)
            return dialog
        }

        function test_theTimezoneDialog() {
            const page = openPage()
            compare(findChild(child(page, "timezoneRow"), "rowSubtitle").text, "UTC")
            let dialog = openZones(page)
            const all = dialog.zones.count
            verify(all > 300)
            verify(dialog.list.height > 300)
            // Upper case finds any case; a city without its region finds its zone.
            dialog.search.text = "TOKYO"
            compare(dialog.zones.count, 1)
            compare(dialog.zones.nameAt(0), "Asia/Tokyo")
            dialog.search.text = "buenos"
            compare(dialog.zones.nameAt(0), "America/Argentina/Buenos_Aires")
            dialog.search.text = "no such place"
            compare(dialog.zones.count, 0)
            // Cancel changes nothing.
            mouseClick(findChild(dialog, "timezoneCancel"))
            tryVerify(() => findChild(page, "timezonePicker") === null)
            compare(SettingsFixture.stored().timezone, "UTC")

            // Each opening starts with an empty search; a tapped zone is stored at once.
            dialog = openZones(page)
            compare(dialog.search.text, "")
            compare(dialog.zones.count, all)
            dialog.search.text = "madrid"
            let row = null
            tryVerify(() => (row = findChild(dialog.list, "zone_Europe/Madrid")) !== null)
            mouseClick(row)
            tryVerify(() => findChild(page, "timezonePicker") === null)
            compare(SettingsFixture.stored().timezone, "Europe/Madrid")
            compare(findChild(child(page, "timezoneRow"), "rowSubtitle").text, "Europe/Madrid")
            verify(!page.settings.hasChanges)
        }

        function test_theDayStartTime() {
            const page = openPage()
            compare(findChild(child(page, "dayStartRow"), "rowSubtitle").text, "06:00")
            tap(page, "dayStartRow")
            let hours = null
            tryVerify(() => (hours = findChild(page, "hourWheel")) !== null)
            hours.indexChosen(5)
            findChild(page, "minuteWheel").indexChosen(30)
            mouseClick(findChild(page, "timePickerConfirm"))
            tryCompare(findChild(child(page, "dayStartRow"), "rowSubtitle"), "text", "05:30")
            compare(SettingsFixture.stored().dayStart, "05:30")
        }

        function test_theLanguageChips() {
            const chips = createTemporaryObject(chipsComponent, scene, { current: "en" })
            let answers = []
            chips.changed.connect(code => answers.push(code))
            // Collapsed: "Follow System", "English" and the toggle.
            verify(findChild(chips, "languageChip_system").visible)
            verify(findChild(chips, "languageChip_en").visible)
            verify(!findChild(chips, "languageChip_ja").visible)
            mouseClick(findChild(chips, "languageChipsToggle"))
            tryVerify(() => findChild(chips, "languageChip_ja").visible)
            const names = ["languageChip_system", "languageChip_en", "languageChip_zh", "languageChip_es",
                           "languageChip_ja"].map(name => findChild(chips, name).text)
            compare(names, ["Follow System", "English", "中文", "Español", "日本語"])
            // The chosen chip answers "" (follow the system), another its code.
            mouseClick(findChild(chips, "languageChip_en"))
            mouseClick(findChild(chips, "languageChip_ja"))
            compare(answers, ["", "ja"])
            mouseClick(findChild(chips, "languageChipsToggle"))
            tryVerify(() => !findChild(chips, "languageChip_ja").visible)
            verify(findChild(chips, "languageChip_en").visible)
        }

        function test_aSwatchTappedTwice() {
            const page = openPage()
            const swatch = reveal(page, child(page, "swatch2"))
            mouseClick(swatch)
            mouseClick(swatch)
            compare(page.settings.themeColor, 0xFFE91E63)
            compare(SettingsFixture.stored().themeColor, 0xFFE91E63)
            verify(swatch.chosen)
            verify(findChild(swatch, "swatchCheck").visible)
            verify(!findChild(child(page, "swatch0"), "swatchCheck").visible)
            // The check is black on a light colour, white on a dark one.
            verify(page.settings.darkCheckOn(0xFFFFEB3B))
            verify(!page.settings.darkCheckOn(0xFF2196F3))
        }

        function test_theDarkTileFollowsTheLightSide() {
            SettingsFixture.reset("assets/images/zelmarik_day.png", "assets/images/zelmarik_night.png")
            const page = openPage()
            verify(child(page, "darkBackgroundTile").visible)
            mouseClick(reveal(page, findChild(child(page, "lightBackgroundTile"), "clearButton")))
            compare(SettingsFixture.stored().backgroundImage, "")
            verify(!child(page, "darkBackgroundTile").visible)
            // The dark side keeps its value.
            compare(SettingsFixture.stored().backgroundImageDark, "assets/images/zelmarik_night.png")
            verify(!page.settings.hasChanges)
        }

        function test_theAddressFieldShowsWhatGalleryAndClearLeave() {
            SettingsFixture.reset("assets/images/zelmarik_day.png")
            const page = openPage()
            const tile = child(page, "lightBackgroundTile")
            const input = tile.urlField.input
            compare(input.text, "assets/images/zelmarik_day.png")
            // A picture from the gallery: its copy's path shows, with nothing selected.
            input.forceActiveFocus()
            input.selectAll()
            tile.model.pickImage(SettingsFixture.writePicture())
            const copy = SettingsFixture.stored().backgroundImage
            verify(copy !== "assets/images/zelmarik_day.png" && copy.endsWith(".jpg"), copy)
            tryCompare(input, "text", copy)
            compare(input.selectedText, "")
            // "Clear": the field empties.
            mouseClick(reveal(page, findChild(tile, "clearButton")))
            compare(SettingsFixture.stored().backgroundImage, "")
            tryCompare(input, "text", "")
            // Typing is left alone while the value stays.
            input.forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(input.text, "a")
            compare(SettingsFixture.stored().backgroundImage, "")
        }

        function test_theAboutCard() {
            ScreenHost.clipboard = clipboard
            const page = openPage()
            // The build names no link addresses: only the two rows of the card's own pages show.
            compare(page.settings.aboutLinks.length, 0)
            verify(child(page, "licensesRow").visible)
            verify(child(page, "introductionRow").visible)
            // A row's copy button: the address on the clipboard and "Copied to clipboard" for 4 seconds.
            messages.clear()
            messages.target = page.port
            page.settings.copyLink("https://example.org/guide")
            compare(clipboard.text, "https://example.org/guide")
            compare(messages.count, 1)
            compare(messages.signalArguments[0][0], "Copied to clipboard")
            compare(messages.signalArguments[0][1], 4000)
        }

        function test_theWheelScrollsThePage() {
            const page = openPage()
            const flick = page.list.contentItem
            compare(flick.contentY, 0)
            mouseWheel(page.list, page.list.width / 2, page.list.height / 2, 0, -240)
            tryVerify(() => flick.contentY > 0)
        }

        function test_theRouteShowsThePageAndBackLeavesIt() {
            Shell.router.go("/")
            const root = createTemporaryObject(rootComponent, scene)
            verify(root)
            Shell.router.push("/settings")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "settingsPage")
            compare(Shell.router.depth, 2)
            typeInto(page, "colonField", "=")
            page.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "unsavedChangesDialog")) !== null && dialog.opened)
            compare(Shell.router.depth, 2)
            mouseClick(findChild(dialog.footer, "confirmDialogCancel"))
            tryCompare(Shell.router, "depth", 1)
            // A page with nothing to save goes at once.
            Shell.router.push("/settings")
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "settingsPage")
            page.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryCompare(Shell.router, "depth", 1)
        }
    }

    Component {
        id: licensesComponent
        LicensesPage {
            width: scene.width
            height: scene.height
        }
    }

    TestCase {
        name: "Licenses"
        when: windowShown

        readonly property var sample: [
            { name: "zlib", description: "compression library", isSdk: false, version: "1.2.13",
              licenses: ["Zlib"], homepage: "https://zlib.net", repository: "https://github.com/madler/zlib",
              license: "Copyright Jean-loup Gailly and Mark Adler" },
            { name: "Beta", description: "", isSdk: false, licenses: ["MIT", "BSD-3-Clause"] },
            { name: "alpha", description: "lower", isSdk: false, licenses: [] },
            { name: "libc6", description: "the C library", isSdk: true, licenses: ["LGPL-2.1"] },
            { name: "Alpha", description: "upper", isSdk: false, licenses: ["ISC"] },
        ]

        function openLicenses() {
            const page = createTemporaryObject(licensesComponent, scene)
            verify(page)
            return page
        }

        function test_theBuiltListNamesTheLinkedPackages() {
            const page = openLicenses()
            const names = page.licenses.packages.map(p => p.name)
            verify(names.indexOf("libqt6core6") >= 0, names.join(","))
            verify(names.indexOf("libsqlite3-0") >= 0)
            verify(names.indexOf("nlohmann-json3-dev") >= 0)
            // The C and C++ runtimes are the toolchain's own.
            compare(names.indexOf("libc6"), -1)
            compare(names.indexOf("libstdc++6"), -1)
            const sorted = names.slice().sort((a, b) => a.toLowerCase() < b.toLowerCase() ? -1
                                                        : a.toLowerCase() > b.toLowerCase() ? 1 : 0)
            compare(names, sorted)
        }

        function test_theListIsSortedWithTheCreditsLast() {
            const page = openLicenses()
            page.licenses.loadDocument(JSON.stringify(sample))
            // Case does not count; names that differ only in case stay next to each other; the runtime is left out.
            compare(page.licenses.packages.map(p => p.name), ["alpha", "Alpha", "Beta", "zlib"])
            compare(page.licenses.packages.map(p => p.subtitle), ["", "ISC", "MIT · BSD-3-Clause", "1.2.13 · Zlib"])
            compare(page.list.count, 4)
            // After the packages: the header and the two picture credits.
            page.list.positionViewAtEnd()
            Settle.settle(page)
            const footer = page.list.footerItem
            verify(findChild(footer, "imageSourcesHeader").visible)
            compare(findChild(footer, "imageSourcesHeader").text, "Image Sources")
            compare(page.licenses.credits.map(c => c.label), ["background", "background dark"])
            compare(page.licenses.credits[0].credit, "Zelmarik developers on Zelmarik")
        }

        function test_thePackagePage_data() {
            return [
                { tag: "full", index: 3, lines: ["ossPackageVersion", "ossPackageHomepage", "ossPackageRepository",
                                                 "ossPackageDescription", "ossPackageLicense"] },
                // No version, homepage, repository nor licence text; an empty description shows nothing.
                { tag: "bare", index: 2, lines: [] },
                { tag: "description only", index: 0, lines: ["ossPackageDescription"] },
            ]
        }

        function test_thePackagePage(data) {
            const page = openLicenses()
            page.licenses.loadDocument(JSON.stringify(sample))
            const row = findChild(page.list, "package_" + page.licenses.packages[data.index].name)
            verify(row)
            mouseClick(row)
            let packagePage = null
            tryVerify(() => (packagePage = findChild(page, "ossPackagePage")) !== null && packagePage.opened)
            compare(findChild(packagePage.contentItem, "ossPackageTitle").text, page.licenses.packages[data.index].name)
            for (const line of ["ossPackageVersion", "ossPackageHomepage", "ossPackageRepository",
                                "ossPackageDescription", "ossPackageLicense"])
                compare(findChild(packagePage.contentItem, line).visible, data.lines.indexOf(line) >= 0, line)
            if (data.tag === "full") {
                compare(findChild(packagePage.contentItem, "ossPackageVersion").text, "Version: 1.2.13")
                compare(findChild(packagePage.contentItem, "ossPackageHomepage").text, "Homepage: https://zlib.net")
            }
            packagePage.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(page, "ossPackagePage") === null)
        }

        function test_theCopyButtonCopiesTheAddressOnly() {
            ScreenHost.clipboard = clipboard
            clipboard.text = ""
            const page = openLicenses()
            messages.clear()
            messages.target = page.port
            page.list.positionViewAtEnd()
            Settle.settle(page)
            const buttons = []
            const footer = page.list.footerItem
            for (let i = 0; i < footer.children.length; ++i) {
                const button = findChild(footer.children[i], "copyCreditButton")
                if (button)
                    buttons.push(button)
            }
            compare(buttons.length, 2)
            mouseClick(buttons[1])
            compare(clipboard.text, "tools/make_backgrounds.py")
            compare(messages.count, 1)
            compare(messages.signalArguments[0][0], "Copied to clipboard")
            compare(messages.signalArguments[0][1], 4000)
        }

        function test_theAboutRowOpensThePageAndBackLeaves() {
            Shell.router.go("/")
            const root = createTemporaryObject(rootComponent, scene)
            Shell.router.push("/settings")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "settingsPage")
            tryVerify(() => !root.routerView.busy)
            page.settings.openLicenses()
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "licensesPage")
            compare(Shell.router.currentLocation, "/settings/license")
            tryVerify(() => !root.routerView.busy)
            page.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === "settingsPage")
            Shell.router.go("/")
        }
    }

    TestCase {
        name: "SettingsShots"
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

        // The page's picture is decoded at the size it covers (in eighths of its own 1600 x 1000), not at its own;
        // when the page grows past that the picture is decoded again, and stays shown while that decode is made.
        function test_theBackgroundIsDecodedAtTheSizeItCovers() {
            SettingsFixture.reset("assets/images/zelmarik_day.png", "assets/images/zelmarik_night.png")
            Shell.setThemeMode(1)
            scene.width = 480
            scene.height = 500
            const root = createTemporaryObject(rootComponent, scene)
            const image = findChild(root, "backgroundImage")
            tryVerify(() => image.status === Image.Ready && image.implicitWidth === 800)
            compare(image.implicitHeight, 500)
            let hidden = false
            const watch = () => { if (!image.visible) hidden = true }
            image.visibleChanged.connect(watch)
            // 1100 x 500 needs eleven sixteenths of the width: six eighths.
            scene.width = 1100
            tryVerify(() => image.status === Image.Ready && image.implicitWidth === 1200)
            compare(image.implicitHeight, 750)
            verify(!hidden)
            tryVerify(() => findChild(root, "nextBackground").source.toString() === "")
            image.visibleChanged.disconnect(watch)
            scene.width = 480
            scene.height = 900
            SettingsFixture.reset()
        }

        function test_licensesPage_data() {
            return [
                { tag: "en-light", locale: "en", dark: false, width: 480, file: "licenses_light" },
                { tag: "zh-dark", locale: "zh", dark: true, width: 480, file: "licenses_zh_dark" },
                { tag: "ja-narrow", locale: "ja", dark: false, width: 340, file: "licenses_ja_narrow" },
                { tag: "es-dark", locale: "es", dark: true, width: 420, file: "licenses_es_dark" },
            ]
        }

        // The licences page at its top and at its end (the picture credits), and one package's page.
        function test_licensesPage(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            const root = createTemporaryObject(rootComponent, scene)
            Shell.router.go("/")
            Shell.router.push("/settings/license")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "licensesPage")
            tryVerify(() => !root.routerView.busy)
            Settle.settle(scene)
            save(root, data.file + ".png")
            page.list.positionViewAtEnd()
            Settle.settle(scene)
            save(root, data.file + "_end.png")
            page.openPackage(page.licenses.packages.findIndex(p => p.name === "libsqlite3-0"))
            let packagePage = null
            tryVerify(() => (packagePage = findChild(page, "ossPackagePage")) !== null && packagePage.opened)
            packagePage.Material.theme = Theme.dark ? Material.Dark : Material.Light
            packagePage.Material.accent = Theme.accent
            Settle.settle(scene)
            save(scene.Window.window.contentItem, data.file + "_package.png")
            packagePage.close()
            tryVerify(() => findChild(page, "ossPackagePage") === null)
            Shell.router.go("/")
            scene.width = 480
            Shell.setThemeMode(1)
            Shell.setLocale("en")
        }

        function test_settingsPage_data() {
            return [
                { tag: "en-dark", locale: "en", dark: true, width: 480, scroll: 0, file: "settings_dark.png" },
                { tag: "en-light", locale: "en", dark: false, width: 480, scroll: 0, file: "settings_light.png" },
                { tag: "en-dark-appearance", locale: "en", dark: true, width: 480, scroll: 560,
                  file: "settings_dark_appearance.png" },
                { tag: "ja-narrow", locale: "ja", dark: false, width: 340, scroll: 0, file: "settings_ja_narrow.png" },
                { tag: "zh-dark-narrow", locale: "zh", dark: true, width: 340, scroll: 560,
                  file: "settings_zh_dark_narrow.png" },
                { tag: "en-dark-zones", locale: "en", dark: true, width: 420, scroll: 0, file: "settings_dark_top.png",
                  zones: "settings_timezone_dialog_dark.png" },
                { tag: "es-end", locale: "es", dark: false, width: 420, scroll: 100000, file: "settings_es_end.png" },
            ]
        }

        function test_settingsPage(data) {
            SettingsFixture.reset("assets/images/zelmarik_day.png", "assets/images/zelmarik_night.png")
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            const root = createTemporaryObject(rootComponent, scene)
            verify(root)
            Shell.router.go("/")
            Shell.router.push("/settings")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "settingsPage")
            tryVerify(() => !root.routerView.busy)
            tryVerify(() => findChild(root, "backgroundImage").status === Image.Ready)
            const previews = [findChild(page, "lightBackgroundTile"), findChild(page, "darkBackgroundTile")]
            for (const tile of previews)
                tryVerify(() => findChild(tile, "previewImage").status === Image.Ready)
            const flick = page.list.contentItem
            flick.contentY = Math.min(data.scroll, Math.max(0, flick.contentHeight - flick.height))
            Settle.settle(scene)
            save(root, data.file)
            if (data.zones) {
                // The time-zone dialog over the page, searched.
                mouseClick(findChild(page, "timezoneRow"))
                let dialog = null
                tryVerify(() => (dialog = findChild(page, "timezonePicker")) !== null && dialog.opened)
                // Dressed as the main window dresses its popups.
                dialog.Material.theme = Theme.dark ? Material.Dark : Material.Light
                dialog.Material.primary = Theme.primary
                dialog.Material.accent = Theme.accent
                dialog.Material.background = Theme.background
                dialog.search.text = "america/"
                Settle.settle(scene)
                save(scene.Window.window.contentItem, data.zones)
                dialog.close()
                tryVerify(() => findChild(page, "timezonePicker") === null)
            }
            Shell.router.go("/")
            scene.width = 480
            Shell.setThemeMode(1)
            Shell.setLocale("en")
            SettingsFixture.reset()
        }
    }
}
