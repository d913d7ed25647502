import QtQuick
import QtQuick.Controls

// The page of a location that has no page, or whose record is not found. Its texts are the route's
// own (English only, like the record names they carry).
Page {
    id: page

    title: "Page Not Found"
    property string text: "Page not found"
    property string location: ""

    header: AppToolBar {
        title: page.title
    }

    Label {
        objectName: "notFoundText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: page.text
        font.pixelSize: 16
    }
}
