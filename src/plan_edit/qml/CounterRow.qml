import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A counter as a list row: an icon (or none), the title and the value as its subtitle (the empty text when the
// value is none; no subtitle when that is empty too), then "Reset" (only with a value), "Decrease" (only above 1)
// and "Increase". Each button hands `change` its step: null for Reset, -1, +1. The three labels stay English.
ItemDelegate {
    id: row

    property url iconSource: ""
    property string title: ""
    // A number, or undefined / null for none.
    property var value: undefined
    property string emptyText: ""
    readonly property bool hasValue: value !== undefined && value !== null
    readonly property string subtitle: hasValue ? String(value) : emptyText

    signal change(var step)

    hoverEnabled: false
    down: false
    leftPadding: 16
    rightPadding: 4
    topPadding: 6
    bottomPadding: 6

    contentItem: RowLayout {
        spacing: 16
        IconImage {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            visible: row.iconSource.toString() !== ""
            source: row.iconSource
            sourceSize: Qt.size(24, 24)
            color: row.Material.foreground
            opacity: 0.7
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "counterTitle"
                Layout.fillWidth: true
                text: row.title
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            Label {
                objectName: "counterValue"
                Layout.fillWidth: true
                visible: text !== ""
                text: row.subtitle
                color: Theme.mutedText
                elide: Text.ElideRight
            }
        }
        ToolButton {
            objectName: "counterReset"
            visible: row.hasValue
            icon.source: "qrc:/Zelmarik/PlanEdit/icons/refresh.svg"
            ToolTip.visible: hovered
            ToolTip.text: "Reset"
            Accessible.name: "Reset"
            onClicked: row.change(null)
        }
        ToolButton {
            objectName: "counterDecrease"
            visible: row.hasValue && row.value > 1
            icon.source: "qrc:/Zelmarik/PlanEdit/icons/remove.svg"
            ToolTip.visible: hovered
            ToolTip.text: "Decrease"
            Accessible.name: "Decrease"
            onClicked: row.change(-1)
        }
        ToolButton {
            objectName: "counterIncrease"
            icon.source: "qrc:/Zelmarik/Controls/icons/add.svg"
            ToolTip.visible: hovered
            ToolTip.text: "Increase"
            Accessible.name: "Increase"
            onClicked: row.change(1)
        }
    }
}
