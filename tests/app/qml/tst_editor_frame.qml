import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Test

// The editor frame over a test editor and a recording port: its flows (back, Save, Cancel, Copy, Delete, Restore,
// Del Forever), what it shows when, and the system back through the application root.
Item {
    id: scene
    width: 700
    height: 560

    Component {
        id: frameComponent
        EntityEditorFrame {
            anchors.fill: parent
            title: "Edit Thing"
            editor: TestEditModel {}
            port: RecordingScreenPort {}
            deleteTitle: "Delete Thing"
            deleteMessage: "The thing"
            copyMessage: "Copy"
            Label {
                text: "fields"
            }
        }
    }

    Component {
        id: rootComponent
        AppRoot {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "EditorFrame"
        when: windowShown

        function init() {
            Shell.setLocale("en")
        }

        function makeFrame(properties) {
            const frame = createTemporaryObject(frameComponent, scene, properties || {})
            verify(frame)
            return frame
        }

        function button(frame, name) {
            // A part that a view or a loader makes at its next layout may not be there yet.
            let found = null
            tryVerify(() => (found = findChild(frame, name)) !== null, 5000, name)
            return found
        }

        // Settles a flow: every question the row answers in order, then the end of the flow.
        function play(frame, answers) {
            for (let i = 0; i < answers.length; ++i) {
                tryCompare(frame.port, "pendingCount", 1)
                frame.port.answerNext(answers[i])
            }
            tryCompare(frame.actions, "busy", false)
            compare(frame.port.pendingCount, 0)
        }

        function questionKinds(port) {
            return port.questions.map(q => q.kind === "confirm" ? "confirm:" + q.title : q.kind).join(",")
        }

        function closesText(port) {
            return port.closes.map(v => v === undefined ? "none" : String(v)).join(",")
        }

        function test_flows_data() {
            return [
                { tag: "clean back closes without a question", control: "frameBack", answers: [],
                  questions: "", calls: "", closes: "none" },
                { tag: "dirty back, question dismissed: stays", dirty: true, control: "frameBack",
                  answers: [undefined], questions: "unsavedChanges", calls: "", closes: "" },
                { tag: "dirty back, Discard: closes with none", dirty: true, control: "frameBack", answers: [false],
                  questions: "unsavedChanges", calls: "", closes: "none" },
                { tag: "dirty back, Save: saves, closes with true", dirty: true, control: "frameBack", answers: [true],
                  questions: "unsavedChanges", calls: "save", closes: "true" },
                { tag: "dirty back, Save with problems: stays", dirty: true, problems: ["No name", "No day"],
                  control: "frameBack", answers: [true], questions: "unsavedChanges", calls: "", closes: "",
                  panel: "No name\nNo day" },
                { tag: "dirty back, Save failing: stays", dirty: true, failure: "Disk full", control: "frameBack",
                  answers: [true], questions: "unsavedChanges", calls: "save", closes: "", panel: "Error: Disk full" },
                { tag: "Save with problems shows them and stays", dirty: true, problems: ["No name"],
                  control: "saveButton", answers: [], questions: "", calls: "", closes: "", panel: "No name" },
                { tag: "a failing Save stays with its message", dirty: true, failure: "Disk full",
                  control: "saveButton", answers: [], questions: "", calls: "save", closes: "",
                  panel: "Error: Disk full" },
                { tag: "a succeeding Save closes with true", dirty: true, control: "saveButton", answers: [],
                  questions: "", calls: "save", closes: "true" },
                { tag: "Save without changes writes nothing", control: "saveButton", answers: [], questions: "",
                  calls: "", closes: "true" },
                { tag: "Save without changes ignores problems", problems: ["No name"], control: "saveButton",
                  answers: [], questions: "", calls: "", closes: "true" },
                { tag: "Cancel closes a dirty page unasked", dirty: true, control: "cancelButton", answers: [],
                  questions: "", calls: "", closes: "none" },
                { tag: "Copy with changes only informs", dirty: true, control: "copyButton", answers: [true],
                  questions: "confirm:Save before copying", calls: "", closes: "" },
                { tag: "Copy confirmed copies and closes with none", control: "copyButton", answers: [true],
                  questions: "confirm:Copy", calls: "copy", closes: "none" },
                { tag: "Copy that copied nothing stays", copyAnswer: false, control: "copyButton", answers: [true],
                  questions: "confirm:Copy", calls: "copy", closes: "" },
                { tag: "Copy dismissed does nothing", control: "copyButton", answers: [undefined],
                  questions: "confirm:Copy", calls: "", closes: "" },
                { tag: "Delete confirmed closes with false", control: "deleteButton", answers: [true],
                  questions: "confirm:Delete Thing", calls: "delete", closes: "false" },
                { tag: "Delete answered Cancel does nothing", control: "deleteButton", answers: [false],
                  questions: "confirm:Delete Thing", calls: "", closes: "" },
                { tag: "only exactly true confirms", control: "deleteButton", answers: ["true"],
                  questions: "confirm:Delete Thing", calls: "", closes: "" },
                { tag: "a failing Delete stays with its message", failure: "Locked", control: "deleteButton",
                  answers: [true], questions: "confirm:Delete Thing", calls: "delete", closes: "",
                  panel: "Error: Locked" },
                { tag: "Restore closes with none", deleted: true, control: "restoreButton", answers: [true],
                  questions: "confirm:Restore", calls: "restore", closes: "none" },
                { tag: "Del Forever closes with none", deleted: true, control: "deleteForeverButton",
                  answers: [true], questions: "confirm:Del Forever", calls: "deleteForever", closes: "none" },
            ]
        }

        function test_flows(data) {
            const frame = makeFrame()
            const model = frame.editor
            if (data.problems)
                model.testProblems = data.problems
            if (data.failure)
                model.failure = data.failure
            if (data.copyAnswer === false)
                model.copyAnswer = false
            if (data.deleted) {
                model.testDeleted = true
                model.offersRestore = true
                model.offersDeleteForever = true
            }
            if (data.dirty)
                model.text = "changed"
            // The row lays its buttons out anew for a deleted record.
            Settle.settle(frame)
            mouseClick(button(frame, data.control))
            play(frame, data.answers)
            compare(questionKinds(frame.port), data.questions)
            compare(model.calls.join(","), data.calls)
            compare(closesText(frame.port), data.closes)
            compare(frame.actions.problemsText, data.panel || "")
            compare(findChild(frame, "problemsPanel").visible, data.panel !== undefined)
        }

        function test_questionTexts() {
            const frame = makeFrame()
            mouseClick(button(frame, "deleteButton"))
            tryCompare(frame.port, "pendingCount", 1)
            let q = frame.port.lastQuestion()
            compare([q.title, q.message, q.confirmText, q.showCancel].join("|"), "Delete Thing|The thing|Delete|true")
            frame.port.answerNext(undefined)
            tryCompare(frame.actions, "busy", false)

            frame.editor.text = "changed"
            mouseClick(button(frame, "copyButton"))
            tryCompare(frame.port, "pendingCount", 1)
            q = frame.port.lastQuestion()
            compare([q.title, q.message, q.confirmText, q.showCancel].join("|"),
                    "Save before copying|Please save your changes before copying.|Confirm|false")
            frame.port.answerNext(true)
            tryCompare(frame.actions, "busy", false)

            // A copy page asks whether to create the copy.
            frame.editor.testCopyMode = true
            mouseClick(button(frame, "frameBack"))
            tryCompare(frame.port, "pendingCount", 1)
            compare(frame.port.lastQuestion().copy, true)
            frame.port.answerNext(undefined)
            tryCompare(frame.actions, "busy", false)
        }

        function test_buttonsWaitWhileAnActionRuns() {
            const frame = makeFrame()
            frame.editor.hold = true
            frame.editor.text = "changed"
            const save = button(frame, "saveButton")
            mouseClick(save)
            tryCompare(frame.actions, "busy", true)
            verify(!save.enabled)
            verify(!button(frame, "cancelButton").enabled)
            verify(!button(frame, "frameBack").enabled)
            verify(!button(frame, "deleteButton").enabled)
            // A second press (or another action) runs nothing.
            frame.actions.save()
            frame.actions.cancel()
            compare(frame.editor.calls.join(","), "save")
            compare(frame.port.closes.length, 0)
            frame.editor.release()
            tryCompare(frame.actions, "busy", false)
            compare(frame.editor.calls.join(","), "save")
            compare(closesText(frame.port), "true")
        }

        function test_titleMarksUnsavedChanges() {
            const frame = makeFrame()
            const title = findChild(frame, "frameTitle")
            compare(title.text, "Edit Thing")
            frame.editor.text = "changed"
            compare(title.text, "Edit Thing *")
            frame.editor.text = ""
            compare(title.text, "Edit Thing")
        }

        function test_bottomRow_data() {
            return [
                { tag: "live record", deleted: false, restore: true, forever: true, shown: "deleteButton,copyButton" },
                { tag: "live, no copy", deleted: false, canCopy: false, shown: "deleteButton" },
                { tag: "live, delete not shown", deleted: false, showDelete: false, shown: "copyButton" },
                { tag: "deleted with both", deleted: true, restore: true, forever: true,
                  shown: "deleteForeverButton,restoreButton" },
                { tag: "deleted without restore", deleted: true, restore: false, forever: true,
                  shown: "deletedText" },
                { tag: "deleted without delete forever", deleted: true, restore: true, forever: false,
                  shown: "deletedText" },
            ]
        }

        function test_bottomRow(data) {
            const frame = makeFrame({ showDelete: data.showDelete !== false })
            frame.editor.testDeleted = data.deleted
            frame.editor.offersRestore = data.restore === true
            frame.editor.offersDeleteForever = data.forever === true
            frame.editor.testCanCopy = data.canCopy !== false
            const names = ["deleteButton", "deleteForeverButton", "deletedText", "copyButton", "restoreButton"]
            compare(names.filter(n => findChild(frame, n).visible).join(","), data.shown)
            if (data.shown === "deletedText")
                compare(findChild(frame, "deletedText").text, "Has been deleted.")
        }

        function test_bottomRowHidesOrGivesWay() {
            const hidden = makeFrame({ showBottomActions: false })
            verify(!findChild(hidden, "recordActions").visible)
            const bottom = Qt.createQmlObject(
                'import QtQuick; Component { Rectangle { objectName: "customBottom"; implicitHeight: 40 } }', scene)
            const replaced = makeFrame({ bottomArea: bottom })
            verify(!findChild(replaced, "recordActions").visible)
            tryVerify(() => findChild(replaced, "customBottom") !== null)
        }

        function test_deleteLabelFollowsTheKind_data() {
            return [
                { tag: "plan", kind: "plan", label: "Delete Plan" },
                { tag: "trigger", kind: "trigger", label: "Delete Trigger" },
                { tag: "category", kind: "category", label: "Delete Category" },
                { tag: "progress", kind: "progress", label: "Delete Progress Account" },
                { tag: "planPack", kind: "planPack", label: "Delete Plan Pack" },
                { tag: "planPackVariable", kind: "planPackVariable", label: "Delete Variable" },
                { tag: "task", kind: "task", label: "Delete Task" },
                { tag: "ptask", kind: "ptask", label: "Delete Task" },
                { tag: "clipping", kind: "clipping", label: "Delete Task" },
            ]
        }

        function test_deleteLabelFollowsTheKind(data) {
            const frame = makeFrame()
            frame.editor.testKind = data.kind
            compare(button(frame, "deleteButton").text, data.label)
        }

        // With room to spare, the bottom row's labels are whole in every language: a layout gives whole pixels,
        // and a button held to its fractional implicit width was a fraction short and elided ("ELIMINAR TAR...").
        function test_theBottomLabelsAreWholeWithRoom_data() {
            const rows = []
            for (const locale of ["en", "es", "ja", "zh"])
                for (const kind of ["plan", "trigger", "category", "progress", "planPack", "planPackVariable", "task"])
                    rows.push({ tag: locale + ", " + kind, locale: locale, kind: kind })
            return rows
        }

        function test_theBottomLabelsAreWholeWithRoom(data) {
            Shell.setLocale(data.locale)
            const frame = makeFrame()
            frame.editor.testKind = data.kind
            for (const name of ["deleteButton", "copyButton"]) {
                const b = button(frame, name)
                tryVerify(() => b.width > 0 && b.contentItem.width > 0)
                tryVerify(() => b.width >= b.implicitWidth, 5000,
                          name + " \"" + b.text + "\": " + b.width + " < " + b.implicitWidth)
            }
        }

        // On a page that shows the picture (no background of its own) the record actions stand on the theme's
        // background, where "Delete" and "Copy" read at 4.5:1, in both themes.
        function test_theRecordActionsStandOnTheBackground_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
        }

        function test_theRecordActionsStandOnTheBackground(data) {
            const wasDark = Theme.dark
            Theme.dark = data.dark
            const frame = makeFrame()
            frame.background = null
            frame.Material.theme = data.dark ? Material.Dark : Material.Light
            const band = findChild(frame, "recordActionsBand")
            verify(band && band.visible)
            compare(band.color, Theme.background)
            for (const name of ["deleteButton", "copyButton"]) {
                const b = button(frame, name)
                const inside = b.mapToItem(band, 0, 0)
                verify(inside.y >= 0 && inside.y + b.height <= band.height, name + " outside its band")
                verify(Theme.contrast(b.Material.foreground, band.color) >= 4.5,
                       name + ": " + Theme.contrast(b.Material.foreground, band.color))
            }
            Theme.dark = wasDark
        }

        function test_resolveConflict_data() {
            const id = "AAECAwQFBgcICQoLDA0ODw"
            return [
                { tag: "task in conflict", kind: "task", uuid: id, conflict: true, type: "task" },
                { tag: "category in conflict", kind: "category", uuid: id, conflict: true, type: "catg" },
                { tag: "plan pack in conflict", kind: "planPack", uuid: id, conflict: true, type: "planPack" },
                { tag: "not in conflict", kind: "task", uuid: id, conflict: false, type: "" },
                { tag: "a new record", kind: "plan", uuid: "", conflict: true, type: "" },
                { tag: "a trigger", kind: "trigger", uuid: id, conflict: true, type: "" },
                { tag: "a pack variable", kind: "planPackVariable", uuid: id, conflict: true, type: "" },
                { tag: "a virtual task", kind: "ptask", uuid: id, conflict: true, type: "" },
            ]
        }

        function test_resolveConflict(data) {
            const frame = makeFrame()
            frame.editor.testKind = data.kind
            frame.editor.testUuid = data.uuid
            frame.editor.testConflict = data.conflict
            const resolve = findChild(frame, "resolveConflictButton")
            compare(resolve.visible, data.type !== "")
            if (data.type === "")
                return
            mouseClick(resolve)
            tryCompare(frame.port, "pendingCount", 1)
            const q = frame.port.lastQuestion()
            compare(q.kind, "push")
            compare(q.name, "syncResolve")
            compare(q.parameters.type, data.type)
            compare(q.parameters.uuid, data.uuid)
            // The frame does not wait for the conflict page: its buttons stay usable.
            verify(!frame.actions.busy)
            frame.port.answerNext(undefined)
        }

        function test_menu() {
            const frame = makeFrame()
            verify(!findChild(frame, "menuButton").visible)
            frame.menuItems = []
            verify(!findChild(frame, "menuButton").visible)
            frame.menuItems = [{ value: "export", text: "Export" }, { value: "source", text: "Change Source" }]
            const menuButton = findChild(frame, "menuButton")
            verify(menuButton.visible)
            let chosen = ""
            frame.menuSelected.connect(value => { chosen = value })
            mouseClick(menuButton)
            const menu = findChild(frame, "frameMenu")
            tryVerify(() => menu.opened)
            let entry = null
            tryVerify(() => (entry = findChild(menu.contentItem, "frameMenu_source")) !== null)
            compare(entry.text, "Change Source")
            mouseClick(entry)
            compare(chosen, "source")
        }

        function test_refusedSaveShowsThePreview() {
            const preview = Qt.createQmlObject(
                'import QtQuick; Component { Text { objectName: "previewText"; text: "Rendered plan" } }', scene)
            const frame = makeFrame({ preview: preview })
            frame.editor.text = "changed"
            frame.editor.testProblems = ["Bad rule"]
            mouseClick(button(frame, "saveButton"))
            tryCompare(frame.actions, "busy", false)
            verify(frame.actions.previewShown)
            tryVerify(() => findChild(frame, "previewText") !== null)
            compare(findChild(frame, "problemsText").text, "Bad rule")
            // The panel takes at most half of the frame's body.
            frame.editor.testProblems = Array.from({ length: 60 }, (_, i) => "Problem " + i)
            mouseClick(button(frame, "saveButton"))
            tryCompare(frame.actions, "busy", false)
            const panel = findChild(frame, "problemsPanel")
            verify(panel.height <= frame.availableHeight / 2 + 1, panel.height)
        }

        function test_textsInEachLanguage_data() {
            return [
                { tag: "en", locale: "en", texts: ["Cancel", "Save", "Delete Plan", "Copy", "Save Changes", "Discard",
                                                   "Style", "Color", "Show in banner", "Hide", "Separator", "Reminder"] },
                { tag: "es", locale: "es", texts: ["Cancelar", "Guardar", "Eliminar Plan", "Copiar", "Guardar cambios",
                                                   "Descartar", "Estilo", "Color", "Mostrar en banner", "Ocultar",
                                                   "Separador", "Recordatorio"] },
                { tag: "ja", locale: "ja", texts: ["キャンセル", "保存", "計画を削除", "コピー", "変更を保存", "破棄", "スタイル",
                                                   "色", "バナーに表示", "非表示", "区切り文字", "リマインダー"] },
                { tag: "zh", locale: "zh", texts: ["取消", "保存", "删除计划", "复制", "保存更改", "放弃", "样式", "颜色",
                                                   "在横幅显示", "隐藏", "分隔符", "提醒"] },
            ]
        }

        function test_textsInEachLanguage(data) {
            Shell.setLocale(data.locale)
            const frame = makeFrame()
            frame.editor.testKind = "plan"
            const section = Qt.createQmlObject('import Zelmarik.Controls; StyleSection {}', frame)
            section.editor = frame.editor
            section.styleModel.setReminder(true)
            const unsaved = Qt.createQmlObject('import Zelmarik.Controls; UnsavedChangesDialog {}', frame)
            const shown = [button(frame, "cancelButton").text, button(frame, "saveButton").text,
                           button(frame, "deleteButton").text, button(frame, "copyButton").text, unsaved.title,
                           findChild(unsaved.footer, "confirmDialogCancel").text,
                           findChild(section, "styleTitle").text, findChild(section, "styleColorLabel").text,
                           findChild(section, "styleShowInBanner").text, findChild(section, "styleHide").text,
                           findChild(section, "separatorTitle").text,
                           findChild(section, "styleSummaryText").text]
            compare(shown, data.texts)
            // The question's third button is the frame's "Cancel".
            compare(findChild(unsaved.footer, "confirmDialogDismiss").text, data.texts[0])
            unsaved.destroy()
            section.destroy()
        }


        // Closing the window with unsaved changes in an editor asks the editor's question first, over the editor:
        // "Cancel" keeps the window and the edit, "Discard" and "Save" let the page go and close the window (Save
        // after saving). Without unsaved changes the window closes at once.
        function test_closingTheWindowAsksAboutUnsavedChanges_data() {
            return [
                { tag: "Cancel keeps both", button: "confirmDialogDismiss", depth: 2, left: 0, calls: "" },
                { tag: "Discard closes", button: "confirmDialogCancel", depth: 1, left: 1, calls: "" },
                { tag: "Save saves, then closes", button: "confirmDialogConfirm", depth: 1, left: 1, calls: "save" },
            ]
        }

        function test_closingTheWindowAsksAboutUnsavedChanges(data) {
            Shell.router.go("/")
            const root = createTemporaryObject(rootComponent, scene)
            verify(root)
            let left = 0
            root.leaveRequested.connect(() => { ++left })
            Shell.router.push("/plan/AAECAwQFBgcICQoLDA0ODw/edit")
            let editor = null
            tryVerify(() => (editor = root.routerView.currentItem) && editor.objectName === "editorTestPage")
            // Nothing unsaved: the window may close.
            verify(root.mayClose())
            const model = editor.editor
            let calls = ""
            model.callsChanged.connect(() => { calls = model.calls.join(",") })
            model.text = "changed"
            // A clean page above the edited one goes back first.
            Shell.router.push("/plan/AAECAwQFBgcICQoLDA0ODw/edit")
            tryVerify(() => root.routerView.currentItem !== editor && root.routerView.depth === 3)
            const above = root.routerView.currentItem
            tryCompare(above.StackView, "status", StackView.Active)

            verify(!root.mayClose())
            tryCompare(Shell.router, "depth", 2)
            let dialog = null
            tryVerify(() => (dialog = findChild(editor, "unsavedChangesDialog")) !== null && dialog.opened)
            compare(dialog.title, "Save Changes")
            const texts = ["confirmDialogDismiss", "confirmDialogCancel", "confirmDialogConfirm"]
                .map(name => findChild(dialog.footer, name)).filter(b => b.visible).map(b => b.text)
            compare(texts, ["Cancel", "Discard", "Save"])
            // A second close while the question is open asks nothing more.
            verify(!root.mayClose())
            mouseClick(findChild(dialog.footer, data.button))
            tryVerify(() => !dialog.visible)
            tryCompare(Shell.router, "depth", data.depth)
            tryVerify(() => calls === data.calls)
            if (data.left > 0) {
                tryVerify(() => left === 1)
                // The page has gone: nothing holds the window any more.
                verify(root.mayClose())
            } else {
                compare(left, 0)
                verify(model.dirty)
                compare(root.routerView.currentItem, editor)
                // Asked again, it asks again: once the first question's answer has been handled (a close asked
                // while the editor still handles it asks nothing and the window stays), the question opens.
                tryVerify(() => findChild(editor, "unsavedChangesDialog") === null)
                tryVerify(() => !root.mayClose() && (dialog = findChild(editor, "unsavedChangesDialog")) !== null
                          && dialog.opened)
                mouseClick(findChild(dialog.footer, "confirmDialogDismiss"))
                tryVerify(() => !dialog.visible)
            }
            Shell.router.go("/")
        }

        // The program started on an editor (a route given at start): the editor is the stack's only page and cannot
        // be popped. "Discard" still lets the window close, and the next close asks nothing; "Cancel" first keeps
        // the window, and a later "Discard" closes it.
        function test_closingTheWindowOverTheOnlyPage_data() {
            return [
                { tag: "discard", cancelFirst: false },
                { tag: "cancel, then discard", cancelFirst: true },
            ]
        }

        function test_closingTheWindowOverTheOnlyPage(data) {
            Shell.router.go("/plan/AAECAwQFBgcICQoLDA0ODw/edit")
            const root = createTemporaryObject(rootComponent, scene)
            verify(root)
            let left = 0
            root.leaveRequested.connect(() => { ++left })
            let editor = null
            tryVerify(() => (editor = root.routerView.currentItem) && editor.objectName === "editorTestPage")
            compare(Shell.router.depth, 1)
            editor.editor.text = "changed"
            // A close asked while the editor still handles an earlier answer asks nothing: asked until it asks.
            const ask = () => {
                let dialog = null
                tryVerify(() => !root.mayClose() && (dialog = findChild(editor, "unsavedChangesDialog")) !== null
                          && dialog.opened)
                return dialog
            }
            if (data.cancelFirst) {
                const dialog = ask()
                mouseClick(findChild(dialog.footer, "confirmDialogDismiss"))
                tryVerify(() => !dialog.visible)
                tryVerify(() => findChild(editor, "unsavedChangesDialog") === null)
                compare(left, 0)
            }
            const dialog = ask()
            mouseClick(findChild(dialog.footer, "confirmDialogCancel"))
            tryVerify(() => left === 1)
            // The window closes now: the discarded page asks nothing more.
            verify(root.mayClose())
            verify(findChild(editor, "unsavedChangesDialog") === null || !findChild(editor, "unsavedChangesDialog").opened)
            Shell.router.go("/")
        }

        // Escape on a routed editor: a clean one closes; a dirty one asks, and the root does not pop it.
        function test_escapeRunsTheLeaveFlow() {
            Shell.router.go("/")
            const root = createTemporaryObject(rootComponent, scene)
            verify(root)
            Shell.router.push("/plan/AAECAwQFBgcICQoLDA0ODw/edit")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "editorTestPage")
            compare(Shell.router.depth, 2)
            page.editor.text = "changed"
            page.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "unsavedChangesDialog")) !== null && dialog.opened)
            compare(Shell.router.depth, 2)
            // "Discard" leaves the page.
            mouseClick(findChild(dialog.footer, "confirmDialogCancel"))
            tryCompare(Shell.router, "depth", 1)

            // A clean page closes at once on Escape, and on the mouse's back button.
            Shell.router.push("/plan/AAECAwQFBgcICQoLDA0ODw/edit")
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "editorTestPage")
            keyClick(Qt.Key_Escape)
            tryCompare(Shell.router, "depth", 1)
            verify(findChild(page, "unsavedChangesDialog") === null)
            Shell.router.push("/plan/AAECAwQFBgcICQoLDA0ODw/edit")
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "editorTestPage")
            mouseClick(root, 300, 300, Qt.BackButton)
            tryCompare(Shell.router, "depth", 1)
        }
    }
}
