import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls
import Zelmarik.Pack

// The editor of a pack's copy ("New Plan Pack") over the whole window, opened by the pack editor's "Copy". Its
// Save adds the copy as a new pack; it answers true then, nothing when left otherwise.
Popup {
    id: page
    objectName: "planPackCopyPage"

    property string packId: ""
    readonly property alias port: port
    readonly property alias frame: frame
    property var answer: undefined

    signal done(var value)

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    padding: 0
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    closePolicy: Popup.NoAutoClose
    onClosed: {
        port.close()
        done(answer === true)
    }

    PageScreenPort {
        id: port
        onCloseRequested: value => {
            page.answer = value
            page.close()
        }
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc"]
        enabled: page.opened
        onActivated: frame.handleBack()
    }

    background: Rectangle { color: Theme.background }

    contentItem: PlanPackEditPage {
        id: frame
        packId: page.packId
        copy: true
        port: page.port
    }
}
