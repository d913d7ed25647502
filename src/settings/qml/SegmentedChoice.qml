import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A single choice of a few segments side by side, the chosen one filled and marked. `segments` holds
// { value, text } each; picking one reports its value.
Rectangle {
    id: control

    property var segments: []
    property var value
    signal picked(var value)

    Layout.fillWidth: true
    implicitHeight: 40
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(0.5, 0.5, 0.5, 0.55)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0
        Repeater {
            model: control.segments
            delegate: AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool chosen: modelData.value === control.value
                objectName: "segment_" + modelData.value
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                hoverEnabled: true
                checkable: false
                text: modelData.text
                Accessible.role: Accessible.RadioButton
                Accessible.checked: chosen
                // The ends are rounded like the outline, so that a chosen end stays inside it. The fill's two
                // shapes are drawn as one layer, so that their overlap is not darker.
                background: Item {
                    readonly property bool first: segment.index === 0
                    readonly property bool last: segment.index === control.segments.length - 1
                    Item {
                        anchors.fill: parent
                        visible: segment.chosen || segment.hovered
                        opacity: segment.chosen ? 0.22 : 0.1
                        layer.enabled: visible
                        readonly property color fill: segment.chosen ? Theme.accent : Qt.rgba(0.5, 0.5, 0.5, 1)
                        Rectangle {
                            anchors.fill: parent
                            radius: parent.parent.first || parent.parent.last ? height / 2 : 0
                            color: parent.fill
                        }
                        Rectangle {
                            visible: parent.parent.first !== parent.parent.last
                            x: parent.parent.first ? parent.width / 2 : 0
                            width: parent.width / 2
                            height: parent.height
                            color: parent.fill
                        }
                    }
                    Rectangle {
                        visible: !parent.first
                        width: 1
                        height: parent.height
                        color: Qt.rgba(0.5, 0.5, 0.5, 0.55)
                    }
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 4
                        IconImage {
                            visible: segment.chosen
                            anchors.verticalCenter: parent.verticalCenter
                            source: "qrc:/Zelmarik/Controls/icons/check.svg"
                            sourceSize: Qt.size(16, 16)
                            color: segment.Material.foreground
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: segment.text
                            elide: Text.ElideRight
                            width: Math.min(implicitWidth, segment.width - 28)
                        }
                    }
                }
                onClicked: control.picked(modelData.value)
            }
        }
    }
}
