import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The main window. Start-up creates it before the application exists, so that the window can be
// prepared and its geometry restored; the application root is loaded into it once `shell` is set.
ApplicationWindow {
    id: window

    // The application's shell (set by start-up); the root is loaded once it is there.
    property QtObject shell: null
    // Why start-up stopped; the window then shows only this.
    property string startupError: ""

    width: 1150
    height: 750
    visible: false
    title: shell ? shell.title : "Zelmarik"
    font.family: shell ? shell.fontFamily : Qt.application.font.family

    // Asked by the window manager before the window closes (its geometry is stored only once it does).
    function mayClose() {
        return !rootLoader.item || rootLoader.item.mayClose()
    }

    // The theme the shell derives from the settings (the default colour's light theme until then).
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Loader {
        id: rootLoader
        anchors.fill: parent
        active: window.shell !== null && window.startupError === ""
        source: "AppRoot.qml"
    }

    Connections {
        target: rootLoader.item
        function onLeaveRequested() { window.close() }
    }

    Dialog {
        id: startupErrorDialog
        objectName: "startupErrorDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        modal: true
        Overlay.modal: Scrim {}
        visible: window.startupError !== ""
        closePolicy: Popup.NoAutoClose
        title: qsTr("Zelmarik cannot start")
        contentItem: Label {
            text: window.startupError
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button {
                text: qsTr("Close")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: Qt.quit()
    }
}
