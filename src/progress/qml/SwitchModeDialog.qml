import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// "Switch Mode": "Time" and "Count"; the option of the current mode carries a tick. Answers the chosen mode's name
// ("time" or "count"); dismissing answers nothing. An account in a custom mode has neither marked.
Dialog {
    id: dialog
    objectName: "switchModeDialog"

    property string currentMode: ""

    signal done(var value)
    property bool finished: false
    function finish(value) {
        finished = true
        done(value)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 360)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Switch Mode")
    padding: 0
    topPadding: 8
    bottomPadding: 8

    onAboutToShow: finished = false
    onClosed: {
        if (!finished)
            done(undefined)
    }

    contentItem: ColumnLayout {
        spacing: 0
        Repeater {
            model: [
                { mode: "time", text: qsTr("Time"), icon: "qrc:/Zelmarik/Controls/icons/timer.svg" },
                { mode: "count", text: qsTr("Count"), icon: "icons/repeat.svg" },
            ]
            delegate: ItemDelegate {
                id: option
                required property var modelData
                readonly property bool selected: modelData.mode === dialog.currentMode
                objectName: "mode_" + modelData.mode
                Layout.fillWidth: true
                leftPadding: 24
                rightPadding: 24
                onClicked: dialog.finish(modelData.mode)
                contentItem: RowLayout {
                    spacing: 16
                    IconImage {
                        sourceSize: Qt.size(24, 24)
                        source: option.modelData.icon
                        color: option.selected ? Theme.primary : dialog.Material.foreground
                    }
                    Label {
                        Layout.fillWidth: true
                        text: option.modelData.text
                        font.pixelSize: 16
                        color: option.selected ? Theme.primary : dialog.Material.foreground
                    }
                    IconImage {
                        objectName: "selectedTick"
                        visible: option.selected
                        sourceSize: Qt.size(22, 22)
                        source: "qrc:/Zelmarik/Controls/icons/check.svg"
                        color: Theme.primary
                    }
                }
            }
        }
    }
}
