import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Zelmarik.Controls

// The file chooser of "From File": the whole window, its folders first and then only the files of the offered
// extensions (hidden ones left out), scrolling by the mouse wheel like any list. A tap on a folder opens it, a tap on
// a file chooses it for "Open", a double tap (or Enter) opens it at once; the arrow goes to the folder above.
// Answers the chosen file's "file:" URL, or undefined when it was closed without one.
//
//   Popups.open(page, "FileChooserDialog.qml", { extensions: ["json"] }).then(file => …)
Popup {
    id: chooser
    objectName: "fileChooser"

    // The extensions offered, without dots.
    property alias extensions: chooserState.extensions
    // The folder shown (a "file:" URL); the one of the last choice of this run, else the home folder.
    property alias folder: chooserState.folder
    readonly property alias chooserState: chooserState
    readonly property alias list: fileList
    // The file chosen for "Open"; none while a folder or nothing is selected.
    property url selectedFile: ""

    signal done(var value)
    property var answer: undefined

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Scrim {}

    onClosed: done(answer)

    function choose(file) {
        chooserState.remember(file)
        answer = file
        close()
    }

    function activate(index) {
        if (index < 0 || index >= folderModel.count)
            return
        const url = folderModel.get(index, "fileUrl")
        if (folderModel.isFolder(index)) {
            chooser.selectedFile = ""
            chooserState.folder = url
        } else {
            chooser.choose(url)
        }
    }

    FileChooserState {
        id: chooserState
        onFolderChanged: {
            chooser.selectedFile = ""
            fileList.currentIndex = -1
        }
    }

    FolderListModel {
        id: folderModel
        folder: chooserState.folder
        nameFilters: chooserState.nameFilters
        caseSensitive: false
        showDirs: true
        showDirsFirst: true
        showDotAndDotDot: false
        showHidden: false
        sortCaseSensitive: false
    }

    contentItem: Page {
        background: Rectangle { color: Theme.background }
        header: TitleBar {
            RowLayout {
                anchors.fill: parent
                ToolButton {
                    objectName: "fileChooserBack"
                    icon.source: "icons/arrow_back.svg"
                    Accessible.name: qsTr("Back")
                    onClicked: chooser.close()
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Open File")
                    font.pixelSize: 20
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "fileChooserOpen"
                    enabled: chooser.selectedFile.toString() !== ""
                    text: qsTr("Open")
                    onClicked: chooser.choose(chooser.selectedFile)
                }
            }
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            // Where the list is: up, home, the folder, and what it shows.
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 16
                spacing: 4
                ToolButton {
                    objectName: "fileChooserUp"
                    enabled: chooserState.canGoUp
                    icon.source: "icons/arrow_upward.svg"
                    Accessible.name: qsTr("Up")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Up")
                    onClicked: chooserState.goUp()
                }
                ToolButton {
                    objectName: "fileChooserHome"
                    icon.source: "icons/home.svg"
                    Accessible.name: qsTr("Home folder")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Home folder")
                    onClicked: chooserState.goHome()
                }
                Label {
                    objectName: "fileChooserFolder"
                    Layout.fillWidth: true
                    text: chooserState.folderText
                    elide: Text.ElideMiddle
                    font.pixelSize: 15
                }
                Label {
                    objectName: "fileChooserFilter"
                    Layout.maximumWidth: chooser.width / 3
                    text: qsTr("Shows %1").arg(chooserState.filterText)
                    elide: Text.ElideRight
                    // Muted, yet at least 4.5:1 on the page in both themes (the style's hint colour is fainter).
                    opacity: 0.75
                    font.pixelSize: 13
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: chooser.Material.dividerColor
            }

            ListView {
                id: fileList
                objectName: "fileChooserList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                focus: true
                model: folderModel
                currentIndex: -1
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: true
                ScrollBar.vertical: ScrollBar {}
                Keys.onReturnPressed: chooser.activate(currentIndex)
                Keys.onEnterPressed: chooser.activate(currentIndex)
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Backspace) {
                        chooserState.goUp()
                        event.accepted = true
                    }
                }
                onCurrentIndexChanged: {
                    chooser.selectedFile = currentIndex >= 0 && !folderModel.isFolder(currentIndex)
                        ? folderModel.get(currentIndex, "fileUrl") : ""
                }

                delegate: ItemDelegate {
                    id: row
                    required property int index
                    required property string fileName
                    required property url fileUrl
                    required property bool fileIsDir
                    required property var fileSize

                    objectName: "fileRow_" + fileName
                    width: ListView.view.width
                    highlighted: ListView.isCurrentItem
                    onClicked: {
                        fileList.forceActiveFocus()
                        if (fileIsDir)
                            chooser.activate(index)
                        else
                            fileList.currentIndex = index
                    }
                    onDoubleClicked: chooser.activate(index)
                    contentItem: RowLayout {
                        spacing: 16
                        IconImage {
                            source: row.fileIsDir ? "icons/folder.svg" : "icons/file.svg"
                            sourceSize: Qt.size(22, 22)
                            Layout.preferredWidth: 22
                            Layout.preferredHeight: 22
                            color: row.fileIsDir ? Theme.primary : row.Material.foreground
                            opacity: row.fileIsDir ? 1 : 0.75
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.fileName
                            elide: Text.ElideMiddle
                            font.pixelSize: 15
                        }
                        Label {
                            visible: !row.fileIsDir
                            text: chooserState.sizeText(row.fileSize)
                            opacity: 0.75
                            font.pixelSize: 13
                        }
                    }
                }

                Label {
                    objectName: "fileChooserEmpty"
                    anchors.centerIn: parent
                    width: parent.width - 48
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    visible: folderModel.status === FolderListModel.Ready && folderModel.count === 0
                    text: qsTr("No folders or matching files here")
                    opacity: 0.75
                }
            }
        }
    }
}
