import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Clipping
import Zelmarik.Test

// The New Clipping dialog over a page with its own screen port, on the shell's database: the category chosen by the
// text's rules and by hand, a locked chooser, the number field, the duplicate message, and the batch import with its
// report; a screenshot of the dialog for the Xvfb run.
Item {
    id: scene
    width: 480
    height: 720

    // The page behind the dialog, in the shot's theme.
    property bool dark: false
    Rectangle {
        anchors.fill: parent
        color: scene.dark ? Material.color(Material.Grey, Material.Shade900)
                          : Material.color(Material.Grey, Material.Shade50)
    }

    Item {
        id: openerPage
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
        id: dialogComponent
        NewClippingDialog {
            openerPort: pagePort
        }
    }

    function openDialog(properties) {
        const dialog = dialogComponent.createObject(openerPage, properties || {})
        let answered = { done: false, value: undefined }
        dialog.done.connect(value => {
            answered.done = true
            answered.value = value
        })
        dialog.open()
        return { dialog: dialog, answered: answered }
    }

    TestCase {
        name: "NewClippingDialog"
        when: windowShown

        property var opened: null

        function init() {
            Shell.setLocale("en")
            ClippingFixture.clear()
            while (messages.showing)
                messages.dismiss()
        }

        function cleanup() {
            if (opened && opened.dialog) {
                opened.dialog.close()
                opened.dialog.destroy()
            }
            opened = null
        }

        function show(properties) {
            opened = openDialog(properties)
            tryVerify(() => opened.dialog.opened)
            return opened.dialog
        }

        function part(dialog, name) {
            const found = findChild(dialog.contentItem, name) || findChild(dialog.footer, name)
            verify(found, name)
            return found
        }

        function type(dialog, text) {
            part(dialog, "newClippingContent").text = text
        }

        function test_typingChoosesTheCategoryByItsRulesUntilOneIsPicked() {
            ClippingFixture.addCategory("Videos", ["youtube"])
            ClippingFixture.addCategory("Recipes", ["recipe"])
            const dialog = show()
            const chooser = part(dialog, "newClippingCategory")
            tryVerify(() => chooser.visible)
            compare(chooser.count, 3)
            compare(chooser.currentText, "Uncategorized")
            verify(part(dialog, "newClippingContent").activeFocus)

            type(dialog, "watch on youtube later")
            compare(chooser.currentText, "Videos")
            type(dialog, "a recipe for soup")
            compare(chooser.currentText, "Recipes")
            // No rule matches any more: back to no category.
            type(dialog, "a thought")
            compare(chooser.currentText, "Uncategorized")

            type(dialog, "youtube again")
            compare(chooser.currentText, "Videos")
            chooser.activated(0) // "Uncategorized" picked by hand
            compare(chooser.currentText, "Uncategorized")
            type(dialog, "youtube once more")
            compare(chooser.currentText, "Uncategorized")

            mouseClick(part(dialog, "newClippingAdd"))
            tryVerify(() => opened.answered.done)
            compare(opened.answered.value, true)
            compare(ClippingFixture.stored(), ["youtube once more (processed)"])
        }

        function test_aCategoryPageLocksItsCategory() {
            const videos = ClippingFixture.addCategory("Videos", ["youtube"])
            ClippingFixture.addCategory("Recipes", ["recipe"])
            const dialog = show({ initialCategory: videos, autoCategorize: false, categoryLocked: true })
            const chooser = part(dialog, "newClippingCategory")
            tryVerify(() => chooser.visible)
            compare(chooser.currentText, "Videos")
            verify(!chooser.enabled)
            type(dialog, "a recipe")
            compare(chooser.currentText, "Videos")
            mouseClick(part(dialog, "newClippingAdd"))
            tryVerify(() => opened.answered.done)
            compare(ClippingFixture.stored(), ["a recipe@Videos (processed)"])
        }

        function test_theUncategorizedPageKeepsTheChooserButChoosesNothing() {
            ClippingFixture.addCategory("Videos", ["youtube"])
            const dialog = show({ initialCategory: "", autoCategorize: false, categoryLocked: false })
            const chooser = part(dialog, "newClippingCategory")
            tryVerify(() => chooser.visible)
            verify(chooser.enabled)
            type(dialog, "youtube")
            compare(chooser.currentText, "Uncategorized")
        }

        function test_theNumberField_data() {
            return [
                { tag: "empty", number: "", stored: "one more (processed)" },
                { tag: "zero", number: "0", stored: "one more (processed)" },
                { tag: "twelve", number: "12", stored: "one more×12 (processed)" },
            ]
        }

        function test_theNumberField(data) {
            const dialog = show()
            const number = part(dialog, "newClippingNumber")
            compare(number.text, "1")
            type(dialog, "one more")
            number.text = data.number
            mouseClick(part(dialog, "newClippingAdd"))
            tryVerify(() => opened.answered.done)
            compare(ClippingFixture.stored(), [data.stored])
        }

        function test_aNumberAboveAThousandIsRefusedAtTheField() {
            const dialog = show()
            const number = part(dialog, "newClippingNumber")
            const error = part(dialog, "newClippingNumberError")
            const add = part(dialog, "newClippingAdd")
            type(dialog, "many copies")
            verify(!error.visible)
            number.text = "123456789"
            compare(error.text, "At most 1000")
            verify(error.visible)
            verify(!add.enabled)
            number.text = "1000"
            verify(!error.visible)
            verify(add.enabled)
            mouseClick(add)
            tryVerify(() => opened.answered.done)
            compare(ClippingFixture.stored(), ["many copies×1000 (processed)"])
        }

        function test_blankContentCannotBeAdded() {
            const dialog = show()
            const add = part(dialog, "newClippingAdd")
            verify(!add.enabled)
            type(dialog, "  \n ")
            verify(!add.enabled)
            type(dialog, " x ")
            verify(add.enabled)
        }

        function test_aDuplicateIsReportedUntilTheTextChanges() {
            const quotes = ClippingFixture.addCategory("Quotes", [], true)
            ClippingFixture.addClipping("same words", quotes)
            const dialog = show({ initialCategory: quotes, autoCategorize: false, categoryLocked: true })
            const error = part(dialog, "newClippingContentError")
            verify(!error.visible)
            type(dialog, "  same words ")
            mouseClick(part(dialog, "newClippingAdd"))
            compare(error.text, "A clipping with the same content already exists.")
            verify(error.visible)
            verify(dialog.opened)
            verify(!opened.answered.done)
            type(dialog, "  same words!")
            verify(!error.visible)
            mouseClick(part(dialog, "newClippingAdd"))
            tryVerify(() => opened.answered.done)
            compare(ClippingFixture.stored(), ["same words@Quotes (processed)", "same words!@Quotes (processed)"])
        }

        function test_cancelAnswersFalse() {
            const dialog = show()
            type(dialog, "not kept")
            mouseClick(part(dialog, "newClippingCancel"))
            tryVerify(() => opened.answered.done)
            compare(opened.answered.value, false)
            compare(ClippingFixture.stored(), [])
        }

        function test_escapeDismissesWithoutAnswer() {
            const dialog = show()
            type(dialog, "not kept either")
            keyClick(Qt.Key_Escape)
            tryVerify(() => opened.answered.done)
            compare(opened.answered.value, undefined)
            compare(ClippingFixture.stored(), [])
        }

        function test_theBatchImportAddsOneClippingPerNewLine() {
            const quotes = ClippingFixture.addCategory("Quotes", [], true)
            ClippingFixture.addClipping("beta", quotes)
            const dialog = show({ initialCategory: quotes, autoCategorize: false, categoryLocked: true })
            mouseClick(part(dialog, "newClippingBatchImport"))
            tryVerify(() => opened.answered.done)
            compare(opened.answered.value, undefined)

            let importPage = null
            tryVerify(() => (importPage = findChild(openerPage, "importMultiplePage")) !== null && importPage.opened)
            compare(importPage.title, "Batch import")
            compare(findChild(importPage.contentItem, "importField").placeholderText, "One clipping per line")
            compare(findChild(importPage.contentItem, "importConfirm").text, "Import")
            verify(!findChild(importPage.contentItem, "importFromFile").visible)

            // Only known lines: the page says so and stays.
            findChild(importPage.contentItem, "importField").text = "beta\n\n beta "
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryCompare(findChild(importPage.contentItem, "importError"), "text", "Nothing to import.")
            verify(importPage.opened)

            findChild(importPage.contentItem, "importField").text = "alpha\n  beta  \n\nalpha"
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryVerify(() => findChild(openerPage, "importMultiplePage") === null)
            tryCompare(messages, "currentText", "Added 1 clippings")
            // Stored, and the title pass took it at once.
            compare(ClippingFixture.stored(), ["beta@Quotes (processed)", "alpha@Quotes (processed)"])
        }
    }

    TestCase {
        name: "ClippingShots"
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

        function test_newClippingDialog_data() {
            return [
                { tag: "en-light", locale: "en", dark: false, width: 480, file: "new_clipping_dialog.png" },
                { tag: "ja-dark", locale: "ja", dark: true, width: 480, file: "new_clipping_dialog_ja_dark.png",
                  number: "5000" },
                { tag: "zh-narrow", locale: "zh", dark: false, width: 340, file: "new_clipping_dialog_zh_narrow.png",
                  number: "5000" },
                { tag: "es-dark", locale: "es", dark: true, width: 400, file: "new_clipping_dialog_es_dark.png" },
            ]
        }

        function test_newClippingDialog(data) {
            Shell.setLocale(data.locale)
            ClippingFixture.clear()
            ClippingFixture.addCategory("Reading list", ["https://"])
            ClippingFixture.addCategory("Quotes", [])
            scene.Material.theme = data.dark ? Material.Dark : Material.Light
            scene.dark = data.dark
            scene.width = data.width
            const shown = openDialog()
            shown.dialog.Material.theme = scene.Material.theme
            tryVerify(() => shown.dialog.opened)
            findChild(shown.dialog.contentItem, "newClippingContent").text =
                "https://example.org/a-long-article-about-plans\nRead before Friday"
            // One shot shows the number field's message.
            findChild(shown.dialog.contentItem, "newClippingNumber").text = data.number || "3"
            Settle.settle(scene)
            save(scene.Window.contentItem, data.file)
            shown.dialog.close()
            shown.dialog.destroy()
            scene.Material.theme = Material.Light
            scene.dark = false
            scene.width = 480
            Shell.setLocale("en")
        }
    }
}
