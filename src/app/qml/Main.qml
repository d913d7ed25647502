import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

ApplicationWindow {
    id: window
    width: 1150
    height: 750
    visible: true
    title: "Zelmarik"

    Material.primary: "#3F51B5"
    Material.accent: "#FF4081"

    header: ToolBar {
        Label {
            anchors.centerIn: parent
            text: "Zelmarik"
            font.pixelSize: 20
            color: "white"
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Your planner is being set up.")
            font.pixelSize: 22
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Plans, tasks and the day view arrive in the next versions.")
            opacity: 0.7
        }
    }
}
