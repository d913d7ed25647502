import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Pack

// The plan packs page ("/plan-packs"): the stored packs in their order, a tap opening a pack's editor; its menu's
// "New Plan Pack" opens the sheet that creates one, which then shows in the list. While the first list is read a
// progress indicator, on a failure the error, with no packs a hint to the menu.
Page {
    id: page
    objectName: "planPacksPage"
    background: null

    readonly property alias packs: packs
    readonly property alias port: port
    readonly property alias list: list
    readonly property alias menu: menu

    // The menu's entries, in their order.
    readonly property var menuEntries: [
        { value: "add", text: qsTr("New Plan Pack") }
    ]

    PageScreenPort {
        id: port
    }

    PlanPacksModel {
        id: packs
        language: PageHost.language
        port: port
    }

    function onMenuSelected(value) {
        if (value === "add")
            return showNewPlanPackDialog()
        return undefined
    }

    // The sheet stores the pack through the page and closes itself.
    function showNewPlanPackDialog() {
        return Popups.open(page, "qrc:/Zelmarik/Pack/NewPlanPackDialog.qml", {
            submit: (name, enableSync) => packs.createPack(name, enableSync)
        })
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 4
            // The drawer on a main page; a back arrow when the page was pushed over another.
            ToolButton {
                objectName: "drawerButton"
                visible: page.StackView.index <= 0
                icon.source: "qrc:/Zelmarik/Controls/icons/menu.svg"
                Accessible.name: qsTr("Open navigation menu")
                onClicked: PageHost.openDrawer()
            }
            ToolButton {
                objectName: "backButton"
                visible: page.StackView.index > 0
                icon.source: "qrc:/Zelmarik/Controls/icons/arrow_back.svg"
                Accessible.name: qsTr("Back")
                onClicked: port.close()
            }
            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: qsTr("Plan Packs")
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.Medium
            }
            ToolButton {
                id: menuButton
                objectName: "menuButton"
                icon.source: "icons/more_horiz.svg"
                Accessible.name: qsTr("More")
                onClicked: menu.open()
                TitleBarMenu {
                    id: menu
                    objectName: "packsMenu"
                    y: menuButton.height
                    Repeater {
                        model: page.menuEntries
                        MenuItem {
                            required property var modelData
                            objectName: "menu_" + modelData.value
                            text: modelData.text
                            onTriggered: page.onMenuSelected(modelData.value)
                        }
                    }
                }
            }
        }
    }

    BusyIndicator {
        objectName: "packsLoading"
        anchors.centerIn: parent
        visible: packs.loading
        running: visible
    }

    Label {
        objectName: "packsError"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: packs.errorText !== ""
        text: packs.errorText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.error
    }

    ListView {
        id: list
        objectName: "packList"
        anchors.fill: parent
        anchors.topMargin: 8
        visible: !packs.loading && packs.errorText === "" && packs.count > 0
        model: packs
        spacing: 8
        clip: true
        footer: Item { height: 16 }
        ScrollBar.vertical: ScrollBar {}
        delegate: PlanPackTile {
            required property int index
            required property var model
            objectName: "packTile" + index
            x: 12
            width: ListView.view.width - 24
            title: model.title
            description: model.description
            idempotent: model.idempotent
            deleted: model.deleted
            enabled: model.location !== ""
            onTapped: packs.openPack(index)
        }
    }

    ColumnLayout {
        objectName: "packsEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !packs.loading && packs.errorText === "" && packs.count === 0
        spacing: 16
        IconImage {
            Layout.alignment: Qt.AlignHCenter
            source: "qrc:/Zelmarik/Controls/icons/box.svg"
            sourceSize: Qt.size(64, 64)
            color: Theme.mutedText
        }
        Label {
            objectName: "packsEmptyText"
            Layout.fillWidth: true
            text: qsTr("No plan packs yet. Use the top-right menu to create one.")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
        }
    }
}
