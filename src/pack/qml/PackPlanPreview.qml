import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The template rendered with the variables' defaults or samples: a small caption and the rendered plan as YAML (or
// the rendered text as it came when it is no JSON), in monospace.
ColumnLayout {
    id: preview
    objectName: "packPlanPreview"

    property string text: ""

    spacing: 4

    Label {
        text: qsTr("Rendered with default/sample values")
        font.pixelSize: 12
        opacity: 0.75
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: previewText.implicitHeight + 16
        radius: 4
        color: Qt.alpha(preview.Material.foreground, 0.06)
        Label {
            id: previewText
            objectName: "previewText"
            x: 8
            y: 8
            width: parent.width - 16
            // The writer's last line break would leave an empty line in the box.
            text: preview.text.replace(/\n+$/, "")
            font.family: "monospace"
            wrapMode: Text.WrapAnywhere
            textFormat: Text.PlainText
        }
    }
}
