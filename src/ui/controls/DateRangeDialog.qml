import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "Select Date Range": the start and the end (each picker bounded by the other date) and four quick
// ranges that end on the latest allowed date. Answers { start, end } as "YYYY-MM-DD".
Dialog {
    id: dialog
    objectName: "dateRangeDialog"

    property string earliest: ""
    property string latest: ""
    property string initialStart: ""
    property string initialEnd: ""
    readonly property alias rangeState: range

    signal done(var value)

    property bool finished: false

    function finish(value) {
        finished = true
        done(value)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 440)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Select Date Range")

    DateRangeState {
        id: range
        earliest: dialog.earliest
        latest: dialog.latest
    }

    onAboutToShow: {
        finished = false
        range.open(initialStart, initialEnd)
    }
    onClosed: {
        if (!finished)
            done(undefined)
    }

    contentItem: ColumnLayout {
        spacing: 4
        DateField {
            objectName: "startField"
            Layout.fillWidth: true
            date: range.start
            firstDate: range.earliest
            lastDate: range.end
            onPicked: (day) => range.setStart(day)
        }
        DateField {
            objectName: "endField"
            Layout.fillWidth: true
            date: range.end
            firstDate: range.start
            lastDate: range.latest
            onPicked: (day) => range.setEnd(day)
        }
        Flow {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 8
            Repeater {
                model: [
                    { text: qsTr("This Week"), range: DateRangeState.ThisWeek },
                    { text: qsTr("Last 7 Days"), range: DateRangeState.Last7Days },
                    { text: qsTr("This Month"), range: DateRangeState.ThisMonth },
                    { text: qsTr("Last 30 Days"), range: DateRangeState.Last30Days },
                ]
                delegate: Button {
                    required property var modelData
                    objectName: "quick" + modelData.range
                    text: modelData.text
                    flat: true
                    font.capitalization: Font.MixedCase
                    onClicked: range.choose(modelData.range)
                    background: Rectangle {
                        radius: 8
                        border.width: 1
                        border.color: dialog.Material.dividerColor
                        color: parent.down ? Qt.rgba(0.5, 0.5, 0.5, 0.15) : "transparent"
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "dateRangeConfirm"
            flat: true
            text: qsTr("Confirm")
            onClicked: dialog.finish({ start: range.start, end: range.end })
        }
    }
}
