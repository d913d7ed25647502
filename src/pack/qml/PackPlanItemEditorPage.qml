import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Pack

// "Plan": the editor of one plan template of the pack editor's draft, over the whole window. It opens in text mode
// (the template as YAML with its snippet buttons); the menu switches to the form (the template rendered with default
// and sample values, edited through the plan editor's blocks) and back, and removes null keys or fills in the missing
// ones. The rendered preview stands under either body. Save puts the template back into the pack's draft at its
// position and Delete removes it; nothing is stored until the pack is saved.
Popup {
    id: page
    objectName: "packPlanItemEditorPage"

    // The pack editor's model (a PlanPackEditModel) and the template's index in its draft.
    property var packEditor: null
    property int index: -1
    readonly property alias editor: itemModel
    // The page's screen port: its own unless one is given (a RecordingScreenPort in tests).
    property var port: ownPort
    readonly property alias frame: frame
    property var answer: undefined

    signal done(var value)

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    padding: 0
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    closePolicy: Popup.NoAutoClose
    onClosed: {
        page.port.close()
        done(answer)
    }

    PageScreenPort {
        id: ownPort
        onCloseRequested: value => {
            page.answer = value
            page.close()
        }
    }

    PackPlanItemEditModel {
        id: itemModel
        port: page.port
        packEditor: page.packEditor
        index: page.index
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc"]
        enabled: page.opened
        onActivated: frame.handleBack()
    }

    background: Rectangle { color: Theme.background }

    contentItem: EntityEditorFrame {
        id: frame
        objectName: "packPlanItemFrame"
        title: qsTr("Plan")
        subtitle: itemModel.descText
        editor: itemModel
        port: page.port
        deleteTitle: qsTr("Delete Plan")
        deleteMessage: itemModel.descText
        background: null
        menuItems: [{ value: "toggleMode", text: itemModel.formMode ? qsTr("YAML") : qsTr("Form") },
                    { divider: true },
                    { value: "removeNullValues", text: qsTr("Remove null keys") },
                    { value: "fillMissingKeys", text: qsTr("Fill missing keys") }]
        // After the menu closed: the mode entry's label changes with the mode, which makes the menu's entries anew.
        onMenuSelected: value => Qt.callLater(() => itemModel.menuSelected(value))
        preview: Component {
            PackPlanPreview {
                text: itemModel.previewText
            }
        }

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: body.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: body
                // A wide window keeps the text in a readable column.
                width: Math.min(flick.width - 32, 760)
                x: (flick.width - width) / 2
                y: 16
                spacing: 16

                Loader {
                    objectName: "planItemBody"
                    Layout.fillWidth: true
                    sourceComponent: itemModel.formMode ? formBody : textBody
                }

                PackPlanPreview {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    text: itemModel.previewText
                }
            }
        }
    }

    Component {
        id: textBody
        PackPlanTextBody {
            model: itemModel
        }
    }

    Component {
        id: formBody
        PackPlanFormBody {
            model: itemModel
            port: page.port
            availableHeight: page.height
        }
    }
}
