import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.App

// The application root: its pages follow the router, the drawer lists the routes that exist, and the
// back press of the main page.
Item {
    id: scene
    width: 900
    height: 640

    Component {
        id: rootComponent
        AppRoot {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "AppRoot"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            Shell.router.go("/")
        }

        function makeRoot() {
            const root = createTemporaryObject(rootComponent, scene)
            verify(root)
            return root
        }

        function currentPage(root) {
            return root.routerView.currentItem
        }

        function test_homeShowsEmptyPageWithDrawer() {
            const root = makeRoot()
            tryVerify(() => currentPage(root) && currentPage(root).objectName === "homePage")
            compare(Shell.router.currentLocation, "/")
            const button = findChild(currentPage(root), "drawerButton")
            verify(button.visible)
            mouseClick(button)
            tryVerify(() => root.drawer.opened)
        }

        function test_drawerListsOnlyRoutesThatExist() {
            const root = makeRoot()
            compare(Shell.drawer.count === undefined ? Shell.drawer.rowCount() : Shell.drawer.rowCount(), 1)
            compare(Shell.drawer.pathAt(0), "/")
            root.drawer.open()
            tryVerify(() => root.drawer.opened)
            const entry = findChild(root.drawer.contentItem, "drawerEntry_/")
            verify(entry)
            compare(entry.text, "My Day")
            verify(entry.highlighted)
            // Tapping the entry of the current location only closes the drawer.
            mouseClick(entry)
            tryVerify(() => !root.drawer.opened)
            compare(Shell.router.currentLocation, "/")
            compare(Shell.router.depth, 1)
        }

        function test_unregisteredLocationShowsNotFound() {
            const root = makeRoot()
            Shell.router.push("/settings")
            tryVerify(() => currentPage(root) && currentPage(root).title === "Page Not Found")
            compare(findChild(currentPage(root), "notFoundText").text, "Page not found")
            verify(findChild(currentPage(root), "backButton").visible)
            verify(!findChild(currentPage(root), "drawerButton").visible)
            Shell.router.pop()
            tryVerify(() => currentPage(root).objectName === "homePage")
        }

        // A not-found page that is the only page offers the drawer, not a back arrow that leads nowhere.
        function test_aNotFoundPageAloneOffersTheDrawer() {
            const root = makeRoot()
            Shell.router.go("/settings")
            tryVerify(() => currentPage(root) && currentPage(root).title === "Page Not Found")
            const page = currentPage(root)
            tryCompare(page.StackView, "status", StackView.Active)
            verify(findChild(page, "drawerButton").visible)
            verify(!findChild(page, "backButton").visible)
            mouseClick(findChild(page, "drawerButton"))
            tryVerify(() => root.drawer.opened)
            root.drawer.close()
            tryVerify(() => !root.drawer.visible)
            Shell.router.go("/")
        }

        function test_badIdShowsTheRoutesNotFoundPage() {
            const root = makeRoot()
            Shell.router.go("/task/not-an-id/edit")
            tryVerify(() => currentPage(root) && currentPage(root).title === "Task Not Found")
            compare(findChild(currentPage(root), "notFoundText").text, "Task not found")
            Shell.router.go("/task/AAAAAAAAAAAAAAAAAAAAAA/edit")
            tryVerify(() => currentPage(root).objectName === "homePage")
        }

        function test_introIsDoneSoTheIntroLocationGoesHome() {
            makeRoot()
            Shell.router.go("/intro")
            compare(Shell.router.currentLocation, "/")
        }

        function test_logViewerShowsTheLoggerItIsGiven() {
            const root = makeRoot()
            Shell.openLogViewer()
            tryVerify(() => currentPage(root) && currentPage(root).objectName === "logViewerPage")
            verify(currentPage(root).logs === Shell.logs)
            // Without the logger the route has nothing to show.
            Shell.router.push("/logs")
            tryVerify(() => currentPage(root).title === "Page Not Found")
        }

        function test_backPopsPushedPagesThenAsksBeforeLeaving() {
            const root = makeRoot()
            Shell.router.push("/settings")
            root.backPressed()
            compare(Shell.router.depth, 1)
            compare(root.snackBars.currentText, "")

            let left = false
            root.leaveRequested.connect(() => { left = true })
            root.backPressed()
            compare(root.snackBars.currentText, "Press back again to exit")
            verify(!left)
            root.backPressed()
            verify(left)
        }

        function test_backClosesAnOpenDrawerFirst() {
            const root = makeRoot()
            root.drawer.open()
            tryVerify(() => root.drawer.opened)
            root.backPressed()
            tryVerify(() => !root.drawer.opened)
            compare(root.snackBars.currentText, "")
        }
    }
}
