import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts

// The stored picture of one side, as wide as the card and 100 high with rounded corners, scaled to cover the box. A
// picture that cannot be loaded (a missing file, an unknown built-in picture, a web address) shows a plain box with
// a broken-picture icon.
Rectangle {
    id: preview
    objectName: "backgroundPreview"

    property url source
    // The colour around the box, which its rounded corners show.
    property color cornerColor: Material.background
    readonly property bool broken: picture.status !== Image.Ready

    Layout.fillWidth: true
    implicitHeight: 100
    radius: 8
    clip: true
    color: Qt.rgba(0.5, 0.5, 0.5, 0.16)

    Image {
        id: picture
        objectName: "previewImage"
        anchors.fill: parent
        source: preview.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: false
        sourceSize.width: 960
        visible: status === Image.Ready
    }

    IconImage {
        objectName: "brokenImage"
        anchors.centerIn: parent
        visible: preview.broken && picture.status !== Image.Loading
        source: "icons/broken_image.svg"
        sourceSize: Qt.size(32, 32)
        color: preview.Material.foreground
        opacity: 0.6
    }

    // The rounded corners over the picture.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -6
        radius: preview.radius + 6
        color: "transparent"
        border.width: 6
        border.color: preview.cornerColor
        antialiasing: true
    }
}
