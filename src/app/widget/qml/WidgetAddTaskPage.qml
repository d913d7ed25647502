import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Widget

// The only page of the widget's add-task window: once it is shown it opens the quick-add sheet for a new task of
// today; whatever the sheet answers ends the window (WidgetAddTaskModel). The page itself offers nothing else.
Page {
    id: page
    objectName: "widgetAddTaskPage"

    readonly property alias model: pageModel
    // The sheet has been opened (once per window).
    property bool sheetOpened: false

    background: Rectangle {
        color: Theme.background
    }

    WidgetAddTaskModel {
        id: pageModel
    }

    function openSheet() {
        if (sheetOpened)
            return
        sheetOpened = true
        Popups.open(page, "qrc:/Zelmarik/Task/NewItemSheet.qml",
                    { title: qsTr("New Task"), kind: "task", date: pageModel.today })
            .then(function (result) {
                pageModel.onQuickAddClosed(result === undefined ? null : result)
            })
    }

    // The back gesture (the window's close button): the window ends as when the sheet is swiped away.
    function dismiss() {
        pageModel.onQuickAddClosed(null)
    }

    // The sheet opens once the page has been drawn.
    Timer {
        interval: 0
        running: true
        onTriggered: page.openSheet()
    }

    // What shows above the sheet: the product's mark on the page's colour.
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(8, Math.round(parent.height * 0.1) - height / 2)
        width: 48
        height: 48
        source: "qrc:/assets/images/zelmarik_logo.png"
        fillMode: Image.PreserveAspectFit
        opacity: 0.6
    }
}
