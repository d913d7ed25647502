import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Pack
import Zelmarik.Test

// The pack editor's "Import Plan Pack" on the real import page, and the pack plan item editor on a recording port:
// opening in text mode with the template's YAML, the snippet buttons, the mode switch and its refusal, the preview,
// and the form with its trigger list. On a real window system (the Xvfb run) the item editor in text and in form
// mode is saved into the build folder (pack_plan_item_*.png) in both themes, a narrow window and four languages.
Item {
    id: scene
    width: 480
    height: 900

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    MemoryClipboard {
        id: clipboard
    }

    SnackBarHost {
        id: messages
        anchors.fill: parent
    }

    PageScreenPort {
        id: scenePort
        messageArea: messages
        clipboardObject: clipboard
    }

    RecordingScreenPort {
        id: recorder
    }

    Component {
        id: editorComponent
        PlanPackEditPage {
            anchors.fill: parent
        }
    }

    Component {
        id: itemComponent
        PackPlanItemEditorPage {}
    }

    Component {
        id: startTimeComponent
        PackStartTimeDialog {}
    }

    readonly property string manifest: JSON.stringify({
        name: "Morning routine",
        description: "Wake up",
        package_version: "1.2.0",
        variables: [{ var_name: "minutes", name: "Minutes", type: "integer", default: 20 }],
        plans: [
            { id: 1, desc: "Stretch for {{ minutes }} minutes", tag: ["body"],
              trigger: [{ pattern: "DateRP", every: ["day"] }, { pattern: "DateRP", every: ["day"] }] },
            { id: 2, desc: "{{ nowhere }}", trigger: [{ pattern: "DateRP", every: ["day"] }] }
        ]
    })

    TestCase {
        id: test
        name: "PackPlanItem"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            PackFixture.clear()
            recorder.reset()
            while (recorder.answerNext(undefined)) {}
            messages.dismiss()
        }

        function cleanup() {
            PackFixture.clear()
        }

        function makeEditor(id, port) {
            const page = createTemporaryObject(editorComponent, scene, { packId: id, port: port })
            verify(page)
            tryVerify(() => page.model.loaded)
            return page
        }

        function openItem(page, index) {
            const item = createTemporaryObject(itemComponent, scene,
                                               { packEditor: page.model, index: index, port: recorder })
            item.open()
            tryVerify(() => item.opened)
            tryVerify(() => item.editor.loaded)
            return item
        }

        function field(item) {
            return findChild(item.frame, "planTextField")
        }

        function chooseMenu(frame, value) {
            const button = findChild(frame, "menuButton")
            tryVerify(() => button.enabled, 10000)
            mouseClick(button)
            const menu = findChild(frame, "frameMenu")
            tryVerify(() => menu.opened, 5000)
            let entry = null
            tryVerify(() => (entry = findChild(menu.contentItem, "frameMenu_" + value)) !== null, 5000)
            mouseClick(entry)
            tryVerify(() => !menu.visible, 5000)
        }

        function openImport(page) {
            chooseMenu(page, "import")
            let importPage = null
            tryVerify(() => (importPage = findChild(scene, "importMultiplePage")) !== null && importPage.opened, 5000)
            return importPage
        }

        function test_aValidImportReplacesTheFieldsAndStoresNothing() {
            const id = PackFixture.addManifest(JSON.stringify({ name: "Walks", package_version: "1.0",
                plans: [{ id: 1, desc: "Walk", trigger: [{ pattern: "DateRP", every: ["day"] }] }] }))
            const stored = PackFixture.manifest(id)
            const page = makeEditor(id, scenePort)
            compare(findChild(page, "packNameField").text, "Walks")
            const importPage = openImport(page)
            compare(importPage.title, "Import Plan Pack")
            compare(importPage.hint, "Paste plan pack JSON or YAML here")
            compare(importPage.confirmLabel, "Import")
            compare(importPage.fileExtensions, ["json", "yaml", "yml"])
            verify(importPage.monospace)

            findChild(importPage.contentItem, "importField").text = manifest
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryVerify(() => findChild(scene, "importMultiplePage") === null, 5000)
            compare(findChild(page, "packNameField").text, "Morning routine")
            compare(findChild(page, "packDescriptionField").text, "Wake up")
            compare(page.model.packageVersion, "1.2.0")
            compare(page.model.variableRows.length, 1)
            compare(page.model.planRows.length, 2)
            compare(findChild(page, "frameTitle").text, "Edit Plan Pack *")
            compare(PackFixture.manifest(id), stored)
        }

        function test_anInvalidImportKeepsThePageOpenWithItsAnswer_data() {
            return [
                { tag: "list", text: "[]", answer: "Invalid YAML/JSON" },
                { tag: "version", text: "{\"name\": \"A\", \"format_version\": 2}", answer: "Invalid YAML/JSON" },
                { tag: "type", text: "{\"name\": 5}", answer: "Import failed: " },
            ]
        }

        function test_anInvalidImportKeepsThePageOpenWithItsAnswer(data) {
            const page = makeEditor(PackFixture.addPack("Walks"), scenePort)
            const importPage = openImport(page)
            findChild(importPage.contentItem, "importField").text = data.text
            mouseClick(findChild(importPage.contentItem, "importConfirm"))
            tryVerify(() => importPage.errorText.startsWith(data.answer), 5000)
            verify(importPage.opened)
            compare(findChild(page, "packNameField").text, "Walks")
            compare(findChild(page, "frameTitle").text, "Edit Plan Pack")
            mouseClick(findChild(importPage.contentItem, "importBack"))
            tryVerify(() => findChild(scene, "importMultiplePage") === null, 5000)
        }

        function test_theExportOfASmallPackLandsOnTheClipboard() {
            const page = makeEditor(PackFixture.addManifest(manifest), scenePort)
            chooseMenu(page, "export")
            tryVerify(() => messages.showing, 5000)
            compare(messages.currentText, "Copied to clipboard")
            const exported = JSON.parse(clipboard.text)
            compare(exported.name, "Morning routine")
            compare(exported.plans.length, 2)
        }

        function test_aLargePackIsSavedInTheDownloadFolder() {
            const page = makeEditor(PackFixture.addManifest(JSON.stringify({ name: "Big: one", package_version: "1",
                description: "x".repeat(110000), plans: [] })), scenePort)
            chooseMenu(page, "export")
            tryVerify(() => messages.showing, 5000)
            const lines = messages.currentText.split("\n")
            compare(lines[0], "Export saved to file")
            verify(/Downloads\/zmk-Big-one-1-\d{14}-pack\.json$/.test(lines[1]), lines[1])
        }

        function test_theItemEditorOpensInTextModeWithTheTemplatesYaml() {
            const page = makeEditor(PackFixture.addManifest(manifest), recorder)
            const item = openItem(page, 0)
            compare(findChild(item.frame, "frameTitle").text, "Plan")
            verify(!item.editor.formMode)
            verify(field(item).text.indexOf("desc: Stretch for {{ minutes }} minutes") >= 0, field(item).text)
            compare(item.frame.menuItems.map(entry => entry.divider ? "-" : entry.text),
                    ["Form", "-", "Remove null keys", "Fill missing keys"])
            verify(findChild(item.frame, "copyButton").visible)
            // The preview renders the sample values, as YAML.
            const preview = findChild(item.frame, "previewText")
            verify(preview.text.indexOf("desc: Stretch for 20 minutes") >= 0, preview.text)
            compare(findChild(item.frame, "deleteButton").text, "Delete Plan")
        }

        function test_copyPutsTheTemplateAfterItWithTheNextId() {
            const id = PackFixture.addManifest(manifest)
            const stored = PackFixture.manifest(id)
            const page = makeEditor(id, recorder)
            const item = openItem(page, 0)
            mouseClick(findChild(item.frame, "copyButton"))
            tryCompare(recorder, "pendingCount", 1, 5000)
            const question = recorder.lastQuestion()
            compare(question.kind, "confirm")
            compare(question.title, "Copy")
            recorder.answerNext(true)
            // The editor closes; the copy stands right after its template, in the pack's draft only.
            tryCompare(recorder.closes, "length", 1, 5000)
            compare(page.model.planRows.length, 3)
            compare(page.model.planRows[1].title, page.model.planRows[0].title)
            compare(findChild(page, "frameTitle").text, "Edit Plan Pack *")
            compare(PackFixture.manifest(id), stored)
            // It took the next free id (the pack has 1 and 2).
            const copy = openItem(page, 1)
            verify(field(copy).text.indexOf("id: 3") >= 0, field(copy).text)
            verify(field(copy).text.indexOf("desc: Stretch for {{ minutes }} minutes") >= 0, field(copy).text)
        }

        function test_copyWithUnsavedChangesAsksToSaveFirst() {
            const page = makeEditor(PackFixture.addManifest(manifest), recorder)
            const item = openItem(page, 0)
            field(item).text = "id: 1\ndesc: Walk\n"
            mouseClick(findChild(item.frame, "copyButton"))
            tryCompare(recorder, "pendingCount", 1, 5000)
            compare(recorder.lastQuestion().title, "Save before copying")
            recorder.answerNext(true)
            tryCompare(recorder, "pendingCount", 0, 5000)
            compare(recorder.closes.length, 0)
            compare(page.model.planRows.length, 2)
        }

        function test_saveRefusesTextThatDoesNotReadAndWritesBackWhatDoes() {
            const id = PackFixture.addManifest(manifest)
            const stored = PackFixture.manifest(id)
            const page = makeEditor(id, recorder)
            const item = openItem(page, 0)
            field(item).text = "- desc: Walk\n"
            mouseClick(findChild(item.frame, "saveButton"))
            tryVerify(() => findChild(item.frame, "problemsPanel").visible, 5000)
            compare(findChild(item.frame, "problemsText").text.indexOf("Format error: YAML/JSON root must be a mapping")
                    >= 0, true)
            compare(recorder.closes.length, 0)

            field(item).text = "id: 1\ndesc: Walk\ntrigger:\n  - pattern: DateRP\n    every: [day]\n"
            mouseClick(findChild(item.frame, "saveButton"))
            tryCompare(recorder.closes, "length", 1, 5000)
            compare(page.model.planRows[0].title, "Walk")
            compare(page.model.planRows.length, 2)
            compare(findChild(page, "frameTitle").text, "Edit Plan Pack *")
            compare(PackFixture.manifest(id), stored)
        }

        function test_leavingTextModeOnATemplateThatDoesNotRenderStays() {
            const page = makeEditor(PackFixture.addManifest(manifest), recorder)
            const item = openItem(page, 1)
            chooseMenu(item.frame, "toggleMode")
            tryCompare(recorder.messages, "length", 1)
            verify(recorder.messages[0].startsWith("render failed: "), recorder.messages[0])
            verify(!item.editor.formMode)
            verify(field(item) !== null)
            // The preview shows the rendered text as it came: no JSON.
            const preview = findChild(item.frame, "previewText")
            verify(preview.text.indexOf("{{ nowhere }}") >= 0 || preview.text.indexOf("{{nowhere}}") >= 0, preview.text)
        }

        function pickAnswer(item, button, answer) {
            mouseClick(findChild(item.frame, button))
            tryCompare(recorder, "pendingCount", 1, 5000)
            recorder.answerNext(answer)
            tryCompare(recorder, "pendingCount", 0, 5000)
            wait(0)
        }

        function test_theSnippetButtonsInsertWhatQualifies() {
            const page = makeEditor(PackFixture.addManifest(manifest), recorder)
            const item = openItem(page, 0)
            const start = field(item).text
            pickAnswer(item, "insertColor", 0xFF2196F3)
            // The field never had a cursor: the number is appended.
            tryCompare(field(item), "text", start + "4280391411")
            pickAnswer(item, "insertColor", StylePalette.noColorChoice)
            pickAnswer(item, "insertDuration", 0)
            pickAnswer(item, "insertStartTime", "")
            pickAnswer(item, "insertTags", undefined)
            compare(field(item).text, start + "4280391411")
            pickAnswer(item, "insertDuration", 5400)
            compare(field(item).text, start + "42803914111h30m")
            mouseClick(findChild(item.frame, "insertBraces"))
            compare(field(item).text, start + "42803914111h30m{{}}")
            compare(field(item).cursorPosition, field(item).text.length)
            verify(findChild(item.frame, "frameTitle").text.endsWith(" *"))
        }

        function test_theStartTimeDialogAnswersOnlyAConfirmedValue() {
            const answers = []
            const empty = createTemporaryObject(startTimeComponent, scene)
            empty.done.connect(value => answers.push(value))
            empty.open()
            tryVerify(() => empty.opened)
            verify(findChild(empty, "packStartTimeField"))
            mouseClick(findChild(empty, "startTimeConfirm"))
            tryCompare(answers, "length", 1)
            compare(answers[0], undefined)

            const typed = createTemporaryObject(startTimeComponent, scene)
            typed.done.connect(value => answers.push(value))
            typed.open()
            tryVerify(() => typed.opened)
            findChild(typed, "packStartTimeField").edited("08:30")
            mouseClick(findChild(typed, "startTimeConfirm"))
            tryCompare(answers, "length", 2)
            compare(answers[1], "08:30")
        }

        function test_theFormsStartTimeReachesTheText() {
            const page = makeEditor(PackFixture.addManifest(manifest), recorder)
            const item = openItem(page, 0)
            chooseMenu(item.frame, "toggleMode")
            tryVerify(() => item.editor.formMode)
            const row = findChild(item.frame, "startTimeRow")
            verify(row)
            compare(row.at, null)
            row.edited("09:15")
            compare(item.editor.at, "09:15")
            verify(item.editor.dirty)
            chooseMenu(item.frame, "toggleMode")
            tryVerify(() => !item.editor.formMode)
            verify(/at: "?09:15"?/.test(field(item).text), field(item).text)
            verify(field(item).text.indexOf("{{ minutes }}") >= 0)
        }

        function test_theFormListsTheTriggersWithoutMatchChips() {
            const page = makeEditor(PackFixture.addManifest(manifest), recorder)
            const item = openItem(page, 0)
            verify(!item.editor.dirty)
            chooseMenu(item.frame, "toggleMode")
            tryVerify(() => item.editor.formMode)
            const form = findChild(item.frame, "packPlanFormBody")
            verify(form)
            tryVerify(() => findChild(form, "triggerRow1") !== null)
            compare(findChild(form, "matchChips"), null)
            compare(findChild(form, "matchAny"), null)
            compare(findChild(form, "markerNotice").text,
                    "Template markup in: desc. Editing these fields here replaces their markup.")
            verify(!findChild(item.frame, "frameTitle").text.endsWith(" *"))

            // The trigger dialog closed without saving changes nothing.
            mouseClick(findChild(form, "triggerRow0"))
            tryCompare(recorder, "pendingCount", 1, 5000)
            recorder.answerNext(undefined)
            tryCompare(recorder, "pendingCount", 0, 5000)
            compare(item.editor.triggers.count, 2)
            verify(!findChild(item.frame, "frameTitle").text.endsWith(" *"))

            // Back to the text: the markup of the description is still there.
            chooseMenu(item.frame, "toggleMode")
            tryVerify(() => !item.editor.formMode)
            verify(field(item).text.indexOf("{{ minutes }}") >= 0, field(item).text)
        }
    }

    TestCase {
        name: "PackPlanItemShots"
        when: windowShown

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

        function cleanup() {
            Shell.setLocale("en")
            Shell.setThemeMode(1)
            PackFixture.clear()
            scene.width = 480
        }

        function test_item_data() {
            return [
                { tag: "en-light", locale: "en", dark: false, width: 480 },
                { tag: "en-dark", locale: "en", dark: true, width: 480 },
                { tag: "zh-narrow", locale: "zh", dark: false, width: 320 },
                { tag: "ja-dark", locale: "ja", dark: true, width: 420 },
                { tag: "es-light", locale: "es", dark: false, width: 400 },
            ]
        }

        function test_item(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            PackFixture.clear()
            const page = createTemporaryObject(editorComponent, scene,
                                               { packId: PackFixture.addManifest(manifest), port: recorder })
            tryVerify(() => page.model.loaded)
            const item = createTemporaryObject(itemComponent, scene, { packEditor: page.model, index: 0 })
            item.open()
            tryVerify(() => item.opened && item.editor.loaded)
            waitForRendering(item.contentItem, 500)
            save("pack_plan_item_text_" + data.tag + ".png")
            if (data.tag === "en-light" || data.tag === "ja-dark") {
                const menu = findChild(item.frame, "frameMenu")
                menu.open()
                tryVerify(() => menu.opened)
                waitForRendering(item.contentItem, 300)
                save("pack_plan_item_menu_" + data.tag + ".png")
                menu.close()
                tryVerify(() => !menu.visible)
            }
            item.editor.menuSelected("toggleMode")
            tryVerify(() => item.editor.formMode)
            waitForRendering(item.contentItem, 500)
            save("pack_plan_item_form_" + data.tag + ".png")
            item.close()
            tryVerify(() => !item.visible)
        }
    }
}
