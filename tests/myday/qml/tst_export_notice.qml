import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.DataTransfer
import Zelmarik.Test

// The full export and import on a page's screen port, in the shell's database: a small export lands on the clipboard
// with one line of notice; a large one is saved in the download folder (in the test's temporary home) and told on two
// lines, in the UI language; the import page takes an export back and shows why it refuses a text.
Item {
    id: scene
    width: 960
    height: 400

    MemoryClipboard {
        id: clipboard
    }

    SnackBarHost {
        id: messages
        anchors.fill: parent
    }

    Component {
        id: pageComponent
        Item {
            property alias transfer: transfer
            PageScreenPort {
                id: port
                messageArea: messages
                clipboardObject: clipboard
            }
            FullDataTransfer {
                id: transfer
                port: port
            }
        }
    }

    TestCase {
        name: "ExportNotice"
        when: windowShown

        function init() {
            clipboard.text = ""
            Shell.setLocale("en")
            Fixture.clear()
        }

        function cleanup() {
            scene.width = 960
            messages.dismiss()
            Shell.setLocale("en")
            Fixture.clear()
        }

        function exportAndWait(page) {
            page.transfer.runFullExport()
            verify(page.transfer.exporting)
            tryVerify(() => !page.transfer.exporting)
            tryVerify(() => messages.showing)
        }

        function test_smallExportOnTheClipboard() {
            Fixture.addTask("Walk", "2026-12-31")
            const page = createTemporaryObject(pageComponent, scene)
            exportAndWait(page)
            compare(messages.currentText, "Copied to clipboard")
            verify(clipboard.text.indexOf("\"content\": \"Walk\"") > 0)
            verify(clipboard.text.indexOf("sync_status") < 0)
        }

        function test_theImportPageTakesAnExportBack() {
            Fixture.addTask("Walk", "2026-12-31")
            const page = createTemporaryObject(pageComponent, scene)
            exportAndWait(page)
            const exported = clipboard.text
            Fixture.clear()
            compare(Fixture.storedTasks().length, 0)
            while (messages.showing)
                messages.dismiss()

            page.transfer.openFullImport()
            let importPage = null
            tryVerify(() => (importPage = findChild(page, "importMultiplePage")) !== null && importPage.opened)
            compare(importPage.title, "Import")
            verify(importPage.offerFromFile)
            compare(importPage.fileExtensions, ["json"])
            const field = findChild(importPage.contentItem, "importField")
            field.text = "[]"
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryVerify(() => importPage.errorText.startsWith("Import failed: "))
            field.text = "{"
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryCompare(importPage, "errorText", "Invalid JSON format")
            field.text = exported
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryVerify(() => findChild(page, "importMultiplePage") === null)
            compare(Fixture.storedTasks().length, 1)
            // Once the page has closed, a message says what the import wrote.
            tryCompare(messages, "currentText", "Imported 1 task")
        }

        function test_largeExportToldOnTwoLines_data() {
            return [
                { tag: "en", locale: "en", width: 960, saved: "Export saved to file", file: "File: " },
                { tag: "zh", locale: "zh", width: 960, saved: "导出已保存到文件", file: "文件：" },
                // A narrow window: the path wraps and the bar grows with it.
                { tag: "en_narrow", locale: "en", width: 360, saved: "Export saved to file", file: "File: " },
            ]
        }

        function test_largeExportToldOnTwoLines(data) {
            Shell.setLocale(data.locale)
            scene.width = data.width
            Fixture.addTask("x".repeat(110000), "2026-12-31")
            const page = createTemporaryObject(pageComponent, scene)
            exportAndWait(page)
            const lines = messages.currentText.split("\n")
            compare(lines.length, 2)
            compare(lines[0], data.saved)
            verify(lines[1].startsWith(data.file), lines[1])
            verify(/\/Downloads\/zelmarik_export_[0-9T-]+\.json$/.test(lines[1]), lines[1])
            compare(clipboard.text, "")
            // The bar shows both lines, each whole.
            const label = findChild(messages, "snackBarText")
            const bar = findChild(messages, "snackBar")
            if (data.width > 600)
                tryCompare(label, "lineCount", 2)
            else
                tryVerify(() => label.lineCount > 2)
            tryVerify(() => bar.height >= label.height + 16, 5000, bar.height + " for " + label.height)
            verify(bar.width <= scene.width - 32)
            if (shotFolder !== "") {
                Settle.settle(scene) // the bar has faded in
                grabImage(scene).save(shotFolder + "/export_notice_" + data.tag + ".png")
            }
        }
    }
}
