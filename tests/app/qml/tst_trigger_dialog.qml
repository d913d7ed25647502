import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.PlanEdit
import Zelmarik.Test

// The trigger dialog with its simple and field forms, the kind chooser and the add flow, the trigger list, the
// plans' tag picker and the order relation of a start time, as a page shows them.
Item {
    id: scene
    width: 700
    height: 900

    Component {
        id: editorState
        TriggerEditorState {}
    }

    Component {
        id: pageComponent
        Item {
            id: page
            anchors.fill: parent
            property alias port: pagePort
            property alias triggers: triggerList
            property alias draft: planDraft
            PageScreenPort {
                id: pagePort
            }
            PlanTriggersModel {
                id: triggerList
                port: pagePort
            }
            TestPlanDraft {
                id: planDraft
                list: triggerList
            }
            TriggerListSection {
                id: section
                objectName: "triggerList"
                width: parent.width
                triggers: triggerList
            }
        }
    }

    Component {
        id: orderForm
        OrderRelationForm {}
    }

    TestCase {
        name: "TriggerDialog"
        when: windowShown

        function init() {
            Shell.setLocale("en")
        }

        // No dialog of one test is left for the next.
        function cleanup() {
            Shell.setLocale("en")
            for (const name of ["triggerEditorDialog", "tagPickerDialog", "triggerKindSheet"]) {
                const left = findChild(scene, name)
                if (left) {
                    left.close()
                    tryVerify(() => findChild(scene, name) === null)
                }
            }
        }

        // Opens the dialog on a trigger, as the flows do; returns { dialog, editor, answers }.
        function openDialog(json, isNew, simple) {
            const editor = createTemporaryObject(editorState, scene)
            editor.triggerJson = JSON.stringify(json)
            editor.isNew = isNew === true
            editor.simpleFormAllowed = simple !== false
            const answers = []
            Popups.open(scene, "qrc:/Zelmarik/PlanEdit/TriggerEditorDialog.qml", { editor: editor })
                .then(value => answers.push(value))
            let dialog = null
            tryVerify(() => (dialog = findChild(scene, "triggerEditorDialog")) !== null && dialog.opened)
            return { dialog: dialog, editor: editor, answers: answers }
        }

        function closeDialog(opened) {
            if (opened.dialog.opened)
                opened.dialog.close()
            tryVerify(() => findChild(scene, "triggerEditorDialog") === null)
        }

        function form(opened) {
            return findChild(opened.dialog.contentItem, "triggerFormLoader").item
        }

        function test_weeklyTriggerShowsItsFormSentenceAndSundayFirst() {
            const opened = openDialog({ pattern: "DateRP", every: ["Mon", "Fri"] })
            compare(opened.dialog.title, "Edit Trigger")
            const weekly = form(opened)
            compare(weekly.objectName, "weeklyForm")
            compare(findChild(weekly, "triggerSentence").text, "every week on Monday and Friday")
            const chips = findChild(weekly, "dayChips")
            tryVerify(() => findChild(chips, "dayChip6") !== null)
            compare(findChild(chips, "dayChip0").text, "S")
            verify(!findChild(chips, "dayChip0").checked)
            compare(findChild(chips, "dayChip1").text, "M")
            verify(findChild(chips, "dayChip1").checked)
            verify(findChild(chips, "dayChip5").checked)
            // Sunday's chip adds Sunday: the days are stored Monday first.
            mouseClick(findChild(chips, "dayChip0"))
            compare(JSON.parse(opened.editor.triggerJson).every, ["Mon", "Fri", "Sun"])
            tryCompare(findChild(weekly, "triggerSentence"), "text", "every week on Monday, Friday and Sunday")
            closeDialog(opened)
        }

        // A new user turns the count by the mouse wheel and leaves with Escape: nothing is answered.
        function test_theMouseWheelTurnsTheCountAndEscapeLeaves() {
            const opened = openDialog({ pattern: "DateRP", every: ["Mon", "Fri"] })
            const weekly = form(opened)
            const wheel = findChild(weekly, "countWheel")
            tryCompare(wheel, "currentIndex", 0)
            mouseWheel(wheel, wheel.width / 2, wheel.height / 2, 0, -120)
            tryCompare(findChild(weekly, "triggerSentence"), "text", "every 2 weeks on Monday and Friday")
            compare(findChild(weekly, "countUnit").text, "weeks")
            keyClick(Qt.Key_Escape)
            tryCompare(opened.answers, "length", 1)
            compare(opened.answers[0], undefined)
            tryVerify(() => findChild(scene, "triggerEditorDialog") === null)
        }

        function test_monthlyCountWheelListsTheMonthsBeforeTheCounts() {
            const opened = openDialog({ pattern: "AdvancedRP", every: "month", on: ["15day"] })
            const monthly = form(opened)
            compare(monthly.objectName, "monthlyForm")
            compare(findChild(monthly, "triggerSentence").text, "every month on 15 day")
            const wheel = findChild(monthly, "countWheel")
            compare(wheel.texts[0], "Dec")
            compare(wheel.texts[11], "Jan")
            compare(wheel.texts[12], "1")
            compare(wheel.selectedIndex, 12)
            tryCompare(wheel, "currentIndex", 12)
            compare(findChild(monthly, "countUnit").text, "month")
            // January: every year in January.
            monthly.state.chooseCount(11)
            compare(JSON.parse(opened.editor.triggerJson).every, "Jan")
            compare(findChild(monthly, "triggerSentence").text, "every January on 15 day")
            compare(findChild(monthly, "countUnit").text, "")
            closeDialog(opened)
        }

        function test_aWeekdayUnitClampsTheNumberAfterTheFrame() {
            const opened = openDialog({ pattern: "AdvancedRP", every: "month", on: ["20day"] })
            const monthly = form(opened)
            const number = findChild(monthly, "numberWheel")
            compare(number.texts.length, 31)
            compare(number.selectedIndex, 19)
            monthly.state.chooseUnit(1)
            // Shown as the largest number at once, stored as it after the frame.
            tryVerify(() => JSON.parse(opened.editor.triggerJson).on === "5Mon")
            tryVerify(() => findChild(monthly, "numberWheel") !== null
                      && findChild(monthly, "numberWheel").texts.length === 5)
            compare(findChild(monthly, "numberWheel").selectedIndex, 4)
            compare(findChild(monthly, "triggerSentence").text, "every month on 5 Monday")
            closeDialog(opened)
        }

        function test_yearlyDateAndDayNumberTurnIntoEachOther() {
            const opened = openDialog({ pattern: "DateRP", every: ["3-1"] })
            const yearly = form(opened)
            compare(yearly.objectName, "yearlyForm")
            tryVerify(() => findChild(yearly, "monthWheel") !== null)
            compare(findChild(yearly, "monthWheel").selectedIndex, 2)
            compare(findChild(yearly, "dayWheel").selectedIndex, 0)
            yearly.state.chooseMode(1)
            compare(JSON.parse(opened.editor.triggerJson).on, "60day")
            compare(findChild(yearly, "triggerSentence").text, "every year on 60 day")
            tryVerify(() => findChild(yearly, "numberWheel") !== null)
            compare(findChild(yearly, "numberWheel").selectedIndex, 59)
            // And back: day 60 is 1 March.
            yearly.state.chooseMode(0)
            compare(JSON.parse(opened.editor.triggerJson).every, "3-1")
            // The every-day mode shows its text instead of the wheels.
            yearly.state.chooseMode(3)
            tryVerify(() => findChild(yearly, "everyDayText") !== null)
            compare(findChild(yearly, "everyDayText").text, "every year, every day")
            closeDialog(opened)
        }

        function test_textsInEachLanguage_data() {
            return [
                { tag: "en", add: "Add Trigger", edit: "Edit Trigger", save: "Save", remove: "Delete",
                  weekly: "Weekly — e.g., every week on ", modes: ["Date", "on", "last", "every day"],
                  condition: "Condition", unit: "day" },
                { tag: "zh", add: "添加触发器", edit: "编辑触发器", save: "保存", remove: "删除",
                  weekly: "每周 —— 如每周的", modes: ["日期", "正数", "倒数", "每天"], condition: "条件", unit: "天" },
                { tag: "ja", add: "トリガーを追加", edit: "トリガーを編集", save: "保存", remove: "削除",
                  weekly: "毎週 —— 例：", modes: ["日付", "正の数", "倒数", "1日ごと"], condition: "条件", unit: "日" },
                { tag: "es", add: "Agregar Disparador", edit: "Editar Disparador", save: "Guardar", remove: "Eliminar",
                  weekly: "Semanal — ej. cada semana los ", modes: ["Fecha", "en", "último", "cada día"],
                  condition: "Condición", unit: "día" },
            ]
        }

        function test_textsInEachLanguage(data) {
            Shell.setLocale(data.tag)
            const page = createTemporaryObject(pageComponent, scene)
            page.triggers.addTrigger()
            let sheet = null
            tryVerify(() => (sheet = findChild(page, "triggerKindSheet")) !== null && sheet.opened)
            compare(sheet.title, data.add)
            const weekly = findChild(sheet.contentItem, "kindOption_weekly").text
            verify(weekly.startsWith(data.weekly), weekly)
            sheet.close()
            tryVerify(() => !page.triggers.busy)

            let opened = openDialog({ pattern: "AdvancedRP", every: "month", on: ["2Mon"] })
            compare(opened.dialog.title, data.edit)
            compare(findChild(opened.dialog.footer, "triggerSave").text, data.save)
            compare(findChild(opened.dialog.footer, "triggerDelete").text, data.remove)
            const monthly = form(opened)
            compare(findChild(monthly, "modeWheel").texts, data.modes)
            tryVerify(() => findChild(monthly, "unitWheel") !== null)
            compare(findChild(monthly, "unitWheel").texts[0], data.unit)
            closeDialog(opened)

            opened = openDialog({ pattern: "DependP", if: "exam" })
            compare(form(opened).conditionField.label, data.condition)
            closeDialog(opened)
        }

        function test_conditionTriggerShowsItsFormAndSentence() {
            const opened = openDialog({ pattern: "DependP", if: "exam", before: "2day" })
            const condition = form(opened)
            compare(condition.objectName, "conditionForm")
            compare(findChild(condition, "triggerSentence").text, "2 day before exam")
            compare(condition.conditionField.text, "exam")
            compare(findChild(condition, "modeWheel").selectedIndex, 2)
            // Typing in the field writes the condition.
            condition.conditionField.field.forceActiveFocus()
            keyClick(Qt.Key_S)
            compare(JSON.parse(opened.editor.triggerJson).if, "exams")
            compare(findChild(condition, "triggerSentence").text, "2 day before exams")
            closeDialog(opened)
        }

        function test_theSameDependencyWithoutTheSimpleFormShowsItsFieldsAndKeepsItsFrom() {
            const opened = openDialog({ pattern: "DependP", from: "2024-03-01", if: "exam", after: "2d" }, false,
                                      false)
            const fields = form(opened)
            compare(fields.objectName, "dependForm")
            const ifRow = findChild(fields, "field_ifValue")
            compare(ifRow.text, "exam")
            compare(findChild(fields, "field_after").text, "2d")
            compare(findChild(fields, "field_before").text, "")
            ifRow.field.forceActiveFocus()
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_2)
            let trigger = JSON.parse(opened.editor.triggerJson)
            compare(trigger.if, "exam2")
            compare(trigger.from, "2024-03-01")
            // Clearing "After" removes it.
            const after = findChild(fields, "field_after")
            after.field.forceActiveFocus()
            after.field.selectAll()
            keyClick(Qt.Key_Delete)
            trigger = JSON.parse(opened.editor.triggerJson)
            compare(trigger.after, null)
            compare(trigger.from, "2024-03-01")
            closeDialog(opened)
        }

        function test_saveWithErrorsStaysOpenAndShowsThem() {
            const opened = openDialog({ pattern: "AdvancedRP", every: "2week" }, false, false)
            compare(form(opened).objectName, "advancedForm")
            mouseClick(findChild(opened.dialog.footer, "triggerSave"))
            verify(opened.dialog.opened)
            const errors = findChild(opened.dialog.contentItem, "triggerErrors")
            verify(errors.visible)
            compare(errors.text, "weekly trigger needs a weekday or a start date")
            compare(opened.answers.length, 0)
            // A start date passes.
            const from = findChild(form(opened), "field_from")
            from.field.forceActiveFocus()
            keyClick(Qt.Key_2); keyClick(Qt.Key_0); keyClick(Qt.Key_2); keyClick(Qt.Key_6)
            mouseClick(findChild(opened.dialog.footer, "triggerSave"))
            tryCompare(opened.answers, "length", 1)
            compare(opened.answers[0], true)
        }

        function test_deleteAnswersFalseAndANewTriggerHasNoDelete() {
            let opened = openDialog({ pattern: "DateRP", every: ["day"] })
            compare(form(opened).objectName, "dailyForm")
            mouseClick(findChild(opened.dialog.footer, "triggerDelete"))
            tryCompare(opened.answers, "length", 1)
            compare(opened.answers[0], false)
            tryVerify(() => findChild(scene, "triggerEditorDialog") === null)

            opened = openDialog({ pattern: "DateRP", every: ["day"] }, true)
            compare(opened.dialog.title, "Add Trigger")
            verify(!findChild(opened.dialog.footer, "triggerDelete").visible)
            mouseClick(findChild(opened.dialog.footer, "triggerCancel"))
            tryCompare(opened.answers, "length", 1)
            compare(opened.answers[0], undefined)
            tryVerify(() => findChild(scene, "triggerEditorDialog") === null)

            // An existing trigger opened without deleting allowed: "Edit Trigger" with no Delete.
            opened = openDialog({ pattern: "DateRP", every: ["day"] })
            opened.editor.deletable = false
            compare(opened.dialog.title, "Edit Trigger")
            verify(!findChild(opened.dialog.footer, "triggerDelete").visible)
            closeDialog(opened)
        }

        function test_aDynamicCheckStoresOnlyObjectsTypedAsThat() {
            const opened = openDialog({ pattern: "DynCheckP", ask: { about: "github_release", that: {}, last_value: "" } })
            const fields = form(opened)
            compare(fields.objectName, "dynCheckForm")
            const that = findChild(fields, "field_that")
            compare(that.text, "{}")
            that.field.forceActiveFocus()
            that.field.selectAll()
            keyClick(Qt.Key_BracketLeft)
            // A partial object is not stored; the field keeps what was typed.
            compare(JSON.parse(opened.editor.triggerJson).ask.that, {})
            compare(that.text, "[")
            closeDialog(opened)
        }

        function test_orderRelationReadsTagFirstInChineseAndTheErrorClears() {
            Shell.setLocale("zh")
            const dialog = createTemporaryObject(orderForm, scene, { spec: { relation: "before", tag: " ", word: "x" } })
            const answers = []
            dialog.done.connect(value => answers.push(value))
            dialog.open()
            tryVerify(() => dialog.opened)
            verify(dialog.rules.tagFirst)
            const tag = findChild(dialog.contentItem, "orderTag")
            const choice = findChild(dialog.contentItem, "relationChoice")
            const row = findChild(dialog.contentItem, "orderRow")
            verify(tag.mapToItem(row, 0, 0).x < choice.mapToItem(row, 0, 0).x)
            compare(findChild(choice, "relation_before").text, "之前")
            verify(findChild(choice, "relation_before").checked)
            const error = findChild(dialog.contentItem, "orderError")
            mouseClick(findChild(dialog.footer, "orderConfirm"))
            verify(dialog.opened)
            verify(error.visible)
            compare(error.text, "tag 不能为空")
            tag.forceActiveFocus()
            keyClick(Qt.Key_A)
            verify(!error.visible)
            mouseClick(findChild(dialog.footer, "orderConfirm"))
            tryCompare(answers, "length", 1)
            compare(answers[0].relation, "before")
            compare(answers[0].tag, " a")
            // The other fields of the start time come back unchanged.
            compare(answers[0].word, "x")

            Shell.setLocale("en")
            const english = createTemporaryObject(orderForm, scene)
            english.open()
            tryVerify(() => english.opened)
            verify(!english.rules.tagFirst)
            const englishRow = findChild(english.contentItem, "orderRow")
            verify(findChild(english.contentItem, "orderTag").mapToItem(englishRow, 0, 0).x
                   > findChild(english.contentItem, "relationChoice").mapToItem(englishRow, 0, 0).x)
            english.close()
        }

        function test_tagPickerListsThePlansTags() {
            PlanFixture.clearPlans()
            const answers = []
            Popups.showTagPickerDialog(scene).then(value => answers.push(value))
            let picker = null
            tryVerify(() => (picker = findChild(scene, "tagPickerDialog")) !== null && picker.opened)
            compare(picker.title, "Select tags")
            const empty = findChild(picker.contentItem, "selectEmpty")
            verify(empty.visible)
            compare(empty.text, "No items available")
            mouseClick(findChild(picker.footer, "selectCancel"))
            tryCompare(answers, "length", 1)
            compare(answers[0], undefined)

            PlanFixture.addPlan("Run", ["sport", "morning"])
            PlanFixture.addPlan("Swim", ["sport"])
            PlanFixture.addPlan("Old", ["gone"], true)
            Popups.showTagPickerDialog(scene).then(value => answers.push(value))
            tryVerify(() => (picker = findChild(scene, "tagPickerDialog")) !== null && picker.opened)
            tryCompare(picker, "items", ["morning", "sport"])
            // A tag given to a plan meanwhile is offered at once.
            PlanFixture.setTags("Swim", ["sport", "water"])
            tryCompare(picker, "items", ["morning", "sport", "water"])
            // The dialog grew with its list: clicked once it stands still.
            waitForRendering(picker.contentItem)
            tryVerify(() => findChild(picker.contentItem, "selectItem2") !== null)
            mouseClick(findChild(picker.contentItem, "selectItem2"))
            tryCompare(answers, "length", 2)
            compare(answers[1], "water")
            PlanFixture.clearPlans()
        }

        function test_conditionSearchPutsThePickedTagIntoTheField() {
            PlanFixture.clearPlans()
            PlanFixture.addPlan("Exam", ["exam"])
            const opened = openDialog({ pattern: "DependP", if: "typed", after: "1Mon" })
            const condition = form(opened)
            mouseClick(findChild(condition, "conditionSearch"))
            let picker = null
            tryVerify(() => (picker = findChild(scene, "tagPickerDialog")) !== null && picker.opened)
            tryVerify(() => findChild(picker.contentItem, "selectItem0") !== null)
            mouseClick(findChild(picker.contentItem, "selectItem0"))
            tryCompare(condition.conditionField, "text", "exam")
            const trigger = JSON.parse(opened.editor.triggerJson)
            compare(trigger.if, "exam")
            compare(trigger.after, "1Mon")
            closeDialog(opened)
            PlanFixture.clearPlans()
        }

        // Escape leaves the tag picker first, changing nothing, then the dialog under it.
        function test_escapeClosesThePickerThenTheDialog() {
            const opened = openDialog({ pattern: "DependP", if: "typed", after: "1Mon" })
            const condition = form(opened)
            mouseClick(findChild(condition, "conditionSearch"))
            let picker = null
            tryVerify(() => (picker = findChild(scene, "tagPickerDialog")) !== null && picker.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(scene, "tagPickerDialog") === null)
            verify(opened.dialog.opened)
            compare(condition.conditionField.text, "typed")
            keyClick(Qt.Key_Escape)
            tryCompare(opened.answers, "length", 1)
            compare(opened.answers[0], undefined)
        }

        // The weekday text of today in the trigger grammar, Monday first.
        function todayWeekday() {
            return ["Sun", "Mon", "Tues", "Wed", "Thur", "Fri", "Sat"][new Date().getDay()]
        }

        function chooseKind(page, kind) {
            let sheet = null
            tryVerify(() => (sheet = findChild(page, "triggerKindSheet")) !== null && sheet.opened)
            mouseClick(findChild(sheet.contentItem, "kindOption_" + kind))
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "triggerEditorDialog")) !== null && dialog.opened)
            return dialog
        }

        function test_addingThroughTheKindChooserAppendsOnlyOnSave() {
            const page = createTemporaryObject(pageComponent, scene)
            compare(page.draft.triggersJson, "[]")
            page.triggers.addTrigger()
            let sheet = null
            tryVerify(() => (sheet = findChild(page, "triggerKindSheet")) !== null && sheet.opened)
            compare(sheet.title, "Add Trigger")
            const weekday = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                             "Saturday"][new Date().getDay()]
            compare(findChild(sheet.contentItem, "kindOption_weekly").text,
                    "Weekly — e.g., every week on " + weekday + ", every 2 weeks on " + weekday)
            mouseClick(findChild(sheet.contentItem, "kindOption_weekly"))
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "triggerEditorDialog")) !== null && dialog.opened)
            compare(dialog.title, "Add Trigger")
            compare(findChild(dialog.contentItem, "triggerFormLoader").item.objectName, "weeklyForm")
            // Cancel adds nothing.
            mouseClick(findChild(dialog.footer, "triggerCancel"))
            tryVerify(() => !page.triggers.busy)
            compare(page.draft.triggersJson, "[]")

            page.triggers.addTrigger()
            dialog = chooseKind(page, "weekly")
            mouseClick(findChild(dialog.footer, "triggerSave"))
            tryVerify(() => !page.triggers.busy)
            const added = JSON.parse(page.draft.triggersJson)
            compare(added.length, 1)
            compare(added[0].pattern, "DateRP")
            // One item is written as the item alone.
            compare(added[0].every, todayWeekday())
            tryCompare(page.triggers, "count", 1)
            const row = findChild(page, "triggerRow0")
            compare(findChild(row, "triggerLabel").text, "weekly")
        }

        function test_noTriggerIsAddedOnceThePageClosed() {
            const page = createTemporaryObject(pageComponent, scene)
            page.triggers.addTrigger()
            const dialog = chooseKind(page, "daily")
            page.port.close()
            verify(!page.port.shown)
            mouseClick(findChild(dialog.footer, "triggerSave"))
            tryVerify(() => !page.triggers.busy)
            compare(page.draft.triggersJson, "[]")
        }

        function test_aRowOpensItsTriggerAndItsAnswerReplacesOrRemovesIt() {
            const page = createTemporaryObject(pageComponent, scene)
            page.draft.triggersJson = JSON.stringify([
                { pattern: "DateRP", every: ["day"] },
                { pattern: "AdvancedRP", every: "2w", on: ["1"] }
            ])
            tryCompare(page.triggers, "count", 2)
            const first = findChild(page, "triggerRow0")
            compare(findChild(first, "triggerLabel").text, "daily")
            compare(findChild(first, "triggerText").text, "every day")
            const second = findChild(page, "triggerRow1")
            compare(findChild(second, "triggerLabel").text, "AdvancedRP")
            compare(findChild(second, "triggerText").text, "every 2w on 1")
            // Laid out one under the other before a row is clicked.
            tryVerify(() => second.y >= first.height)

            // A tap: the simple form; a new count replaces the trigger on Save.
            mouseClick(first)
            let dialog = null
            tryVerify(() => (dialog = findChild(page, "triggerEditorDialog")) !== null && dialog.opened)
            const daily = findChild(dialog.contentItem, "triggerFormLoader").item
            compare(daily.objectName, "dailyForm")
            // Turned to "3".
            const wheel = findChild(daily, "countWheel")
            tryVerify(() => wheel.current !== null && wheel.currentIndex === 0)
            wheel.current.currentIndex = 2
            compare(findChild(daily, "countUnit").text, "days")
            mouseClick(findChild(dialog.footer, "triggerSave"))
            tryVerify(() => !page.triggers.busy)
            let triggers = JSON.parse(page.draft.triggersJson)
            compare(triggers[0].pattern, "AdvancedRP")
            compare(triggers[0].every, "3day")
            tryCompare(findChild(findChild(page, "triggerRow0"), "triggerText"), "text", "every 3 days")

            // The row's other gesture: the fields of the trigger, for a careful edit that offers no Delete.
            tryVerify(() => findChild(page, "triggerRow1").y >= findChild(page, "triggerRow0").height)
            mouseClick(findChild(findChild(page, "triggerRow0"), "triggerFields"))
            tryVerify(() => (dialog = findChild(page, "triggerEditorDialog")) !== null && dialog.opened)
            compare(findChild(dialog.contentItem, "triggerFormLoader").item.objectName, "advancedForm")
            verify(!findChild(dialog.footer, "triggerDelete").visible)
            mouseClick(findChild(dialog.footer, "triggerCancel"))
            tryVerify(() => !page.triggers.busy)
            tryVerify(() => findChild(page, "triggerEditorDialog") === null)
            compare(JSON.parse(page.draft.triggersJson).length, 2)

            // A tap offers Delete, which removes the trigger.
            mouseClick(findChild(page, "triggerRow0"))
            tryVerify(() => (dialog = findChild(page, "triggerEditorDialog")) !== null && dialog.opened)
            verify(findChild(dialog.footer, "triggerDelete").visible)
            mouseClick(findChild(dialog.footer, "triggerDelete"))
            tryVerify(() => !page.triggers.busy)
            triggers = JSON.parse(page.draft.triggersJson)
            compare(triggers.length, 1)
            compare(triggers[0].every, "2w")
        }
    }
}
