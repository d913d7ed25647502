import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.App
import Zelmarik.Controls

// The application root inside the main window: the page background, the router's pages, the
// navigation drawer, the floating messages and the back press. The pages' screen ports reach the router, the
// message area and the clipboard through ScreenHost.
Item {
    id: root
    objectName: "appRoot"

    readonly property alias drawer: drawer
    readonly property alias snackBars: snackBars
    readonly property alias routerView: routerView

    // Leaving the application: the main window (Main.qml) closes, so that its geometry is recorded as on any close.
    signal leaveRequested()

    // Back (Escape, the Back key, the mouse's back button): the page on top has the first say (an editor with
    // unsaved changes asks before it goes); otherwise a pushed page goes back; on the main page an open drawer
    // closes, and two presses within two seconds leave the application.
    function backPressed() {
        const page = routerView.currentItem
        if (page && typeof page.handleBack === "function" && page.handleBack())
            return
        if (Shell.router.canPop) {
            Shell.router.pop()
            return
        }
        switch (Shell.backPressed(false, drawer.opened)) {
        case Shell.CloseDrawer:
            drawer.close()
            break
        case Shell.Exit:
            root.leaveRequested()
            break
        case Shell.ShowExitHint:
            snackBars.show(qsTr("Press back again to exit"),
                           { icon: "qrc:/assets/images/zelmarik_logo.png", duration: 2000 })
            break
        }
    }

    // The window is about to close: true when it may. With unsaved changes on a page (the one on top first) the
    // page's own question comes first, and the window stays: "Save" or "Discard" lets the page go and closes the
    // window again (which asks about the next such page, if any), "Cancel" keeps both. Pages above the one asked
    // about hold nothing unsaved and go back first, so that the question stands over its page.
    // A page that answered "Discard" may still stand (the stack's only page cannot be popped) with its changes:
    // it has let the window go and is not asked again while this close goes on.
    property Item closingPage: null
    property var releasedPages: []
    function mayClose() {
        if (closingPage)
            return false
        const page = ScreenHost.topUnsavedPage(releasedPages)
        if (!page)
            return true
        closingPage = page
        const index = page.port ? page.port.stackIndex : -1
        while (index >= 0 && Shell.router.depth > index + 1)
            Shell.router.pop()
        page.askBeforeWindowClose(function (closed) {
            root.closingPage = null
            if (closed) {
                root.releasedPages = root.releasedPages.concat([page])
                Qt.callLater(() => root.leaveRequested())
            } else {
                root.releasedPages = []
            }
        })
        return false
    }

    // Once per run: reminders will not show when no notification service answers.
    function tellNotificationsUnavailable() {
        if (Shell.takeNotificationsNotice())
            snackBars.show(qsTr("Notifications are not available"))
    }


    // The page background: the theme's image covering the page, or a plain box of the theme's colour
    // when there is none or it cannot be loaded.
    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    Image {
        id: backgroundImage
        objectName: "backgroundImage"
        anchors.fill: parent
        source: Shell.backgroundSource
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: status === Image.Ready
    }
    // The veil keeps the texts that stand on the picture readable (Theme.veil).
    Rectangle {
        objectName: "backgroundVeil"
        anchors.fill: parent
        visible: backgroundImage.visible
        color: Theme.veil
    }

    RouterView {
        id: routerView
        objectName: "routerView"
        anchors.fill: parent
        router: Shell.router
        focus: true
    }

    NavigationDrawer {
        id: drawer
        height: root.height
    }

    SnackBarHost {
        id: snackBars
        objectName: "snackBars"
        anchors.fill: parent
    }

    Connections {
        target: PageHost
        function onDrawerRequested() { drawer.open() }
    }
    Connections {
        target: Shell
        function onNotificationsUnavailableChanged() { root.tellNotificationsUnavailable() }
        function onDatabaseDamagedChanged() { root.tellDatabaseDamaged() }
    }

    // Once per run: the database file is damaged. The notice stays until it is closed.
    function tellDatabaseDamaged() {
        const text = Shell.takeDamageNotice()
        if (text !== "") {
            damageDialog.text = text
            damageDialog.open()
        }
    }

    Dialog {
        id: damageDialog
        objectName: "databaseDamageDialog"
        property string text: ""
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 520)
        modal: true
        title: qsTr("The database file is damaged")
        contentItem: Label {
            objectName: "databaseDamageText"
            text: damageDialog.text
            wrapMode: Text.Wrap
        }
        standardButtons: Dialog.Ok
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc"]
        onActivated: root.backPressed()
    }
    // The mouse's back button, over any page; every other button passes through.
    MouseArea {
        objectName: "mouseBack"
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: root.backPressed()
    }

    Component.onCompleted: {
        ScreenHost.router = Shell.router
        ScreenHost.messageArea = snackBars
        ScreenHost.clipboard = Shell.clipboard
        Qt.callLater(tellNotificationsUnavailable)
        Qt.callLater(tellDatabaseDamaged)
    }
    Shortcut {
        sequence: "Ctrl+Shift+L"
        onActivated: Shell.openLogViewer()
    }
}
