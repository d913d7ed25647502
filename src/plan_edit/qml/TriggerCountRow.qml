import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The count wheel of a repeat form with its unit beside it, centred (the monthly form's date mode lists only "1").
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

        FormWheel {
            objectName: "countWheel"
            Layout.preferredWidth: 120
            Layout.preferredHeight: 96
            texts: row.form.countItems
            selectedIndex: row.form.countIndex
            onIndexChosen: index => row.form.chooseCount(index)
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
