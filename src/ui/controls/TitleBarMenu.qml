import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls

// The menu of a title bar's button. A popup takes its colours from the item it is declared in, and in a title bar that
// is the bar's text on the primary colour (dark text on a light primary in the dark theme): the menu takes the page's
// theme instead, so that it opens as dark as the page in the dark theme and reads in both.
Menu {
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.foreground: Theme.onSurface
    Material.accent: Theme.accent
    Material.primary: Theme.primary
}
