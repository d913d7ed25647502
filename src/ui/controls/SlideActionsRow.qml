import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// A list row that slides aside to show its actions: `trailingActions` behind its right edge (slide
// left), `leadingActions` behind its left edge (slide right). An action is { text, color, triggered }
// with an optional `icon` (source), `name` (its object name "rowAction_" + name, else + text) and
// `foreground` (else white or black, whichever reads on its colour). Each action fills the row's height: its
// icon, with its label underneath when it has one. A pane factor above 0 makes the pane that share of the
// row's width. While a pane is open, a press anywhere else in the window closes it.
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
        // Hidden while the row lies closed: a rounded card would show it at its corners.
        visible: row.swipe.position !== 0
        spacing: 0
        Repeater {
            model: strip.actions
            delegate: AbstractButton {
                id: action
                required property var modelData
                required property int index
                objectName: "rowAction_" + (modelData.name || modelData.text)
                Layout.fillHeight: true
                Layout.preferredWidth: strip.paneFactor > 0
                                       ? row.width * strip.paneFactor / Math.max(1, strip.actions.length) : 84
                text: modelData.text || ""
                icon.source: modelData.icon || ""
                readonly property color foreground: modelData.foreground || Theme.textOn(fill.color)
                padding: 4
                background: Rectangle {
                    id: fill
                    color: action.modelData.color || row.Material.accent
                    Rectangle {
                        anchors.fill: parent
                        color: action.foreground
                        opacity: action.down ? 0.16 : action.hovered ? 0.08 : 0
                    }
                }
                contentItem: ColumnLayout {
                    spacing: 2
                    Item { Layout.fillHeight: true }
                    IconImage {
                        objectName: "rowActionIcon"
                        visible: action.icon.source.toString() !== ""
                        Layout.alignment: Qt.AlignHCenter
                        source: action.icon.source
                        sourceSize: Qt.size(22, 22)
                        color: action.foreground
                    }
                    Label {
                        objectName: "rowActionLabel"
                        visible: action.text !== ""
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: action.text
                        color: action.foreground
                        font.pixelSize: 12
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                    }
                    Item { Layout.fillHeight: true }
                }
                function trigger() {
                    row.swipe.close()
                    // The model copies plain values only: the function is read from the list itself.
                    const chosen = strip.actions[index]
                    if (chosen && chosen.triggered)
                        chosen.triggered()
                }
                // The row takes the mouse for swiping and tells the revealed item through this signal.
                SwipeDelegate.onClicked: trigger()
                onClicked: trigger()
            }
        }
    }

    // While a pane is open, a press outside the row closes it; the press goes on to whatever lies there.
    Loader {
        objectName: "slideOutsideCatcher"
        active: row.swipe.position !== 0 && row.Window.window !== null
        parent: row.Window.window ? row.Window.window.contentItem : row
        anchors.fill: parent
        z: 1e6
        sourceComponent: MouseArea {
            onPressed: mouse => {
                const inRow = mapToItem(row, mouse.x, mouse.y)
                // Closed once the press has gone on, so that the row's swipe is not changed under the press.
                if (!row.contains(inRow))
                    Qt.callLater(row.swipe.close)
                mouse.accepted = false
            }
        }
    }

    // The sliding card stays inside the row.
    clip: true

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
