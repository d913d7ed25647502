import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// The title bar of every page: the theme's primary colour under its on-primary text and icons, whatever the
// window's theme. The page lays out its buttons and title inside it (a RowLayout filling it).
ToolBar {
    id: bar
    objectName: "titleBar"

    Material.primary: Theme.primary
    Material.foreground: Theme.onPrimary
    // Checked or highlighted tool buttons take the accent: on the bar they keep the bar's text colour.
    Material.accent: Theme.onPrimary
}
