import QtQuick
import QtQuick.Controls
import Zelmarik.Controls
import Zelmarik.Test

// A test editor in the editor frame on a route, with the page's own screen port.
EntityEditorFrame {
    id: frame
    objectName: "editorTestPage"
    title: "Test Editor"
    editor: TestEditModel {}
    port: pagePort
    deleteTitle: "Delete Thing"
    deleteMessage: "The thing"

    readonly property alias pagePort: pagePort

    PageScreenPort {
        id: pagePort
    }

    Label {
        anchors.centerIn: parent
        text: "The editor's fields"
    }
}
