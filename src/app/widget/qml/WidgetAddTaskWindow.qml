import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls
import Zelmarik.Widget

// The window of the widget's add-task application: one page, the quick-add sheet over it. Closing the window is
// the back gesture of that page: the window does not close by itself, the page answers "nothing" and the host ends
// the application ("finish", then "destroy").
ApplicationWindow {
    id: window
    objectName: "widgetAddTaskWindow"

    // The themes' font family, from the appearance.
    property string fontFamily: ""
    readonly property alias page: page

    width: 480
    height: 640
    minimumWidth: 320
    minimumHeight: 480
    visible: false
    font.family: fontFamily !== "" ? fontFamily : Qt.application.font.family

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    onClosing: close => {
        close.accepted = false
        page.dismiss()
    }

    WidgetAddTaskPage {
        id: page
        anchors.fill: parent
    }
}
