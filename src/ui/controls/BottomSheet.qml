import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A modal panel at the bottom of the window with a header row "Cancel" | title | "Confirm" over a
// thin separator, and its content below. It answers by closing with a value (finish); closing in any
// other way answers nothing.
Popup {
    id: sheet

    property string title: ""
    // Shown in the header instead of the title while it is not empty (an error, in the error colour).
    property string message: ""
    property int sheetHeight: 320
    // The line under the header row.
    property real separatorHeight: 1
    property bool showConfirm: true
    // The sheet's own header row; a sheet that brings its own (AddSheetHeader) turns it off.
    property bool showHeader: true
    property string confirmText: qsTr("Confirm")
    // Enter presses "Confirm" (the pickers, whose keyboard is their wheels'); sheets with text of their own leave it.
    property bool confirmOnEnter: false
    default property alias content: body.data

    // Confirm was pressed: the sheet decides whether to finish.
    signal confirmClicked()
    // The answer: the value given to finish(), or undefined when the sheet closed without one.
    signal done(var value)

    property bool finished: false

    function finish(value) {
        finished = true
        done(value)
        close()
    }

    function enterPressed(event) {
        event.accepted = confirmOnEnter && showConfirm
        if (event.accepted)
            confirmClicked()
    }

    parent: Overlay.overlay
    modal: true
    Overlay.modal: Scrim {}
    dim: true
    focus: true
    padding: 0
    width: parent ? Math.min(parent.width, 640) : 360
    height: sheetHeight
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0

    onAboutToShow: finished = false
    onClosed: {
        if (!finished)
            done(undefined)
    }

    enter: Transition {
        NumberAnimation {
            property: "y"
            from: sheet.parent ? sheet.parent.height : 0
            to: sheet.parent ? sheet.parent.height - sheet.height : 0
            duration: 180
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "y"
            to: sheet.parent ? sheet.parent.height : 0
            duration: 140
        }
    }

    background: Rectangle {
        color: sheet.Material.dialogColor
        radius: 16
        // Square lower corners: the sheet stands on the window's edge.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        // Keys the focused control leaves come here.
        Keys.onReturnPressed: event => sheet.enterPressed(event)
        Keys.onEnterPressed: event => sheet.enterPressed(event)

        RowLayout {
            visible: sheet.showHeader
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            Button {
                objectName: "sheetCancel"
                flat: true
                text: qsTr("Cancel")
                onClicked: sheet.close()
            }
            Label {
                objectName: "sheetHeaderText"
                Layout.fillWidth: true
                text: sheet.message !== "" ? sheet.message : sheet.title
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: sheet.message !== "" ? Theme.error : sheet.Material.foreground
                font.pixelSize: sheet.message !== "" ? 13 : 16
                font.weight: sheet.message !== "" ? Font.Normal : Font.Medium
            }
            Button {
                objectName: "sheetConfirm"
                flat: true
                visible: sheet.showConfirm
                text: sheet.confirmText
                onClicked: sheet.confirmClicked()
            }
        }
        Rectangle {
            objectName: "sheetSeparator"
            visible: sheet.showHeader
            Layout.fillWidth: true
            Layout.preferredHeight: sheet.separatorHeight
            color: sheet.Material.dividerColor
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
