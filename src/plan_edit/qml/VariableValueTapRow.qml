import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// A tappable row showing a text, followed by a drop-down arrow; a tap runs `tapped`.
ItemDelegate {
    id: row

    property string value: ""

    signal tapped()

    implicitHeight: 44
    leftPadding: 12
    rightPadding: 8
    onClicked: tapped()
    Accessible.name: value

    contentItem: RowLayout {
        spacing: 8
        Label {
            objectName: "tapRowText"
            Layout.fillWidth: true
            text: row.value
            elide: Text.ElideRight
            font.pixelSize: 15
        }
        IconImage {
            source: "qrc:/Zelmarik/Controls/icons/chevron_down.svg"
            sourceSize: Qt.size(20, 20)
            color: Theme.mutedText
        }
    }
}
