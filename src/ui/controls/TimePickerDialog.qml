import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A time of day on two wheels (they stand in for a dial). Answers "HH:MM".
Dialog {
    id: dialog

    property int hour: 0
    property int minute: 0

    signal done(var value)

    property bool finished: false

    function finish(value) {
        finished = true
        done(value)
        close()
    }

    function padded(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push(i < 10 ? "0" + i : String(i))
        return list
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    // A width of its own: a dialog sized by its buttons' box, which is sized by the dialog, loops.
    width: Math.min(parent ? parent.width - 32 : 320, 320)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Select time")

    onAboutToShow: finished = false
    onClosed: {
        if (!finished)
            done(undefined)
    }

    // Enter confirms, as "Confirm" does (Escape cancels, as for every dialog).
    function confirm() {
        finish((hour < 10 ? "0" : "") + hour + ":" + (minute < 10 ? "0" : "") + minute)
    }

    contentItem: RowLayout {
        spacing: 8
        Keys.onReturnPressed: dialog.confirm()
        Keys.onEnterPressed: dialog.confirm()
        WheelColumn {
            objectName: "hourWheel"
            focus: true
            Layout.preferredWidth: 64
            Layout.preferredHeight: 160
            texts: dialog.padded(24)
            selectedIndex: dialog.hour
            onIndexChosen: (index) => dialog.hour = index
        }
        Label {
            text: ":"
            font.pixelSize: 22
        }
        WheelColumn {
            objectName: "minuteWheel"
            Layout.preferredWidth: 64
            Layout.preferredHeight: 160
            texts: dialog.padded(60)
            selectedIndex: dialog.minute
            onIndexChosen: (index) => dialog.minute = index
        }
    }

    footer: DialogButtonBox {
        Button {
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "timePickerConfirm"
            flat: true
            text: qsTr("Confirm")
            onClicked: dialog.confirm()
        }
    }
}
