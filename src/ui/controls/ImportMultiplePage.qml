import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// A full-window page on which a block of text is typed, pasted or loaded from a file and handed to `submit`,
// which answers "success" when it took the text, else the message to show. It closes with "success", or with
// nothing by its back arrow.
Popup {
    id: page

    property string title: ""
    property string hint: ""
    property string confirmLabel: ""
    property string initialText: ""
    // text → the answer (a text, or a Promise of one).
    property var submit: function (text) { return "success" }
    property bool monospace: false
    property bool offerFromFile: false
    property var fileExtensions: []
    // The largest file "From File" reads, in bytes.
    property real maxFileBytes: 4 * 1024 * 1024

    // How far a running submission is (0 to 1, or below 0 while unknown), read through this function when given.
    property var progressOf: null
    readonly property real progress: busy && progressOf ? progressOf() : -1

    property bool busy: false
    property string errorText: ""
    readonly property alias text: field.text

    signal done(var value)
    property var answer: undefined

    objectName: "importMultiplePage"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    // Not modal while the file chooser stands over it: a modal popup below another keeps the mouse wheel from
    // everything outside itself, the chooser's list among them.
    modal: !choosingFile
    property bool choosingFile: false
    Overlay.modal: Scrim {}
    padding: 0
    closePolicy: Popup.NoAutoClose
    onAboutToShow: field.text = initialText
    onClosed: done(answer)

    function handle(result) {
        if (!page.visible)
            return
        if (result === "success") {
            page.answer = "success"
            page.close()
            return
        }
        page.busy = false
        page.errorText = result === undefined || result === null ? "" : String(result)
    }

    function run(text) {
        busy = true
        errorText = ""
        try {
            Promise.resolve(submit(text)).then(handle, function (error) { handle(String(error)) })
        } catch (error) {
            handle(String(error))
        }
    }

    // The confirm action: nothing while a submission runs.
    function importText() {
        if (!busy)
            run(field.text)
    }

    function importFile() {
        if (busy)
            return
        // Opened from the page's item: a popup finds its window through an item.
        choosingFile = true
        Popups.open(page.contentItem, "FileChooserDialog.qml", { extensions: page.fileExtensions }).then(function (file) {
            page.choosingFile = false
            if (!file || !page.visible || page.busy)
                return
            if (fileReader.read(file)) {
                page.run(fileReader.text)
            } else if (fileReader.errorText !== "") {
                page.busy = false
                page.errorText = fileReader.errorText
            }
        })
    }

    // A chosen file is read in C++ (a size limit, UTF-8 only); its text goes to `submit`, never into the field.
    TextFileReader {
        id: fileReader
        maxBytes: page.maxFileBytes
    }

    contentItem: Page {
        background: Rectangle { color: Theme.background }
        header: TitleBar {
            RowLayout {
                anchors.fill: parent
                ToolButton {
                    objectName: "importBack"
                    icon.source: "icons/arrow_back.svg"
                    Accessible.name: qsTr("Back")
                    onClicked: {
                        page.answer = undefined
                        page.close()
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: page.title
                    font.pixelSize: 20
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "importFromFile"
                    visible: page.offerFromFile
                    enabled: !page.busy
                    text: qsTr("From File")
                    onClicked: page.importFile()
                }
                ToolButton {
                    objectName: "importConfirm"
                    enabled: !page.busy
                    text: page.confirmLabel
                    onClicked: page.importText()
                }
            }
        }
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 0
            RowLayout {
                visible: page.busy
                Layout.bottomMargin: 16
                BusyIndicator {
                    running: page.busy
                    implicitWidth: 24
                    implicitHeight: 24
                }
                Label {
                    text: page.confirmLabel
                }
                ProgressBar {
                    objectName: "importProgress"
                    Layout.fillWidth: true
                    visible: page.progress >= 0
                    from: 0
                    to: 1
                    value: Math.max(0, page.progress)
                }
            }
            ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                TextArea {
                    id: field
                    objectName: "importField"
                    enabled: !page.busy
                    placeholderText: page.hint
                    placeholderTextColor: Theme.mutedText
                    wrapMode: TextEdit.Wrap
                    verticalAlignment: TextEdit.AlignTop
                    // Monospace when asked; otherwise the control's own font.
                    Component.onCompleted: if (page.monospace) font.family = "monospace"
                    background: Rectangle {
                        color: page.busy ? Qt.rgba(0.5, 0.5, 0.5, 0.15) : "transparent"
                        border.width: 1
                        border.color: Qt.rgba(0.5, 0.5, 0.5, 0.4)
                        radius: 4
                    }
                }
            }
            Label {
                objectName: "importError"
                visible: page.errorText !== ""
                Layout.topMargin: 8
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: page.errorText
                color: Material.color(Material.Red)
            }
        }
    }
}
