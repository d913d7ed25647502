import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The time-word panel of an at value: a time word, a sign and an offset in hours and minutes, each
// on its own wheel. Answers the edited form { word, positive, hours, minutes }; it never closes with
// a form that fails validation.
BottomSheet {
    id: panel

    // The form being edited: { word, positive, hours, minutes }.
    property var form: ({ word: "", positive: true, hours: 0, minutes: 0 })
    readonly property alias pickerState: picker

    sheetHeight: 280
    confirmOnEnter: true
    message: picker.errorVisible ? qsTr("Cannot exceed 24h") : ""

    function numbers(from, to) {
        const list = []
        for (let i = from; i <= to; ++i)
            list.push(String(i))
        return list
    }

    // A wheel under its label.
    component LabelledWheel: ColumnLayout {
        property alias label: caption.text
        property alias wheel: wheelItem
        spacing: 2
        Label {
            id: caption
            Layout.alignment: Qt.AlignHCenter
            color: Theme.mutedText
            font.pixelSize: 13
        }
        WheelColumn {
            id: wheelItem
            Layout.preferredHeight: 160
            Layout.preferredWidth: width
        }
    }

    TimeWordPickerState {
        id: picker
    }

    onAboutToShow: picker.open(form.word || "", form.positive !== false, form.hours || 0, form.minutes || 0)
    onConfirmClicked: {
        if (picker.confirm())
            finish(picker.result())
    }

    RowLayout {
        anchors.centerIn: parent
        spacing: 8

        LabelledWheel {
            label: qsTr("Time word")
            wheel.objectName: "wordWheel"
            wheel.focus: true
            wheel.width: 116
            wheel.texts: picker.words
            wheel.selectedIndex: picker.wordIndex
            wheel.onIndexChosen: (index) => picker.wordIndex = index
        }
        LabelledWheel {
            label: " "
            wheel.objectName: "signWheel"
            wheel.width: 44
            wheel.texts: ["+", "-"]
            wheel.selectedIndex: picker.signIndex
            wheel.onIndexChosen: (index) => picker.signIndex = index
        }
        LabelledWheel {
            label: qsTr("Hour")
            wheel.objectName: "hourWheel"
            wheel.width: 56
            wheel.texts: panel.numbers(0, 24)
            wheel.selectedIndex: picker.hours
            wheel.onIndexChosen: (index) => picker.hours = index
        }
        LabelledWheel {
            label: qsTr("Minute")
            wheel.objectName: "minuteWheel"
            wheel.width: 56
            wheel.texts: panel.numbers(0, 59)
            wheel.selectedIndex: picker.minutes
            wheel.onIndexChosen: (index) => picker.minutes = index
        }
    }
}
