import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A list row that slides aside to show its actions: `trailingActions` behind its right edge (slide
// left), `leadingActions` behind its left edge (slide right). An action is { text, color, triggered }
// with an optional `icon` (source), `name` (its object name "rowAction_" + name, else + text) and
// `foreground`. A pane factor above 0 makes the pane that share of the row's width.
SwipeDelegate {
    id: row

    property var trailingActions: []
    property var leadingActions: []
    property real trailingPaneFactor: 0
    property real leadingPaneFactor: 0

    // The actions of one side, side by side, filling the revealed space.
    component ActionStrip: RowLayout {
        id: strip
        property var actions: []
        property real paneFactor: 0
        spacing: 0
        Repeater {
            model: strip.actions
            delegate: Button {
                required property var modelData
                required property int index
                objectName: "rowAction_" + (modelData.name || modelData.text)
                Layout.fillHeight: true
                Layout.preferredWidth: strip.paneFactor > 0
                                       ? row.width * strip.paneFactor / Math.max(1, strip.actions.length) : 84
                flat: true
                text: modelData.text || ""
                icon.source: modelData.icon || ""
                display: modelData.icon && modelData.text ? AbstractButton.TextUnderIcon
                                                          : modelData.icon ? AbstractButton.IconOnly
                                                                           : AbstractButton.TextOnly
                Material.foreground: modelData.foreground || "white"
                background: Rectangle {
                    color: modelData.color || row.Material.accent
                }
                function trigger() {
                    row.swipe.close()
                    // The model copies plain values only: the function is read from the list itself.
                    const action = strip.actions[index]
                    if (action && action.triggered)
                        action.triggered()
                }
                // The row takes the mouse for swiping and tells the revealed item through this signal.
                SwipeDelegate.onClicked: trigger()
                onClicked: trigger()
            }
        }
    }

    swipe.right: trailingActions.length > 0 ? rightStrip : null
    swipe.left: leadingActions.length > 0 ? leftStrip : null

    Component {
        id: rightStrip
        ActionStrip {
            anchors.right: parent.right
            height: parent.height
            actions: row.trailingActions
            paneFactor: row.trailingPaneFactor
        }
    }
    Component {
        id: leftStrip
        ActionStrip {
            anchors.left: parent.left
            height: parent.height
            actions: row.leadingActions
            paneFactor: row.leadingPaneFactor
        }
    }
}
