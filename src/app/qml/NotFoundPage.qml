import QtQuick
import QtQuick.Controls

// The page of a location that has no page, or whose record is not found. Its texts are the route's
// own (English only, like the record names they carry).
Page {
    id: page

    title: "Page Not Found"
    property string text: "Page not found"
    property string location: ""

    // A back arrow when a page lies below it; the drawer button when it is the only page (a location opened
    // at start, or gone to).
    header: AppToolBar {
        title: page.title
        showDrawerButton: page.StackView.index <= 0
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
