import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Clipping

// "Edit Clipping": a full-window page over the category's page for one stored clipping ("clipping", its id as URL
// text), inside the common editor frame: the content with its link button, the fetched page title, the category,
// number and used fields and the "More" section; at the bottom "Delete", or "Del Forever" and "Restore" for a
// clipping in the trash. It closes with true after a save, false after Delete, nothing otherwise.
Popup {
    id: page

    property string clipping: ""
    readonly property alias editor: editor
    readonly property alias frame: frame
    readonly property alias port: port

    signal done(var value)
    property var answer: undefined

    objectName: "clippingEditPage"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    padding: 0
    // Over the window's overlay: the page takes the window's theme itself.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    // Escape goes through the frame, which asks before unsaved changes are dropped.
    closePolicy: Popup.NoAutoClose
    onClosed: {
        port.close()
        done(answer)
    }

    PageScreenPort {
        id: port
        onCloseRequested: value => {
            page.answer = value
            page.close()
        }
    }

    ClippingEditModel {
        id: editor
        clippingId: page.clipping
        port: port
        onLoadedChanged: page.fillFields()
    }

    // The fields start from the stored clipping and keep what is typed.
    function fillFields() {
        contentField.text = editor.initialContent
        numberField.text = editor.initialNumber
        usedField.text = editor.initialUsed
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc"]
        enabled: page.opened
        onActivated: frame.handleBack()
    }

    background: Rectangle { color: Theme.background }

    contentItem: EntityEditorFrame {
        id: frame
        title: qsTr("Edit Clipping")
        editor: editor
        port: port
        deleteTitle: qsTr("Delete")
        deleteMessage: editor.trimmedContent
        bottomArea: deleteButtons
        background: null

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: body.implicitHeight + 32
            clip: true
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: body
                x: 16
                y: 16
                width: flick.width - 32
                spacing: 12

                Label {
                    text: qsTr("Content")
                    color: Theme.mutedText
                    font.pixelSize: 12
                }
                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(contentField.implicitHeight, 5 * contentMetrics.lineSpacing + 24)
                    FontMetrics {
                        id: contentMetrics
                        font: contentField.font
                    }
                    TextArea {
                        id: contentField
                        objectName: "clippingContentField"
                        anchors.fill: parent
                        wrapMode: TextEdit.Wrap
                        leftPadding: 12
                        topPadding: 12
                        bottomPadding: 12
                        // Room for the link button.
                        rightPadding: 48
                        Accessible.name: qsTr("Content")
                        onTextChanged: editor.setContent(text)
                        background: Rectangle {
                            color: "transparent"
                            radius: 4
                            border.width: contentField.activeFocus ? 2 : 1
                            border.color: contentField.activeFocus ? Material.accentColor : Theme.mutedText
                        }
                    }
                    ToolButton {
                        objectName: "openLinkButton"
                        visible: editor.link !== ""
                        anchors.top: parent.top
                        anchors.right: parent.right
                        icon.source: "icons/open_in_new.svg"
                        icon.width: 20
                        icon.height: 20
                        Accessible.name: qsTr("Open link")
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Open link")
                        onClicked: editor.openLink()
                    }
                }

                RowLayout {
                    objectName: "fetchedTitleRow"
                    visible: editor.pageTitle !== ""
                    Layout.fillWidth: true
                    spacing: 8
                    IconImage {
                        source: "icons/title.svg"
                        sourceSize: Qt.size(18, 18)
                        color: Theme.primary
                    }
                    Label {
                        objectName: "fetchedTitle"
                        Layout.fillWidth: true
                        text: editor.pageTitle
                        wrapMode: Text.Wrap
                        color: Theme.mutedText
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 5
                        Layout.alignment: Qt.AlignBottom
                        spacing: 0
                        Label {
                            text: qsTr("Category")
                            color: Theme.mutedText
                            font.pixelSize: 12
                        }
                        Item {
                            Layout.fillWidth: true
                            implicitHeight: chooser.implicitHeight
                            ComboBox {
                                id: chooser
                                objectName: "clippingCategoryChooser"
                                anchors.left: parent.left
                                anchors.right: parent.right
                                visible: !editor.categoriesLoading && editor.categoriesError === ""
                                model: [qsTr("Uncategorized")].concat(editor.categoryNames)
                                currentIndex: editor.categoryIndex
                                displayText: currentIndex < 0 ? qsTr("Category") : currentText
                                Accessible.name: qsTr("Category")
                                onActivated: index => editor.pickCategory(index)
                                delegate: ItemDelegate {
                                    required property int index
                                    required property var modelData
                                    width: chooser.width
                                    highlighted: chooser.highlightedIndex === index
                                    contentItem: Label {
                                        text: modelData
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                            BusyIndicator {
                                anchors.centerIn: parent
                                visible: editor.categoriesLoading
                                running: visible
                                implicitWidth: 24
                                implicitHeight: 24
                            }
                            Label {
                                anchors.fill: parent
                                visible: editor.categoriesError !== ""
                                text: editor.categoriesError
                                color: Theme.error
                                elide: Text.ElideRight
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                    }
                    ColumnLayout {
                        id: numberColumn
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        Layout.alignment: Qt.AlignBottom
                        spacing: 0
                        Label {
                            text: qsTr("Number")
                            color: Theme.mutedText
                            font.pixelSize: 12
                        }
                        TextField {
                            id: numberField
                            objectName: "clippingNumberField"
                            Layout.fillWidth: true
                            inputMethodHints: Qt.ImhDigitsOnly
                            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                            Accessible.name: qsTr("Number")
                            onTextChanged: editor.setNumberText(text)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        Layout.alignment: Qt.AlignBottom
                        spacing: 0
                        Label {
                            text: qsTr("Used")
                            color: Theme.mutedText
                            font.pixelSize: 12
                        }
                        TextField {
                            id: usedField
                            objectName: "clippingUsedField"
                            Layout.fillWidth: true
                            inputMethodHints: Qt.ImhDigitsOnly
                            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                            Accessible.name: qsTr("Used")
                            onTextChanged: editor.setUsedText(text)
                        }
                    }
                }

                // Under the number field, outside its row so that the fields beside it keep their place.
                Label {
                    objectName: "clippingNumberError"
                    Layout.fillWidth: true
                    Layout.leftMargin: numberColumn.x
                    visible: editor.numberError !== ""
                    text: editor.numberError
                    color: Theme.error
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                }

                DetailsSection {
                    objectName: "clippingDetails"
                    Layout.fillWidth: true
                    Layout.leftMargin: -16
                    Layout.rightMargin: -16
                    rows: editor.details
                }
            }
        }
    }

    Component {
        id: deleteButtons
        RowLayout {
            objectName: "clippingDeleteButtons"
            spacing: 12
            readonly property color errorColor: Theme.error
            Item { Layout.preferredWidth: 4 }
            Button {
                objectName: "clippingDeleteButton"
                visible: !editor.deleted
                flat: true
                text: qsTr("Delete")
                icon.source: "qrc:/Zelmarik/Controls/icons/delete.svg"
                Material.foreground: parent.errorColor
                onClicked: editor.confirmDelete()
            }
            Button {
                objectName: "clippingDeleteForeverButton"
                visible: editor.deleted
                flat: true
                text: qsTr("Del Forever")
                icon.source: "qrc:/Zelmarik/Controls/icons/delete_forever.svg"
                Material.foreground: parent.errorColor
                onClicked: editor.confirmDeleteForever()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "clippingRestoreButton"
                visible: editor.deleted
                // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
                // white text, which fades on the dark theme's light accent).
                Material.background: Theme.accent
                Material.foreground: Theme.textOn(Theme.accent)
                text: qsTr("Restore")
                icon.source: "qrc:/Zelmarik/Controls/icons/restore.svg"
                onClicked: editor.confirmRestore()
            }
            Item { Layout.preferredWidth: 4 }
        }
    }
}
