import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress

// The page of one account (route "/progress/:progressId"), in the common editor frame: the name and description,
// the status card of the draft, "Balance Transfer" (only without unsaved changes), "-" and "+", and the menu
// ("Switch Mode", "Switch Direction", "Adjust Total Completed"). Every edit changes the draft; Save stores the
// changes. The flows are the model's (ProgressAccountModel).
EntityEditorFrame {
    id: frame
    objectName: "progressAccountPage"

    // The account's id (Uuid URL text), given by the route.
    property string progressId: ""
    readonly property alias model: account

    title: qsTr("Progress")
    editor: account
    port: port
    deleteTitle: qsTr("Delete")
    deleteMessage: account.name
    copyMessage: qsTr("Copy")
    background: null
    showBottomActions: account.found
    menuItems: account.found ? [
        { value: "switch_mode", text: qsTr("Switch Mode") },
        { value: "switch_direction", text: qsTr("Switch Direction") },
        { value: "adjust_sum", text: qsTr("Adjust Total Completed") },
    ] : []
    onMenuSelected: value => account.menu(value)

    PageScreenPort {
        id: port
    }

    ProgressAccountModel {
        id: account
        progressId: frame.progressId
        port: port
        language: PageHost.language
        onLoadedChanged: frame.fillFields()
    }

    // The fields start from the stored account and keep what is typed.
    function fillFields() {
        if (!account.found)
            return
        nameField.text = account.initialName
        descField.text = account.initialDesc
    }
    Component.onCompleted: fillFields()

    Label {
        objectName: "notFoundText"
        visible: account.loaded && !account.found
        anchors.centerIn: parent
        // Not translated, as the route's own not-found page.
        text: "Progress debt not found"
    }

    Flickable {
        id: flick
        objectName: "accountFlick"
        visible: account.found
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // At most 720 wide, in the middle of a wide window.
        ColumnLayout {
            id: body
            x: Math.max(16, (flick.width - width) / 2)
            y: 20
            width: Math.min(flick.width - 32, 720)
            spacing: 16

            OutlinedTextField {
                id: nameField
                objectName: "nameField"
                Layout.fillWidth: true
                label: qsTr("Name")
                surfaceColor: Theme.background
                onTextChanged: account.setName(text)
            }

            TextArea {
                id: descField
                objectName: "descField"
                Layout.fillWidth: true
                Layout.minimumHeight: 3 * descMetrics.lineSpacing + 26
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                leftPadding: 12
                rightPadding: 12
                topPadding: 14
                bottomPadding: 12
                Accessible.name: qsTr("Description")
                onTextChanged: account.setDesc(text)
                FontMetrics {
                    id: descMetrics
                    font: descField.font
                }
                background: Rectangle {
                    color: "transparent"
                    radius: 4
                    border.width: descField.activeFocus ? 2 : 1
                    border.color: descField.activeFocus ? descField.Material.accentColor
                                                        : Theme.mutedText
                    Rectangle {
                        x: 8
                        y: -height / 2
                        width: descLabel.implicitWidth + 8
                        height: descLabel.implicitHeight
                        color: Theme.background
                        Label {
                            id: descLabel
                            anchors.centerIn: parent
                            text: qsTr("Description")
                            font.pixelSize: 12
                            color: descField.activeFocus ? descField.Material.accentColor
                                                         : Theme.mutedText
                        }
                    }
                }
            }

            // The status card of the draft.
            Pane {
                id: statusCard
                objectName: "statusCard"
                Layout.fillWidth: true
                padding: 16
                background: Rectangle {
                    radius: 12
                    color: Theme.card
                    border.width: 1
                    border.color: Qt.rgba(statusCard.tone.r, statusCard.tone.g, statusCard.tone.b, 0.35)
                }
                readonly property color tone: account.warning ? Material.color(Material.Red) : Theme.primary

                ColumnLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 6
                    RowLayout {
                        spacing: 8
                        IconImage {
                            objectName: "statusIcon"
                            readonly property string kind: account.warning ? "warning" : "check"
                            sourceSize: Qt.size(22, 22)
                            source: account.warning ? "icons/warning.svg" : "qrc:/Zelmarik/Controls/icons/check_circle.svg"
                            color: statusCard.tone
                        }
                        Label {
                            objectName: "statusText"
                            text: account.statusText
                            color: statusCard.tone
                            font.pixelSize: 16
                            font.weight: Font.Medium
                        }
                    }
                    Label {
                        objectName: "valueText"
                        Layout.fillWidth: true
                        text: account.valueText
                        font.pixelSize: 34
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "totalText"
                        Layout.fillWidth: true
                        text: account.totalText
                        font.pixelSize: 13
                        color: Theme.mutedText
                        wrapMode: Text.Wrap
                    }
                }
            }

            // The balance buttons, spaced evenly.
            RowLayout {
                id: balanceRow
                objectName: "balanceButtons"
                Layout.fillWidth: true
                spacing: 12
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "transferButton"
                    visible: account.canTransfer
                    // In a narrow window the label gives way (elided) before the row pushes the page wider.
                    Layout.preferredWidth: Math.max(48, Math.min(implicitWidth, balanceRow.width - 2 * 88 - 6 * balanceRow.spacing))
                    enabled: !account.busy
                    text: qsTr("Balance Transfer")
                    icon.source: "icons/swap_horiz.svg"
                    flat: true
                    Material.background: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.16)
                    Material.foreground: Theme.dark ? Qt.lighter(Theme.primary, 1.4) : Theme.primary
                    background: Rectangle {
                        implicitHeight: 40
                        radius: height / 2
                        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b,
                                       parent.down ? 0.28 : parent.hovered ? 0.22 : 0.16)
                    }
                    onClicked: account.transfer()
                }
                Item { Layout.fillWidth: true; visible: account.canTransfer }
                Button {
                    objectName: "minusButton"
                    enabled: !account.busy
                    text: "-"
                    icon.source: "icons/remove.svg"
                    // The sign is the icon; the text stays for the accessibility name.
                    display: AbstractButton.IconOnly
                    Layout.preferredWidth: 88
                    Material.background: Theme.primary
                    Material.foreground: Theme.onPrimary
                    Accessible.name: "-"
                    onClicked: account.minus()
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "plusButton"
                    enabled: !account.busy
                    text: "+"
                    icon.source: "icons/add.svg"
                    // The sign is the icon; the text stays for the accessibility name.
                    display: AbstractButton.IconOnly
                    Layout.preferredWidth: 88
                    Material.background: Theme.primary
                    Material.foreground: Theme.onPrimary
                    Accessible.name: "+"
                    onClicked: account.plus()
                }
                Item { Layout.fillWidth: true }
            }

            RelatedPlansCard {
                Layout.fillWidth: true
                progressId: frame.progressId
            }

            RecentChangesSection {
                Layout.fillWidth: true
                Layout.topMargin: 8
                account: frame.model
            }

            MoreSection {
                Layout.fillWidth: true
                Layout.leftMargin: -16
                Layout.rightMargin: -16
                account: frame.model
            }
        }
    }
}
