import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Test

// A page's own screen port under the application root: messages reach the root's snack bar, the clipboard is the
// one the root hands out, questions open the shared dialogs and answer, a page that is gone answers nothing more,
// and a pushed page's value comes back to whoever pushed it.
Item {
    id: scene
    width: 800
    height: 600

    Component {
        id: rootComponent
        AppRoot {
            anchors.fill: parent
        }
    }

    MemoryClipboard {
        id: memoryClipboard
    }

    PortProbe {
        id: probe
    }

    TestCase {
        name: "PageScreenPort"
        when: windowShown

        readonly property string editorA: "/plan/AAECAwQFBgcICQoLDA0ODw/edit"
        readonly property string editorB: "/plan/EBESExQVFhcYGRobHB0eHw/edit"

        property var root: null

        function init() {
            Shell.setLocale("en")
            Shell.router.go("/")
            root = createTemporaryObject(rootComponent, scene)
            verify(root)
        }

        function pushEditor(location) {
            const depth = Shell.router.depth
            Shell.router.push(location)
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "editorTestPage"
                      && Shell.router.depth === depth + 1)
            tryVerify(() => page.pagePort.shown && page.pagePort.stackIndex === depth)
            // Done moving in, so that a click lands on it.
            tryVerify(() => !root.routerView.busy)
            return page
        }

        // The confirm button of the confirmation the page shows.
        function openDialog(page) {
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "confirmDialog")) !== null && dialog.opened)
            return findChild(dialog.footer, "confirmDialogConfirm")
        }

        function test_messageAndClipboardReachTheRoot() {
            ScreenHost.clipboard = memoryClipboard
            const page = pushEditor(editorA)
            probe.copy(page.pagePort, "Buy milk")
            compare(memoryClipboard.text, "Buy milk")
            compare(root.snackBars.currentText, "Copied to clipboard")
            // A message may take the place of the one shown.
            page.pagePort.message("Second", 4000, true)
            compare(root.snackBars.currentText, "Second")
        }

        function test_confirmationAnsweredAndDismissed() {
            const page = pushEditor(editorA)
            const before = probe.answers.length
            probe.confirm(page.pagePort, "Really?")
            mouseClick(openDialog(page))
            tryCompare(probe.answers, "length", before + 1)
            compare(probe.answers[before], "true")

            probe.confirm(page.pagePort, "Really?")
            openDialog(page)
            keyClick(Qt.Key_Escape)
            tryCompare(probe.answers, "length", before + 2)
            compare(probe.answers[before + 1], "none")
            // Escape went to the dialog, not to the page.
            compare(Shell.router.depth, 2)
        }

        function test_anAnswerAfterThePageWasPoppedChangesNothing() {
            const page = pushEditor(editorA)
            const before = probe.answers.length
            probe.confirm(page.pagePort, "Really?")
            const confirm = openDialog(page)
            const port = page.pagePort
            Shell.router.pop()
            verify(!port.shown)
            // The page is still on its way out (no event has been handled since the pop): its dialog answers late,
            // and a question to it is asked nothing.
            mouseClick(confirm)
            probe.confirm(port, "Again?")
            tryCompare(probe.answers, "length", before + 2)
            compare(probe.answers[before], "gone")
            compare(probe.answers[before + 1], "gone")
            // Once the page has gone and the dialog has closed for good, each has answered once.
            Settle.settle(scene)
            compare(probe.answers.length, before + 2)
        }

        function test_datesAndTheTextPage() {
            const page = pushEditor(editorA)
            const before = probe.answers.length
            probe.pickDate(page.pagePort, "2026-03-05")
            let picker = null
            tryVerify(() => (picker = findChild(page, "datePicker")) !== null && picker.opened)
            mouseClick(findChild(picker.footer, "datePickerConfirm"))
            tryCompare(probe.answers, "length", before + 1)
            compare(probe.answers[before], "2026-03-05")

            probe.pickDateRange(page.pagePort, "2026-01-01", "2026-03-31")
            let range = null
            tryVerify(() => (range = findChild(page, "dateRangeDialog")) !== null && range.opened)
            mouseClick(findChild(range.footer, "dateRangeConfirm"))
            tryCompare(probe.answers, "length", before + 2)
            compare(probe.answers[before + 1], "2026-03-31..2026-03-31")

            // The text page refuses an empty text with the submit step's message, then takes one.
            probe.importText(page.pagePort)
            let importPage = null
            tryVerify(() => (importPage = findChild(page, "importMultiplePage")) !== null && importPage.opened)
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryCompare(findChild(importPage.contentItem, "importError"), "text", "Empty input")
            findChild(importPage.contentItem, "importField").text = "Water the plants"
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryCompare(probe.answers, "length", before + 3)
            compare(probe.answers[before + 2], "taken")
            compare(probe.submitted[probe.submitted.length - 1], "Water the plants")
        }

        function test_aPageThatIsNoRouteAnswersItsValue() {
            const page = pushEditor(editorA)
            const before = probe.results.length
            probe.openPage(page.pagePort, "qrc:/Zelmarik/Controls/ConfirmDialog.qml", { title: "Opened", message: "A page" })
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "confirmDialog")) !== null && dialog.opened)
            compare(dialog.title, "Opened")
            mouseClick(findChild(dialog.footer, "confirmDialogCancel"))
            tryCompare(probe.results, "length", before + 1)
            compare(probe.results[before], false)
        }

        function test_aPushedPagesValueIsAwaited() {
            const a = pushEditor(editorA)
            const before = probe.results.length
            probe.push(a.pagePort, editorB)
            let b = null
            tryVerify(() => (b = root.routerView.currentItem) && b !== a && b.objectName === "editorTestPage")
            tryCompare(Shell.router, "depth", 3)
            // Save on a clean page closes it with true.
            tryVerify(() => !root.routerView.busy)
            mouseClick(findChild(b, "saveButton"))
            tryCompare(probe.results, "length", before + 1)
            compare(probe.results[before], true)
            compare(Shell.router.depth, 2)
            verify(a.pagePort.shown)

            // A page left by a plain back answers none.
            probe.push(a.pagePort, editorB)
            tryCompare(Shell.router, "depth", 3)
            Shell.router.pop()
            tryCompare(probe.results, "length", before + 2)
            compare(probe.results[before + 1], undefined)

            // So does one left by the root's back (Escape on a clean editor).
            probe.push(a.pagePort, editorB)
            tryCompare(Shell.router, "depth", 3)
            root.backPressed()
            tryCompare(probe.results, "length", before + 3)
            compare(probe.results[before + 2], undefined)
            compare(Shell.router.depth, 2)
        }
    }
}
