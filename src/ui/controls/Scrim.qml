import QtQuick
import Zelmarik.Controls

// The layer a modal dialog or sheet puts over the window (`Overlay.modal: Scrim {}`): it darkens the page behind in
// both themes, fading in and out with the popup (a drawer, which follows the finger, sets `animated: false`).
Rectangle {
    property bool animated: true

    objectName: "scrim"
    color: Theme.scrim
    Behavior on opacity {
        enabled: animated
        NumberAnimation {
            duration: 150
        }
    }
}
