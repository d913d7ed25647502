import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The header of one category's group in the list of all categories: the category's name (or "Uncategorized"), set
// apart from the rows above and below, in a title style.
Label {
    // The category's name; `uncategorized` for the group of the plans without a category.
    property string name: ""
    property bool uncategorized: false

    objectName: "categoryGroupHeader"
    text: uncategorized ? qsTr("Uncategorized") : name
    topPadding: 20
    bottomPadding: 8
    leftPadding: 16
    rightPadding: 16
    elide: Text.ElideRight
    font.pixelSize: 18
    font.weight: Font.DemiBold
}
