import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Clipping

// "New Clipping": the text of one clipping, its category, its number of copies and its sync switch; "Batch import"
// leads to one clipping per line. The opener gives the initial category, whether typing chooses the category and
// whether the chooser is locked, and its page's screen port. Answers true once a clipping was added, false for
// "Cancel", undefined when dismissed or left for the batch import.
Dialog {
    id: dialog

    property string initialCategory: ""
    property bool autoCategorize: true
    property bool categoryLocked: false
    readonly property alias state: form

    // The screen port of the page that opened the dialog: the batch import opens there and reports there.
    property var openerPort: null

    signal done(var value)

    property var answer: undefined

    objectName: "newClippingDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 480, 520)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("New Clipping")

    onOpened: contentField.forceActiveFocus()
    onClosed: done(answer)

    NewClippingState {
        id: form
        initialCategory: dialog.initialCategory
        autoCategorize: dialog.autoCategorize
        categoryLocked: dialog.categoryLocked
    }

    function add() {
        if (form.add()) {
            answer = true
            close()
        }
    }

    // Closes with no answer; the import page opens over the opener's page, which shows the result.
    function openBatchImport() {
        answer = undefined
        close()
        form.openBatchImport(openerPort)
    }

    contentItem: ColumnLayout {
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                text: qsTr("Content")
                color: form.contentError !== "" ? Material.color(Material.Red) : Theme.mutedText
                font.pixelSize: 12
            }
            ScrollView {
                id: contentScroll
                Layout.fillWidth: true
                // One to eight lines; beyond that the field scrolls.
                Layout.preferredHeight: Math.min(Math.max(contentField.implicitHeight, lineHeight + 16),
                                                 8 * lineHeight + 16)
                readonly property real lineHeight: contentMetrics.lineSpacing
                FontMetrics {
                    id: contentMetrics
                    font: contentField.font
                }
                TextArea {
                    id: contentField
                    objectName: "newClippingContent"
                    text: form.content
                    wrapMode: TextEdit.Wrap
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 8
                    bottomPadding: 8
                    onTextChanged: form.content = text
                    Accessible.name: qsTr("Content")
                    background: Rectangle {
                        color: "transparent"
                        radius: 4
                        border.width: contentField.activeFocus ? 2 : 1
                        border.color: form.contentError !== "" ? Material.color(Material.Red)
                                      : contentField.activeFocus ? Material.accentColor : Theme.mutedText
                    }
                }
            }
            Label {
                objectName: "newClippingContentError"
                visible: form.contentError !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: form.contentError
                color: Material.color(Material.Red)
                font.pixelSize: 12
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 5
                Layout.alignment: Qt.AlignBottom
                implicitHeight: chooser.implicitHeight

                ComboBox {
                    id: chooser
                    objectName: "newClippingCategory"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    visible: !form.categoriesLoading && form.categoriesError === ""
                    enabled: !form.categoryLocked
                    model: [qsTr("Uncategorized")].concat(form.categoryNames)
                    currentIndex: form.categoryIndex
                    displayText: currentIndex < 0 ? qsTr("Category") : currentText
                    Accessible.name: qsTr("Category")
                    onActivated: function (index) { form.pickCategory(index) }
                    delegate: ItemDelegate {
                        required property int index
                        required property var modelData
                        width: chooser.width
                        text: modelData
                        highlighted: chooser.highlightedIndex === index
                        contentItem: Label {
                            text: parent.text
                            elide: Text.ElideRight
                        }
                    }
                    contentItem: Label {
                        leftPadding: 12
                        rightPadding: chooser.indicator.width
                        text: chooser.displayText
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                        color: chooser.enabled ? Material.foreground : Theme.mutedText
                    }
                    // Outlined like the content field.
                    background: Rectangle {
                        implicitWidth: 120
                        implicitHeight: 44
                        radius: 4
                        color: "transparent"
                        border.width: chooser.activeFocus ? 2 : 1
                        border.color: chooser.activeFocus ? Material.accentColor : Theme.mutedText
                    }
                }
                BusyIndicator {
                    objectName: "newClippingCategoryLoading"
                    anchors.centerIn: parent
                    visible: form.categoriesLoading
                    running: visible
                    implicitWidth: 24
                    implicitHeight: 24
                }
                Label {
                    anchors.fill: parent
                    visible: form.categoriesError !== ""
                    text: form.categoriesError
                    color: Material.color(Material.Red)
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
            }

            ColumnLayout {
                id: numberColumn
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                spacing: 0
                Label {
                    text: qsTr("Number")
                    color: Theme.mutedText
                    font.pixelSize: 12
                }
                TextField {
                    id: numberField
                    objectName: "newClippingNumber"
                    Layout.fillWidth: true
                    text: form.number
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                    onTextChanged: form.number = text
                    Accessible.name: qsTr("Number")
                }
            }
        }

        // Under the number field, outside its row so that the chooser beside it keeps its place.
        Label {
            objectName: "newClippingNumberError"
            Layout.fillWidth: true
            Layout.topMargin: -8
            Layout.leftMargin: numberColumn.x
            visible: form.numberError !== ""
            text: form.numberError
            color: Theme.error
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }

        SyncSwitch {
            objectName: "newClippingSync"
            Layout.fillWidth: true
            dense: true
            value: form.syncEnabled
            onFlipped: function (value) { form.syncEnabled = value }
        }
    }

    // Spread over the width: the batch import on the left, the answers on the right; in a narrow window the batch
    // import takes a row of its own.
    footer: Pane {
        id: footerPane
        readonly property bool narrow: batchButton.implicitWidth + answers.implicitWidth + 16 > availableWidth
        padding: 8
        leftPadding: 16
        rightPadding: 16
        background: null
        GridLayout {
            anchors.fill: parent
            columns: footerPane.narrow ? 1 : 2
            columnSpacing: 8
            rowSpacing: 0
            Button {
                id: batchButton
                objectName: "newClippingBatchImport"
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                flat: true
                text: qsTr("Batch import")
                icon.source: "icons/playlist_add.svg"
                onClicked: dialog.openBatchImport()
            }
            RowLayout {
                id: answers
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                spacing: 8
                Button {
                    objectName: "newClippingCancel"
                    flat: true
                    text: qsTr("Cancel")
                    onClicked: {
                        dialog.answer = false
                        dialog.close()
                    }
                }
                Button {
                    objectName: "newClippingAdd"
                    flat: true
                    enabled: form.canAdd
                    text: qsTr("Add")
                    onClicked: dialog.add()
                }
            }
        }
    }
}
