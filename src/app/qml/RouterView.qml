import QtQuick
import QtQuick.Controls

// Shows the router's page stack: every push, pop and replacement of the router's pages is done to
// this StackView, so that back, transitions and page life-cycles follow the router.
StackView {
    id: view

    required property var router

    function pageAt(row) {
        return { component: router.pages.component(row), properties: router.pages.properties(row) }
    }

    function rebuild() {
        const count = router.pages.rowCount()
        if (count === 0) {
            view.clear()
            return
        }
        const first = pageAt(0)
        if (view.depth === 0)
            view.push(first.component, first.properties, StackView.Immediate)
        else
            view.replace(null, first.component, first.properties)
        for (let row = 1; row < count; ++row) {
            const page = pageAt(row)
            view.push(page.component, page.properties, StackView.Immediate)
        }
    }

    Connections {
        target: view.router ? view.router.pages : null
        function onRowsInserted(parent, first, last) {
            for (let row = first; row <= last; ++row) {
                const page = view.pageAt(row)
                view.push(page.component, page.properties)
            }
        }
        function onRowsRemoved(parent, first, last) {
            for (let row = first; row <= last; ++row)
                view.pop()
        }
        function onTopReplaced(row) {
            const page = view.pageAt(row)
            view.replace(view.currentItem, page.component, page.properties)
        }
        function onModelReset() { view.rebuild() }
    }

    Component.onCompleted: rebuild()
}
