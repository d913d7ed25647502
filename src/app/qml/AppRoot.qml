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
    // The picture is decoded at the size it covers (in eighths of its own), never above its own: held at its own
    // size a 1600 x 1000 picture takes 6 MB, and as much again as a texture, in a window that shows it at three
    // quarters. When the page grows past the decoded size, `nextBackground` decodes the picture at the new size and
    // the shown image takes that decode over (from the image cache, at once) when it is ready, so that the page
    // never shows the picture missing or coarse. A page that gets smaller keeps the larger decode.
    QtObject {
        id: backgroundDecode
        // The size the page needs, in logical pixels (the images apply the screen's pixel ratio); (0, 0) for the
        // picture's own size; (-1, -1) until the page has a size.
        readonly property size needed: {
            if (root.width <= 0 || root.height <= 0)
                return Qt.size(-1, -1)
            const picture = Shell.backgroundPictureSize
            if (picture.width <= 0 || picture.height <= 0)
                return Qt.size(0, 0)
            const ratio = root.Screen.devicePixelRatio > 0 ? root.Screen.devicePixelRatio : 1
            const cover = Math.max(root.width * ratio / picture.width, root.height * ratio / picture.height)
            const scale = Math.ceil(cover * 8) / 8
            if (scale >= 1)
                return Qt.size(0, 0)
            return Qt.size(Math.ceil(picture.width * scale / ratio), Math.ceil(picture.height * scale / ratio))
        }
        readonly property url wanted: Shell.backgroundSource
        // The picture shown and the size it is decoded at (as `needed`).
        property url source: ""
        property size decoded: Qt.size(-1, -1)

        // Whether a decode at `size` covers what the page needs.
        function covers(size) {
            if (size.width === 0)
                return true
            if (needed.width <= 0)
                return false
            return size.width >= needed.width && size.height >= needed.height
        }
        function follow() {
            if (needed.width < 0)
                return
            if (source.toString() !== wanted.toString()) {
                nextBackground.source = ""
                decoded = needed
                source = wanted
            } else if (!covers(decoded)) {
                nextBackground.decode(needed)
            }
        }
        // Once per turn of the event loop: a new picture changes its size as well.
        onNeededChanged: Qt.callLater(follow)
        onWantedChanged: Qt.callLater(follow)
        // A page made at its size changes neither.
        Component.onCompleted: Qt.callLater(follow)
    }
    Image {
        id: backgroundImage
        objectName: "backgroundImage"
        anchors.fill: parent
        source: backgroundDecode.source
        sourceSize: backgroundDecode.decoded
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: status === Image.Ready
    }
    Image {
        id: nextBackground
        objectName: "nextBackground"
        visible: false
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        function decode(size) {
            if (source.toString() !== "" && sourceSize.width === size.width && sourceSize.height === size.height)
                return
            sourceSize = size
            source = backgroundDecode.source
        }
        onStatusChanged: {
            if (status === Image.Ready && source.toString() === backgroundDecode.source.toString()) {
                backgroundDecode.decoded = sourceSize
                // Held until the shown image has taken the decode over from the cache.
                Qt.callLater(() => { nextBackground.source = "" })
            } else if (status === Image.Error) {
                source = ""
            }
        }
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
