import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// The common frame of every record editor: the app bar (back, the title with " *" while there are unsaved changes,
// "Resolve Conflict", "Cancel", "Save" and an optional menu), the editor's content, the problems panel that a
// refused save or a failed action opens, and the row of record actions (the delete button named after the kind and
// "Copy"; for a deleted record "Del Forever" and "Restore", or "Has been deleted.").
//
//     Page-level use (the frame is the route's page):
//     EntityEditorFrame {
//         title: qsTr("Edit Task")
//         editor: taskModel                      // an EntityEditModel: the edit state and the record actions
//         port: port                             // the page's screen port
//         deleteTitle: qsTr("Delete Task"); deleteMessage: taskModel.content
//         menuItems: [{ value: "export", text: qsTr("Export") }]
//         onMenuSelected: value => …
//         PageScreenPort { id: port }
//         ScrollView { anchors.fill: parent; … }   // the editor's content fills the body
//     }
//
// The flows behind the controls are EditorActionsState's (`actions`). The root's back (Escape, the Back key, the
// mouse's back button) asks the page first (`handleBack`); a page that holds a frame inside forwards it.
Page {
    id: frame
    objectName: "entityEditorFrame"

    property EntityEditModel editor: null
    // The page's ScreenPort (a PageScreenPort; a RecordingScreenPort in tests).
    property var port: null
    // The delete question's title and message (the message also of "Restore" and "Del Forever").
    property string deleteTitle: ""
    property string deleteMessage: ""
    // The copy question's title and message.
    property string copyMessage: qsTr("Copy")
    // The line under the title; none when empty.
    property string subtitle: ""
    property bool showDelete: true
    property bool showBottomActions: true
    // Replaces the row of record actions when given.
    property Component bottomArea: null
    // The menu's entries, { value, text } each ({ divider: true } for a line between groups); no menu button without
    // any.
    property var menuItems: []
    // Shown under the problems when a check refuses the draft (the pack plan editor's rendered plan).
    property Component preview: null
    // The editor's content: it fills the body (anchors.fill: parent).
    default property alias content: body.data
    readonly property alias actions: actions

    signal menuSelected(string value)

    // The system back: a clean page closes, a dirty one asks whether to save.
    function handleBack() {
        actions.leave()
        return true
    }

    // Unsaved changes on a page that is still shown: the window asks about them before it closes (ScreenHost).
    readonly property bool hasUnsavedChanges: editor !== null && editor.dirty && port !== null && port.shown === true
    // The window is closing: the question of the back flow; `done(closed)` tells whether the page went (saved or
    // discarded) or stays.
    property var closeAnswer: null
    function askBeforeWindowClose(done) {
        closeAnswer = done
        actions.leave()
    }
    Connections {
        target: actions
        function onLeaveEnded(closed) {
            const done = frame.closeAnswer
            frame.closeAnswer = null
            if (done)
                done(closed)
        }
    }
    Component.onCompleted: ScreenHost.watchUnsavedChanges(frame)

    EditorActionsState {
        id: actions
        editor: frame.editor
        port: frame.port
        deleteTitle: frame.deleteTitle
        deleteMessage: frame.deleteMessage
        copyMessage: frame.copyMessage
        hasPreview: frame.preview !== null
        onRefused: {
            // The preview is rendered anew for each refused check.
            previewLoader.sourceComponent = null
            previewLoader.sourceComponent = Qt.binding(() => actions.previewShown ? frame.preview : null)
        }
    }

    // The colours of every title bar.
    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 0

            ToolButton {
                objectName: "frameBack"
                icon.source: "icons/arrow_back.svg"
                enabled: !actions.busy
                Accessible.name: qsTr("Back")
                onClicked: actions.leave()
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                spacing: 0

                Label {
                    objectName: "frameTitle"
                    Layout.fillWidth: true
                    text: frame.title + (frame.editor && frame.editor.dirty ? " *" : "")
                    elide: Label.ElideRight
                    font.pixelSize: frame.subtitle.length > 0 ? 18 : 20
                    font.weight: Font.Medium
                    verticalAlignment: Qt.AlignVCenter
                }
                // One line under the title naming what is edited (a pack's name), when the editor gives one.
                Label {
                    objectName: "frameSubtitle"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: frame.subtitle.replace(/\n/g, " ")
                    elide: Label.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 13
                    opacity: 0.75
                }
            }
            ToolButton {
                objectName: "resolveConflictButton"
                visible: actions.showResolveConflict
                enabled: !actions.busy
                text: qsTr("Resolve Conflict")
                // In a narrow window its icon alone, so that the title keeps some room.
                icon.source: "icons/sync_problem.svg"
                display: frame.width < 560 ? AbstractButton.IconOnly : AbstractButton.TextOnly
                Accessible.name: text
                ToolTip.visible: hovered && display === AbstractButton.IconOnly
                ToolTip.text: text
                onClicked: actions.resolveConflict()
            }
            ToolButton {
                objectName: "cancelButton"
                enabled: !actions.busy
                text: qsTr("Cancel")
                onClicked: actions.cancel()
            }
            BusyIndicator {
                objectName: "frameBusy"
                visible: actions.busy
                running: actions.busy
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
            }
            ToolButton {
                objectName: "saveButton"
                enabled: !actions.busy
                text: qsTr("Save")
                onClicked: actions.save()
            }
            ToolButton {
                id: menuButton
                objectName: "menuButton"
                visible: frame.menuItems && frame.menuItems.length > 0
                enabled: !actions.busy
                icon.source: "icons/more_vert.svg"
                Accessible.name: qsTr("More")
                onClicked: menu.open()
                TitleBarMenu {
                    id: menu
                    objectName: "frameMenu"
                    // As wide as its longest entry (within the window), so that a translated label is not cut.
                    width: {
                        let widest = 200
                        for (let i = 0; i < count; ++i) {
                            const entry = itemAt(i)
                            if (entry)
                                widest = Math.max(widest, entry.implicitWidth + leftPadding + rightPadding)
                        }
                        return Math.min(widest, frame.width - 16)
                    }
                    y: menuButton.height
                    Repeater {
                        model: frame.menuItems
                        MenuItem {
                            required property var modelData
                            // An entry { divider: true } is a line between two groups of entries.
                            readonly property bool divider: modelData.divider === true
                            objectName: divider ? "frameMenuDivider" : "frameMenu_" + modelData.value
                            text: divider ? "" : modelData.text
                            enabled: !divider
                            height: divider ? 9 : implicitHeight
                            onTriggered: if (!divider) frame.menuSelected(modelData.value)
                            Rectangle {
                                visible: parent.divider
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                height: 1
                                color: Qt.alpha(parent.Material.foreground, 0.12)
                            }
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        spacing: 0

        Item {
            id: body
            objectName: "frameBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
        }

        ScrollView {
            id: problemsPanel
            objectName: "problemsPanel"
            visible: actions.problemsText !== "" || actions.previewShown
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(panelColumn.implicitHeight + 24, layout.height / 2)
            contentWidth: availableWidth
            clip: true
            background: Rectangle {
                color: Qt.rgba(frame.Material.color(Material.Red).r, frame.Material.color(Material.Red).g,
                               frame.Material.color(Material.Red).b, 0.08)
            }
            ColumnLayout {
                id: panelColumn
                x: 16
                y: 12
                width: problemsPanel.availableWidth - 32
                spacing: 8
                Label {
                    objectName: "problemsText"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: actions.problemsText
                    wrapMode: Text.Wrap
                    color: frame.Material.color(Material.Red, frame.Material.theme === Material.Dark
                                                ? Material.Shade300 : Material.Shade800)
                }
                Loader {
                    id: previewLoader
                    objectName: "problemsPreview"
                    Layout.fillWidth: true
                    sourceComponent: actions.previewShown ? frame.preview : null
                }
            }
        }

        Loader {
            objectName: "frameBottom"
            Layout.fillWidth: true
            active: frame.bottomArea !== null
            visible: active
            sourceComponent: frame.bottomArea
        }

        // The record actions stand on the theme's background, also on a page that shows the picture: the red
        // "Delete" read at 3:1 on the day picture's hills and 4.3:1 on the night picture's lowest band.
        Rectangle {
            objectName: "recordActionsBand"
            visible: frame.bottomArea === null && frame.showBottomActions
            Layout.fillWidth: true
            Layout.topMargin: 12
            implicitHeight: recordActions.implicitHeight + 36
            color: Theme.background

            RowLayout {
                id: recordActions
                objectName: "recordActions"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 12
                spacing: 12

                Button {
                    objectName: "deleteButton"
                    visible: actions.bottomRow === "live" && frame.showDelete
                    enabled: !actions.busy
                    flat: true
                    // A long label in a narrow window gives way (elided) instead of pushing the page wider.
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Layout.minimumWidth: 48
                    text: actions.deleteLabel
                    icon.source: "icons/delete.svg"
                    Material.foreground: Material.color(Material.Red, Material.theme === Material.Dark
                                                        ? Material.Shade300 : Material.Shade700)
                    onClicked: actions.deleteRecord()
                }
                Button {
                    objectName: "deleteForeverButton"
                    visible: actions.bottomRow === "deletedActions"
                    enabled: !actions.busy
                    flat: true
                    text: qsTr("Del Forever")
                    icon.source: "icons/delete_forever.svg"
                    Material.foreground: Material.color(Material.Red, Material.theme === Material.Dark
                                                        ? Material.Shade300 : Material.Shade700)
                    onClicked: actions.deleteForever()
                }
                Label {
                    objectName: "deletedText"
                    visible: actions.bottomRow === "deletedText"
                    text: qsTr("Has been deleted.")
                    opacity: 0.7
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "copyButton"
                    visible: actions.bottomRow === "live" && actions.showCopy
                    // The short label keeps its room; the delete label gives way first.
                    Layout.minimumWidth: Math.ceil(implicitWidth)
                    enabled: !actions.busy
                    flat: true
                    text: qsTr("Copy")
                    icon.source: "icons/copy.svg"
                    onClicked: actions.copy()
                }
                Button {
                    objectName: "restoreButton"
                    visible: actions.bottomRow === "deletedActions"
                    enabled: !actions.busy
                    flat: true
                    text: qsTr("Restore")
                    icon.source: "icons/restore.svg"
                    onClicked: actions.restore()
                }
            }
        }
    }
}
