import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.Controls
import Zelmarik.Task

// The row of a day item: the actions it offers for a task and for a potential task, and that each reaches
// the store.
Item {
    id: scene
    width: 480
    height: 400

    Component {
        id: rowComponent
        TaskListRow { width: 440 }
    }
    Component {
        id: tapTarget
        MouseArea {
            width: 200
            height: 60
            signal tapped()
            onClicked: tapped()
        }
    }

    TestCase {
        name: "TaskRow"
        when: windowShown

        // The shown day is today, so that a task's start action is "Tomorrow".
        function today() {
            const d = new Date()
            const pad = n => (n < 10 ? "0" : "") + n
            return d.getFullYear() + "-" + pad(d.getMonth() + 1) + "-" + pad(d.getDate())
        }

        function init() {
            DayItems.dateUnspecified = false
            DayItems.shownDate = today()
            TestSupport.takeCalls()
        }

        function makeRow(item, properties) {
            const p = properties || {}
            p.item = item
            const row = createTemporaryObject(rowComponent, scene, p)
            verify(row)
            return row
        }

        function names(actions) {
            return actions.map(a => a.name)
        }

        function menuNames(row) {
            return row.model.menuActions.slice()
        }

        // Slides the card to `side` and presses the action `name` in the revealed pane.
        function pressSlideAction(row, side, name) {
            row.card.swipe.open(side)
            tryCompare(row.card.swipe, "complete", true)
            let button = null
            tryVerify(() => {
                button = findChild(row.card, "rowAction_" + name)
                return button !== null && button.visible
            })
            mouseClick(button)
        }

        function test_actionsOffered_data() {
            return [
                { tag: "task", item: () => TestSupport.task({ id: 1 }),
                  start: ["tomorrow"], end: ["abandon", "copy"], factor: 0.4, menu: ["copy", "abandon"],
                  leading: "doneControl" },
                { tag: "potential task", item: () => TestSupport.potentialTask({ id: 2 }),
                  start: ["abandon"], end: ["cancel", "materialize"], factor: 0.4, menu: ["cancel", "abandon"],
                  leading: "none" },
                { tag: "gone task", item: () => TestSupport.task({ id: 3, deleted: true }),
                  start: [], end: ["deleteForever", "restore"], factor: 0.5, menu: ["deleteForever", "restore"],
                  leading: "doneControl" },
                { tag: "gone potential task", item: () => TestSupport.potentialTask({ id: 4, abandoned: true }),
                  start: [], end: ["restore"], factor: 0.25, menu: ["restore"], leading: "none" },
                { tag: "done task", item: () => TestSupport.task({ id: 5, done: true }),
                  start: [], end: ["abandon", "copy"], factor: 0.4, menu: ["copy", "abandon"],
                  leading: "doneControl" },
                { tag: "sub-task", item: () => TestSupport.task({ id: 6, parent: 1 }),
                  start: [], end: ["abandon", "copy"], factor: 0.4, menu: ["copy", "abandon"],
                  leading: "doneControl" },
            ]
        }

        function test_actionsOffered(data) {
            const row = makeRow(data.item())
            compare(names(row.card.leadingActions), data.start)
            compare(names(row.card.trailingActions), data.end)
            compare(row.card.trailingPaneFactor, data.factor)
            compare(menuNames(row), data.menu)
            compare(row.model.leading, data.leading)
            compare(findChild(row, "rowDoneButton").visible, data.leading === "doneControl")
        }

        function test_slideActionsReachTheStore_data() {
            return [
                { tag: "abandon a task", item: () => TestSupport.task({ id: 1 }), side: SwipeDelegate.Right,
                  name: "abandon", call: "deleteTask task " + TestSupport.uuid(1) },
                { tag: "copy a task", item: () => TestSupport.task({ id: 1 }), side: SwipeDelegate.Right,
                  name: "copy", call: "copyTask " + TestSupport.uuid(1) },
                { tag: "cancel a potential task", item: () => TestSupport.potentialTask({ id: 2 }),
                  side: SwipeDelegate.Right, name: "cancel", call: "flagPTask " + TestSupport.uuid(2) },
                { tag: "materialize a potential task", item: () => TestSupport.potentialTask({ id: 2 }),
                  side: SwipeDelegate.Right, name: "materialize",
                  call: "materializePTask plan " + TestSupport.uuid(90) + " " + TestSupport.uuid(2) },
                { tag: "abandon a potential task", item: () => TestSupport.potentialTask({ id: 2 }),
                  side: SwipeDelegate.Left, name: "abandon",
                  call: "deleteTask potentialTask " + TestSupport.uuid(2) },
                { tag: "restore a gone task", item: () => TestSupport.task({ id: 3, deleted: true }),
                  side: SwipeDelegate.Right, name: "restore", call: "restoreTask task " + TestSupport.uuid(3) },
                { tag: "delete a gone task forever", item: () => TestSupport.task({ id: 3, deleted: true }),
                  side: SwipeDelegate.Right, name: "deleteForever", call: "deleteTaskForever " + TestSupport.uuid(3) },
            ]
        }

        function test_slideActionsReachTheStore(data) {
            const row = makeRow(data.item())
            pressSlideAction(row, data.side, data.name)
            compare(TestSupport.takeCalls(), [data.call])
        }

        function test_startActionMovesToTheNextCalendarDay() {
            DayItems.shownDate = "2024-03-05"
            const later = makeRow(TestSupport.task({ id: 1 }))
            compare(names(later.card.leadingActions), ["today"]) // a day before today
            DayItems.shownDate = "2099-12-31"
            compare(names(later.card.leadingActions), ["nextDay"])
            pressSlideAction(later, SwipeDelegate.Left, "nextDay")
            compare(TestSupport.takeCalls(), ["moveTaskToDate 2100-01-01 " + TestSupport.uuid(1)])
        }

        // A row makes its menu only when it opens, and loads only the icons it shows.
        function test_hiddenPartsAreNotMade() {
            const plain = makeRow(TestSupport.task({ id: 1 }))
            compare(plain.menu, null)
            // The icons (coloured images) under the row that load a file.
            const icons = item => {
                let found = []
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.color !== undefined && child.sourceSize !== undefined && child.source !== undefined
                            && child.source.toString() !== "")
                        found.push(child.source.toString().replace("qrc:/Zelmarik/Controls/icons/", ""))
                    found = found.concat(icons(child))
                }
                return found
            }
            compare(icons(plain), ["circle.svg"])
            const full = makeRow(TestSupport.task({ id: 2, start: "09:30", takes: 25, subs: 2 }))
            compare(icons(full).sort(), ["ring_marker.svg", "schedule.svg", "subdirectory.svg", "timer.svg"])
            // The row made last lies over the other.
            compare(full.menu, null)
            mouseClick(full.card, 100, full.card.height / 2, Qt.RightButton)
            tryVerify(() => full.menu !== null && full.menu.opened)
            full.menu.close()
            tryVerify(() => !full.menu.visible)
        }

        function test_doneControlAndMenuReachTheStore() {
            const row = makeRow(TestSupport.task({ id: 1 }))
            mouseClick(findChild(row, "rowDoneButton"))
            compare(TestSupport.takeCalls(), ["toggleTaskDone " + TestSupport.uuid(1)])

            mouseClick(row.card, 100, row.card.height / 2, Qt.RightButton)
            tryCompare(row.menu, "opened", true)
            let entry = null
            tryVerify(() => {
                entry = findChild(row.menu.contentItem, "rowMenuItem_abandon")
                return entry !== null && entry.visible
            })
            compare(entry.text, "Abandon")
            mouseClick(entry)
            compare(TestSupport.takeCalls(), ["deleteTask task " + TestSupport.uuid(1)])
        }

        function test_tapOpensTheEditRoute() {
            const task = makeRow(TestSupport.task({ id: 1 }))
            mouseClick(task.card, 200, task.card.height / 2)
            compare(TestSupport.currentLocation(), "/task/" + TestSupport.uuid(1) + "/edit")
            const proposal = makeRow(TestSupport.potentialTask({ id: 2 }))
            mouseClick(proposal.card, 200, proposal.card.height / 2)
            compare(TestSupport.currentLocation(), "/ptask/" + TestSupport.uuid(2) + "/edit")
        }

        function test_selectionModeHasNoActionsButTheCircle() {
            const row = makeRow(TestSupport.task({ id: 1 }), { selectionMode: true })
            compare(row.model.leading, "selectionCircle")
            compare(row.card.leadingActions.length, 0)
            compare(row.card.trailingActions.length, 0)
            compare(row.model.menuActions.length, 0)
            const circle = findChild(row, "rowSelectionCircle")
            verify(!circle.selected)
            mouseClick(circle)
            verify(circle.selected)
            mouseClick(circle)
            verify(!circle.selected)
            compare(TestSupport.takeCalls(), [])
        }

        function test_hideControlsKeepsTheMenuOnly() {
            const row = makeRow(TestSupport.task({ id: 1 }), { hideControls: true })
            compare(row.model.leading, "none")
            compare(row.card.leadingActions.length, 0)
            compare(row.card.trailingActions.length, 0)
            compare(menuNames(row), ["copy", "abandon"])
        }

        function test_subtitleAndDenseLayout() {
            const row = makeRow(TestSupport.task({ id: 6, parent: 1, start: "08:00", takes: 90, subs: 2 }))
            compare(findChild(row, "rowTimeTaken").text, "1h30m")
            compare(findChild(row, "rowTime").text, "08:00")
            compare(findChild(row, "rowSubCount").text, "2 Sub Tasks")
            compare(row.card.x, 32)
            row.dense = true
            compare(row.card.x, 0)
            compare(row.controlSize, 22)
            compare(row.card.trailingActions[0].text, "")
        }

        // Each action of a pane fills the card's height with its icon and, unless the row is dense, its label
        // under it; a press outside the open row closes the pane, and the press still reaches what it hit.
        function test_slidePaneLabelsHeightAndClosing() {
            const row = makeRow(TestSupport.task({ id: 1 }))
            row.card.swipe.open(SwipeDelegate.Right)
            tryCompare(row.card.swipe, "complete", true)
            let abandon = null
            tryVerify(() => (abandon = findChild(row.card, "rowAction_abandon")) !== null && abandon.visible)
            const copy = findChild(row.card, "rowAction_copy")
            for (const action of [abandon, copy]) {
                compare(action.height, row.card.height)
                const icon = findChild(action, "rowActionIcon")
                const label = findChild(action, "rowActionLabel")
                verify(icon.visible && label.visible)
                verify(label.y >= icon.y + icon.height, "the label stands under the icon")
                verify(Theme.contrast(label.color, action.background.color) >= 3)
            }
            compare(findChild(abandon, "rowActionLabel").text, "Abandon")
            compare(findChild(copy, "rowActionLabel").text, "Copy")

            // A press elsewhere in the window closes it.
            let tapped = false
            const elsewhere = createTemporaryObject(tapTarget, scene, { y: 300 })
            elsewhere.tapped.connect(() => { tapped = true })
            mouseClick(elsewhere)
            tryCompare(row.card.swipe, "position", 0)
            verify(tapped)
            compare(TestSupport.takeCalls(), [])

            // The dense row's actions have no labels.
            const dense = makeRow(TestSupport.task({ id: 2 }), { dense: true, y: 100 })
            dense.card.swipe.open(SwipeDelegate.Right)
            tryCompare(dense.card.swipe, "complete", true)
            let action = null
            tryVerify(() => (action = findChild(dense.card, "rowAction_abandon")) !== null
                            && findChild(action, "rowActionIcon").visible)
            verify(!findChild(action, "rowActionLabel").visible)
        }

        function test_potentialTaskTitleIsFaint() {
            const row = makeRow(TestSupport.potentialTask({ id: 2, content: "Stretch" }))
            const title = findChild(row, "rowTitle")
            compare(title.text, "Stretch")
            compare((title.color.a / row.model.foreground.a).toFixed(2), "0.70")
            compare(row.card.opacity.toFixed(2), "0.85")
        }
    }
}
