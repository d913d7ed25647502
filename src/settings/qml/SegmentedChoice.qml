import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts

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
    clip: true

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
                background: Rectangle {
                    color: segment.chosen ? Qt.rgba(segment.Material.accent.r, segment.Material.accent.g,
                                                    segment.Material.accent.b, 0.22)
                                          : segment.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.1) : "transparent"
                    Rectangle {
                        visible: segment.index > 0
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
