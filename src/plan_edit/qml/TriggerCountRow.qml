import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelmarik.Controls

// The count wheel of a repeat form with its unit beside it, centred. A new wheel is made when the number of its
// items changes (the monthly form's date mode lists only "1"), so that a wheel never turns on a stale list.
Item {
    id: row

    // The form's state (a TriggerFormState).
    property var form

    implicitHeight: 96
    implicitWidth: content.implicitWidth

    RowLayout {
        id: content
        anchors.centerIn: parent
        spacing: 12

        // One entry per length of the list: a new list makes a new wheel.
        Repeater {
            model: [row.form.countItems.length]
            delegate: WheelColumn {
                objectName: "countWheel"
                Layout.preferredWidth: 120
                Layout.preferredHeight: 96
                rowHeight: 32
                texts: row.form.countItems
                selectedIndex: row.form.countIndex
                onIndexChosen: index => row.form.chooseCount(index)
            }
        }
        Label {
            objectName: "countUnit"
            Layout.alignment: Qt.AlignVCenter
            Layout.minimumWidth: 48
            text: row.form.countUnit
            font.pixelSize: 16
        }
    }
}
