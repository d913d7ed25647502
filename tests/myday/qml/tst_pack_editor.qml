import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Pack
import Zelmarik.Test

// The plan pack editor on the shell's database: the title's " *" after an edit, the binding warning, the "More"
// rows (a device the sync repository lists named in "Last Modified By"), the variable and plan rows, the variable
// editor and its Copy, the public tag dialog, Save with the re-install of a bound category, Copy adding a second pack
// and the route of an unknown pack. On a real window system (the Xvfb run) the
// editor with two variables, three plans and two public tags is saved into the build folder (pack_editor_*.png).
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

    RecordingScreenPort {
        id: recorder
    }

    RecordingScreenPort {
        id: copyRecorder
    }

    Component {
        id: editorComponent
        PlanPackEditPage {
            anchors.fill: parent
        }
    }

    Component {
        id: variableEditorComponent
        PackVariableEditorPage {}
    }

    Component {
        id: tagDialogComponent
        PublicTagDialog {}
    }

    Component {
        id: rootComponent
        AppRoot {
            anchors.fill: parent
        }
    }

    // Two variables (one boolean), three plans (one with max_count, one that is off only when "weekend" is true, one
    // with a description list) and two public tags.
    readonly property string sampleManifest: JSON.stringify({
        name: "Morning routine",
        description: "Wake up, stretch, plan the day",
        package_version: "1.2.0",
        author: "",
        variables: [
            { var_name: "minutes", name: "Minutes", type: "integer", default: 20 },
            { var_name: "weekend", name: "On weekends", type: "boolean", default: false }
        ],
        plans: [
            { id: 1, desc: "Stretch for {{ minutes }} minutes", tag: ["body", "morning"], max_count: 3,
              trigger: [{ pattern: "DateRP", every: ["day"] }] },
            { id: 2, desc: "Plan the day", tag: ["morning"], comment: "Before breakfast",
              off: "{% if weekend %}true{% else %}false{% endif %}",
              trigger: [{ pattern: "DateRP", every: ["day"] }] },
            { id: 3, desc: ["Read", "Walk"], tag: ["_internal"], trigger: [{ pattern: "DateRP", every: ["day"] }] }
        ],
        public_tags: [{ name: "morning", description: "Morning plans" }, { name: "body", description: "" }]
    })

    function plainManifest(extra) {
        return JSON.stringify(Object.assign({
            name: "Walks",
            package_version: "1.0",
            plans: [{ id: 1, desc: "Walk", trigger: [{ pattern: "DateRP", every: ["day"] }] }]
        }, extra || {}))
    }

    TestCase {
        id: test
        name: "PackEditor"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            PackFixture.clear()
            recorder.reset()
            copyRecorder.reset()
        }

        function cleanup() {
            PackFixture.clear()
            AccountFixture.reset()
        }

        function makeEditor(id, properties) {
            const page = createTemporaryObject(editorComponent, scene,
                                               Object.assign({ packId: id, port: recorder }, properties || {}))
            verify(page)
            tryVerify(() => page.model.loaded)
            verify(page.model.found)
            return page
        }

        function rowTitle(page, name) {
            const row = findChild(page, name)
            verify(row, name)
            return [findChild(row, "rowTitle").text, findChild(row, "rowSubtitle").visible
                    ? findChild(row, "rowSubtitle").text : ""]
        }

        function test_anEditMarksTheTitleAndSaveStoresAndReinstalls() {
            const id = PackFixture.addManifest(plainManifest())
            PackFixture.addCategory("Walks", { pack: id })
            const page = makeEditor(id)
            const title = findChild(page, "frameTitle")
            compare(title.text, "Edit Plan Pack")
            compare(findChild(page, "packNameField").text, "Walks")
            const subtitle = findChild(page, "frameSubtitle")
            compare(subtitle.text, "Walks")
            findChild(page, "packNameField").text = "Long walks"
            compare(title.text, "Edit Plan Pack *")
            // The pack's name follows the field under the title.
            compare(subtitle.text, "Long walks")
            page.model.addPlan()
            mouseClick(findChild(page, "saveButton"))
            tryCompare(recorder.closes, "length", 1)
            compare(JSON.parse(PackFixture.manifest(id)).name, "Long walks")
            // The new template has no description: it is not stored, so the category keeps its one plan.
            compare(JSON.parse(PackFixture.manifest(id)).plans.length, 1)
            compare(PackFixture.categories()[0].plans, 1)
        }

        function test_theBindingWarningAndTheMoreRows() {
            const page = makeEditor(PackFixture.addManifest(sampleManifest))
            verify(findChild(page, "bindingWarning").visible)
            compare(findChild(page, "bindingWarningText").text,
                    "Uses a \"one time on\" or a description list; cannot be bound to a plan category")
            mouseClick(findChild(page, "packMoreHeader"))
            compare(findChild(findChild(page, "authorRow"), "moreValue").text, "You")
            compare(findChild(findChild(page, "packageVersionRow"), "moreValue").text, "1.2.0")
            const idempotency = findChild(page, "idempotencyRow")
            compare(findChild(idempotency, "moreLabel").text, "Not idempotent")
            // max_count and the list description are named; "off" only comes with weekend true and is not.
            compare(findChild(idempotency, "moreExplanation").text, "Not idempotent, because max_count, desc is used.")

            const plain = makeEditor(PackFixture.addManifest(plainManifest()))
            verify(!findChild(plain, "bindingWarning").visible)
        }

        // The value of the "More" section's sync row labelled `label`.
        function syncValue(page, label) {
            const rows = page.model.syncRows
            for (let i = 0; i < rows.count; ++i)
                if (rows.data(rows.index(i, 0), Qt.UserRole + 1) === label)
                    return rows.data(rows.index(i, 0), Qt.UserRole + 2)
            return undefined
        }

        function test_lastModifiedByNamesADeviceTheSyncServerLists() {
            const own = AccountFixture.useSyncServer()
            const phone = AccountFixture.serverDevices().find(device => !device.startsWith(own + " "))
            verify(phone !== undefined && phone.endsWith(" Phone"), String(phone))
            const id = PackFixture.addManifest(plainManifest())
            PackFixture.setLastModifiedBy(id, phone.split(" ")[0])
            compare(syncValue(makeEditor(id), "Last Modified By"), "Phone")
            // An id no device of the list has is shown as it is.
            const other = PackFixture.addManifest(plainManifest({ name: "Runs" }))
            PackFixture.setLastModifiedBy(other, "c-unknown")
            compare(syncValue(makeEditor(other), "Last Modified By"), "c-unknown")
        }

        function test_aFeatureOnlyUnderATrueBooleanNamesNothing() {
            const page = makeEditor(PackFixture.addManifest(plainManifest({
                variables: [{ var_name: "weekend", type: "boolean", default: false }],
                plans: [{ id: 1, desc: "Walk", off: "{% if weekend %}true{% else %}false{% endif %}",
                          trigger: [{ pattern: "DateRP", every: ["day"] }] }]
            })))
            mouseClick(findChild(page, "packMoreHeader"))
            const idempotency = findChild(page, "idempotencyRow")
            compare(findChild(idempotency, "moreLabel").text, "Not idempotent")
            verify(!findChild(idempotency, "moreExplanation").visible)
        }

        function test_variableAndPlanRows() {
            const page = makeEditor(PackFixture.addManifest(sampleManifest))
            tryVerify(() => findChild(page, "packVariableRow1") !== null)
            compare(rowTitle(page, "packVariableRow0"), ["minutes", "Minutes · Integer · Default: 20"])
            compare(rowTitle(page, "packVariableRow1"), ["weekend", "On weekends · Boolean · Default: false"])
            compare(rowTitle(page, "packPlanRow0"), ["Stretch for 20 minutes",
                                                     "body · morning · Not idempotent: max_count"])
            compare(rowTitle(page, "packPlanRow1"), ["Plan the day", "Before breakfast · morning"])
            compare(rowTitle(page, "packPlanRow2")[1], "_internal · Not idempotent: desc")
            // "Add Variable" adds a blank row titled "Variable Name".
            mouseClick(findChild(page, "addVariableRow"))
            tryVerify(() => findChild(page, "packVariableRow2") !== null)
            compare(rowTitle(page, "packVariableRow2"), ["Variable Name", "String"])
            compare(findChild(page, "frameTitle").text, "Edit Plan Pack *")
        }

        function test_theVariableEditorRefusesAnEmptyNameAndRetypesTheDefault() {
            const page = makeEditor(PackFixture.addManifest(sampleManifest))
            page.model.addVariable()
            const editor = createTemporaryObject(variableEditorComponent, scene,
                                                 { packEditor: page.model, index: 2 })
            editor.open()
            tryVerify(() => editor.opened)
            const frame = editor.contentItem
            findChild(frame, "varLabelField").text = "Count"
            mouseClick(findChild(frame, "saveButton"))
            tryVerify(() => findChild(frame, "problemsPanel").visible)
            verify(findChild(frame, "problemsText").text.indexOf("var_name cannot be empty") >= 0)
            verify(editor.opened)

            findChild(frame, "varNameField").text = "count"
            editor.editor.type = 1
            findChild(frame, "varDefaultField").text = " 42 "
            compare(editor.editor.defaultJson, "42")
            findChild(frame, "varDefaultField").text = "4.2"
            compare(editor.editor.defaultJson, "\"4.2\"")
            editor.editor.type = 2
            findChild(frame, "varDefaultField").text = "true"
            compare(editor.editor.defaultJson, "true")
            mouseClick(findChild(frame, "saveButton"))
            tryVerify(() => !editor.opened)
            compare(page.model.variableRows[2].varName, "count")
            compare(page.model.variableRows[2].defaultText, "true")
        }

        function test_theVariableEditorsCopyFollowsTheVariableNamedApart() {
            const id = PackFixture.addManifest(sampleManifest)
            const page = makeEditor(id)
            const editor = createTemporaryObject(variableEditorComponent, scene, { packEditor: page.model, index: 0 })
            editor.open()
            tryVerify(() => editor.opened)
            const frame = editor.contentItem
            const copyButton = findChild(frame, "copyButton")
            verify(copyButton.visible)
            mouseClick(copyButton)
            let question = null
            tryVerify(() => (question = findChild(scene, "confirmDialog")) !== null && question.opened)
            compare(question.title, "Copy")
            mouseClick(findChild(question.footer, "confirmDialogConfirm"))
            tryVerify(() => !editor.opened)
            const rows = page.model.variableRows
            compare(rows.length, 3)
            compare(rows.map(row => row.varName), ["minutes", "minutes_copy", "weekend"])
            compare(rows[1].defaultText, rows[0].defaultText)
            compare(findChild(page, "frameTitle").text, "Edit Plan Pack *")
            // Nothing is stored before the pack is saved.
            compare(JSON.parse(PackFixture.manifest(id)).variables.length, 2)
        }

        function test_thePublicTagDialog() {
            const page = makeEditor(PackFixture.addManifest(sampleManifest))
            // Candidates: the plans' tags without the "_" ones, sorted.
            compare(page.model.publicTagCandidates(), ["body", "morning"])
            const added = createTemporaryObject(tagDialogComponent, scene, { isNew: true, candidates: [] })
            added.open()
            tryVerify(() => added.opened)
            verify(!findChild(added, "tagSearchButton").visible)
            verify(!findChild(added, "tagDelete").visible)
            compare(added.title, "Add Public Tag")
            const existing = createTemporaryObject(tagDialogComponent, scene,
                                                   { isNew: false, initialName: "body", candidates: ["body"] })
            existing.open()
            tryVerify(() => existing.opened)
            verify(findChild(existing, "tagSearchButton").visible)
            verify(findChild(existing, "tagDelete").visible)
            compare(findChild(existing, "tagNameField").text, "body")

            // The answers: blanks add nothing, an emptied name keeps the tag, a name is trimmed, "delete" removes.
            page.model.applyPublicTagAnswer(-1, { name: "   ", description: "x" })
            compare(page.model.publicTagNames, ["morning", "body"])
            page.model.applyPublicTagAnswer(1, { name: "", description: "x" })
            compare(page.model.publicTagNames, ["morning", "body"])
            page.model.applyPublicTagAnswer(-1, { name: " focus ", description: "" })
            compare(page.model.publicTagNames, ["morning", "body", "focus"])
            page.model.applyPublicTagAnswer(0, "delete")
            compare(page.model.publicTagNames, ["body", "focus"])
            compare(findChild(page, "publicTag1").text, "focus")
        }

        function test_copyAddsASecondPack() {
            const id = PackFixture.addManifest(plainManifest())
            const page = makeEditor(id)
            mouseClick(findChild(page, "copyButton"))
            tryCompare(recorder.questions, "length", 1)
            compare(recorder.lastQuestion().kind, "confirm")
            recorder.answerNext(true)
            tryCompare(recorder.questions, "length", 2)
            const question = recorder.lastQuestion()
            compare(question.kind, "page")
            compare(question.page, "qrc:/Zelmarik/Pack/PlanPackCopyPage.qml")
            // The copy's own editor.
            const copy = makeEditor(question.properties.packId, { copy: true, port: copyRecorder })
            compare(findChild(copy, "frameTitle").text, "New Plan Pack *")
            mouseClick(findChild(copy, "saveButton"))
            tryCompare(copyRecorder.closes, "length", 1)
            compare(PackFixture.packs().length, 2)
            compare(PackFixture.packs()[1].name, "Walks")
            // The first editor closes once the copy was saved.
            recorder.answerNext(true)
            tryCompare(recorder.closes, "length", 1)
        }

        function test_anUnknownPackShowsNotFound() {
            const root = createTemporaryObject(rootComponent, scene)
            verify(root)
            const id = PackFixture.addManifest(plainManifest())
            Shell.router.go("/plan-packs/" + id)
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName === "planPackEditPage")
            Shell.router.go("/plan-packs/AAAAAAAAAAAAAAAAAAAAAA")
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName !== "planPackEditPage")
            tryVerify(() => findChild(root.routerView.currentItem, "") !== null)
            const texts = []
            const walk = item => {
                if (item.text !== undefined)
                    texts.push(String(item.text))
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(root.routerView.currentItem)
            verify(texts.indexOf("Plan pack not found") >= 0, texts.join(" | "))
            Shell.router.go("/")
        }
    }

    TestCase {
        name: "PackEditorShots"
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

        function test_editor_data() {
            return [
                { tag: "en-light", locale: "en", dark: false, width: 480 },
                { tag: "en-dark", locale: "en", dark: true, width: 480 },
                { tag: "zh-narrow", locale: "zh", dark: false, width: 320 },
                { tag: "ja-dark", locale: "ja", dark: true, width: 420 },
                { tag: "es-light", locale: "es", dark: false, width: 400 },
            ]
        }

        function test_editor(data) {
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            PackFixture.clear()
            const page = createTemporaryObject(editorComponent, scene,
                                               { packId: PackFixture.addManifest(sampleManifest), port: recorder })
            tryVerify(() => page.model.loaded)
            mouseClick(findChild(page, "packMoreHeader"))
            waitForRendering(page, 500)
            save("pack_editor_" + data.tag + ".png")
            if (data.tag === "en-light") {
                // The lower half: the public tags and "More".
                const f = findFlickable(page)
                if (f) {
                    f.contentY = Math.max(0, f.contentHeight - f.height)
                    waitForRendering(page, 300)
                    save("pack_editor_en-light_end.png")
                }
            }
            if (data.tag === "en-light" || data.tag === "ja-dark" || data.tag === "zh-narrow") {
                const editor = createTemporaryObject(variableEditorComponent, scene,
                                                     { packEditor: page.model, index: 0 })
                editor.open()
                tryVerify(() => editor.opened)
                waitForRendering(editor.contentItem, 300)
                save("pack_variable_editor_" + data.tag + ".png")
                editor.close()
                tryVerify(() => !editor.visible)
                const dialog = createTemporaryObject(tagDialogComponent, scene, {
                    isNew: false, initialName: "morning", initialDescription: "Morning plans",
                    candidates: page.model.publicTagCandidates() })
                dialog.open()
                tryVerify(() => dialog.opened)
                wait(250)
                save("pack_public_tag_" + data.tag + ".png")
                dialog.close()
            }
        }

        function findFlickable(item) {
            if (item instanceof Flickable)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findFlickable(item.children[i])
                if (found)
                    return found
            }
            return null
        }
    }
}
