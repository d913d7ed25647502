import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Task

// The timer of the task being edited: the clock, "Start Now" and "Adjust" in the lead-in, "Stop",
// "Complete" and the pause button while it runs, and the "Continue after countdown" switch. The compact
// form shows the smaller clock only. `finished` tells the page to drop the panel.
ColumnLayout {
    id: panel

    property string taskUuid: ""
    property TaskEditModel editState: null
    property bool compact: false

    readonly property alias model: panelModel

    signal finished()

    spacing: 12

    CountdownPanelModel {
        id: panelModel
        taskUuid: panel.taskUuid
        compact: panel.compact
        editState: panel.editState
        onFinished: panel.finished()
    }

    function adjust() {
        const picker = panelModel.beginAdjust()
        const model = panelModel
        Popups.showDurationPicker(panel, picker.initialSeconds, picker.maximumSeconds).then(value => {
            // The panel may have gone meanwhile.
            if (model)
                model.finishAdjust(value)
        })
    }

    function pauseText(face) {
        switch (face) {
        case "resume":
            return qsTr("Resume")
        case "continueCounting":
            return qsTr("Continue")
        default:
            return qsTr("Pause")
        }
    }

    CountdownClock {
        objectName: "panelClock"
        visible: panelModel.clockVisible
        Layout.fillWidth: true
        Layout.preferredHeight: panelModel.clockHeight
        mode: panelModel.clockMode
        initialMs: panelModel.clockInitialMs
        limitMs: panelModel.clockLimitMs
        totalMs: panelModel.clockTotalMs
        revision: panelModel.revision
        ring: panelModel.clockRing
        textSize: panelModel.clockTextSize
        clockHeight: panelModel.clockHeight
        onLimitReached: panelModel.clockReachedLimit()

        Column {
            spacing: 2
            Label {
                objectName: "clockSubtitle"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: panelModel.subtitle !== "none"
                opacity: panelModel.subtitle === "plusTarget" ? 0.38 : 0.7
                font.pixelSize: panelModel.subtitle === "plusTarget" ? 24 : 14
                text: {
                    switch (panelModel.subtitle) {
                    case "ringsAt":
                        return qsTr("Rings at %1").arg(panelModel.ringsAtText)
                    case "plusTarget":
                        return "+" + panelModel.targetText
                    case "leadIn":
                        if (panelModel.leadInText === "countDownFrom")
                            return qsTr("Will count down from %1").arg(panelModel.startValueText)
                        if (panelModel.leadInText === "countUpFrom")
                            return qsTr("Will start counting up from %1").arg(panelModel.startValueText)
                        return qsTr("Will start counting up")
                    default:
                        return ""
                    }
                }
            }
            Button {
                objectName: "countdownSwitchDirection"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: panelModel.subtitle === "leadIn" && panelModel.initSwitch !== "none"
                flat: true
                font.pixelSize: 14
                text: panelModel.initSwitch === "toCountDown" ? qsTr("Switch to count down")
                                                              : qsTr("Switch to count up")
                onClicked: panelModel.toggleInitPositive()
            }
        }
    }

    RowLayout {
        visible: panelModel.preparationRow && !panel.compact
        Layout.alignment: Qt.AlignHCenter
        spacing: 12
        Button {
            objectName: "countdownStartNow"
            text: qsTr("Start Now")
            icon.source: "qrc:/Zelmarik/Controls/icons/play.svg"
            onClicked: panelModel.startNow()
        }
        Button {
            objectName: "countdownAdjust"
            text: qsTr("Adjust")
            icon.source: "qrc:/Zelmarik/Controls/icons/edit.svg"
            onClicked: panel.adjust()
        }
    }

    // "Stop", "Complete" and the pause button: three cells of one width, each button as wide as the widest label
    // any of them can show (so that "Pause" turning "Resume" or "Continue" moves nothing), within its cell. The
    // cells are placed by hand: a layout that sized its children from its own width squeezed the middle one to
    // nothing (a polish loop in the page's column).
    Item {
        id: controlRow
        objectName: "countdownControls"
        visible: panelModel.controlRow && !panel.compact
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        implicitHeight: Math.max(stopButton.implicitHeight, middleCell.implicitHeight, pauseButton.implicitHeight)

        readonly property real spacing: 8
        readonly property real cellWidth: Math.max(0, (width - 2 * spacing) / 3)
        readonly property real buttonWidth: Math.min(cellWidth, Math.max(widest.stop, widest.complete,
                                                                          widest.pause, widest.resume,
                                                                          widest.continueText))

        // The labels' widths at the buttons' font, with the buttons' padding.
        QtObject {
            id: widest
            readonly property real padding: completeButton.leftPadding + completeButton.rightPadding + 8
            readonly property real stop: stopMetrics.advanceWidth + padding
            readonly property real complete: completeMetrics.advanceWidth + padding
            readonly property real pause: pauseMetrics.advanceWidth + padding
            readonly property real resume: resumeMetrics.advanceWidth + padding
            readonly property real continueText: continueMetrics.advanceWidth + padding
        }
        TextMetrics { id: stopMetrics; font: completeButton.font; text: qsTr("Stop") }
        TextMetrics { id: completeMetrics; font: completeButton.font; text: qsTr("Complete") }
        TextMetrics { id: pauseMetrics; font: completeButton.font; text: panel.pauseText("pause") }
        TextMetrics { id: resumeMetrics; font: completeButton.font; text: panel.pauseText("resume") }
        TextMetrics { id: continueMetrics; font: completeButton.font; text: panel.pauseText("continueCounting") }

        Button {
            id: stopButton
            objectName: "countdownStop"
            x: (controlRow.cellWidth - width) / 2
            width: controlRow.buttonWidth
            flat: true
            text: qsTr("Stop")
            onClicked: panelModel.stop()
        }
        Column {
            id: middleCell
            x: controlRow.cellWidth + controlRow.spacing
            width: controlRow.cellWidth
            spacing: 4
            Button {
                id: completeButton
                objectName: "countdownComplete"
                anchors.horizontalCenter: parent.horizontalCenter
                width: controlRow.buttonWidth
                // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
                // white text, which fades on the dark theme's light accent).
                Material.background: Theme.accent
                Material.foreground: Theme.textOn(Theme.accent)
                text: qsTr("Complete")
                onClicked: panelModel.complete()
            }
            Label {
                objectName: "countdownModifyHint"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Modify Duration")
                font.pixelSize: 12
                color: Theme.mutedText
            }
        }
        Button {
            id: pauseButton
            objectName: "countdownPause"
            x: 2 * (controlRow.cellWidth + controlRow.spacing) + (controlRow.cellWidth - width) / 2
            width: controlRow.buttonWidth
            // A tonal button: a light tint of the accent, without a shadow.
            Material.elevation: 0
            Material.background: Qt.tint(panel.Material.background,
                                         Qt.rgba(panel.Material.accent.r, panel.Material.accent.g,
                                                 panel.Material.accent.b, 0.18))
            text: panel.pauseText(panelModel.pauseButton)
            onClicked: panelModel.pressPauseButton()
        }
    }

    Switch {
        objectName: "countdownAutoContinue"
        visible: panelModel.autoContinueSwitch && !panel.compact
        Layout.alignment: Qt.AlignHCenter
        text: qsTr("Continue after countdown")
        checked: panelModel.autoContinue
        onToggled: panelModel.setAutoContinue(checked)
    }
}
