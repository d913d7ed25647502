import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Clipping

// The page of "Edit Category" on a category's page: a full-window page that loads the clipping category
// ("category", its id as URL text) and shows its editor; "Edit Category" with a progress indicator while it loads,
// and with the text "Error" when it is not found or cannot be read. It answers the editor's value: true after a
// save, false once the category was deleted, nothing when left otherwise. With `copy` it edits a copy of the
// category ("Copy Category"), which its Save adds as a new category.
Popup {
    id: page

    property string category: ""
    property bool copy: false
    readonly property alias editor: editor
    readonly property alias port: port
    readonly property Item frame: frameLoader.item

    signal done(var value)
    property var answer: undefined

    objectName: "clippingCatgEditorPage"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    padding: 0
    // Over the window's overlay: the page takes the window's theme itself.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    closePolicy: Popup.NoAutoClose
    onClosed: {
        port.close()
        done(answer)
    }

    PageScreenPort {
        id: port
        onCloseRequested: value => {
            page.answer = value
            page.close()
        }
    }

    ClippingCatgEditModel {
        id: editor
        categoryId: page.category
        copy: page.copy
    }

    // Escape asks the editor first; without one it leaves.
    Shortcut {
        sequences: [StandardKey.Back, "Esc"]
        enabled: page.opened
        onActivated: {
            if (page.frame)
                page.frame.handleBack()
            else
                page.close()
        }
    }

    background: Rectangle { color: Theme.background }

    contentItem: Item {
        Loader {
            id: frameLoader
            anchors.fill: parent
            active: editor.loaded && editor.found
            // Named through the page: inside the frame, "editor" and "port" are its own properties.
            sourceComponent: ClippingCatgEditPage {
                model: page.editor
                port: page.port
            }
        }

        // Loading, or nothing to edit.
        Page {
            anchors.fill: parent
            visible: !frameLoader.active
            background: null
            header: TitleBar {
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    ToolButton {
                        objectName: "editorBack"
                        icon.source: "icons/back.svg"
                        Accessible.name: qsTr("Back")
                        onClicked: page.close()
                    }
                    Label {
                        objectName: "editorTitle"
                        Layout.fillWidth: true
                        text: qsTr("Edit Category")
                        font.pixelSize: 20
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                    }
                }
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: !editor.loaded
                running: visible
            }
            Label {
                objectName: "editorError"
                anchors.centerIn: parent
                visible: editor.loaded && !editor.found
                text: qsTr("Error")
                font.pixelSize: 16
            }
        }
    }
}
