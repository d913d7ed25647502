import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls
import Zelmarik.PlanEdit

// The category editor over the whole window, opened by the plans page ("Edit Category"): the loader page of the
// category of `categoryId` ("" for a new one) with the editor inside. It closes when the editor leaves (saved,
// deleted, or left without changes); Escape asks the editor first, as the back arrow does. It answers nothing.
Popup {
    id: popup

    property string categoryId: ""

    signal done(var value)
    readonly property alias loaderPage: loaderPage
    readonly property Item editorItem: loaderPage.editorItem

    objectName: "planCategoryEditPopup"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    modal: true
    Overlay.modal: Scrim {}
    padding: 0
    // Over the window's overlay it takes the theme itself.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    closePolicy: Popup.NoAutoClose
    onClosed: done(undefined)

    contentItem: FocusScope {
        focus: true
        Keys.onEscapePressed: event => {
            event.accepted = true
            if (popup.editorItem)
                popup.editorItem.handleBack()
            else
                popup.close()
        }

        PlanCategoryEditorPage {
            id: loaderPage
            anchors.fill: parent
            categoryId: popup.categoryId
            editor: Component {
                PlanCategoryEditor {}
            }
        }
    }

    Connections {
        target: loaderPage.port
        function onCloseRequested() {
            popup.close()
        }
    }
    Connections {
        target: popup.editorItem ? popup.editorItem.port : null
        ignoreUnknownSignals: true
        function onCloseRequested() {
            popup.close()
        }
    }
}
