import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Clipping

// The clippings home ("/clippings"): the clipping categories with their counts of live clippings (the
// uncategorised ones first when there are some), "Add Category" and "New Clipping"; with nothing at all, a short
// invitation with both buttons. A tap on a category pushes its page.
Page {
    id: page
    objectName: "clippingsPage"
    background: null

    readonly property alias home: home
    readonly property alias port: port
    readonly property alias list: list

    PageScreenPort {
        id: port
    }

    ClippingsHomeModel {
        id: home
        port: port
    }

    // "Add Category": the sheet stores the category through the page and closes itself.
    function openAddCategory() {
        return Popups.open(page, "qrc:/Zelmarik/Clipping/ClippingCatgAddSheet.qml", {
            submit: (name, dedup, fetchTitle, sync) => home.createCategory(name, dedup, fetchTitle, sync)
        })
    }

    // "New Clipping": no category to start with, the category chosen by the text's rules.
    function openNewClipping() {
        return Popups.open(page, "qrc:/Zelmarik/Clipping/NewClippingDialog.qml", {
            initialCategory: "",
            autoCategorize: true,
            categoryLocked: false,
            openerPort: port
        })
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 4
            // The drawer on the main page; a back arrow when the page was pushed over another.
            ToolButton {
                objectName: "drawerButton"
                visible: page.StackView.index <= 0
                icon.source: "icons/menu.svg"
                Accessible.name: qsTr("Open navigation menu")
                onClicked: PageHost.openDrawer()
            }
            ToolButton {
                objectName: "backButton"
                visible: page.StackView.index > 0
                icon.source: "icons/back.svg"
                Accessible.name: qsTr("Back")
                onClicked: port.close()
            }
            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: qsTr("Clippings")
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.Medium
            }
            ToolButton {
                objectName: "addCategoryButton"
                icon.source: "icons/new_folder.svg"
                Accessible.name: qsTr("Add Category")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Add Category")
                onClicked: page.openAddCategory()
            }
        }
    }

    BusyIndicator {
        objectName: "clippingsLoading"
        anchors.centerIn: parent
        visible: home.loading
        running: visible
    }

    Label {
        objectName: "clippingsError"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: home.errorText !== ""
        text: home.errorText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.error
    }

    ListView {
        id: list
        objectName: "clippingCatgList"
        anchors.fill: parent
        anchors.topMargin: 8
        visible: !home.loading && home.errorText === "" && home.count > 0
        model: home
        spacing: 8
        clip: true
        // Room for the add button under the last row.
        footer: Item { height: 88 }
        ScrollBar.vertical: ScrollBar {}
        delegate: ClippingCatgTile {
            required property int index
            required property var model
            objectName: "catgTile" + index
            x: 12
            width: ListView.view.width - 24
            iconSource: model.uncategorized ? "icons/inbox.svg" : "qrc:/Zelmarik/Controls/icons/folder.svg"
            // The model names the uncategorised entry in the page's language.
            name: model.uncategorized ? qsTr("Uncategorized") : model.name
            itemCount: model.itemCount
            onTapped: home.openCategory(index)
        }
    }

    ColumnLayout {
        objectName: "clippingsEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !home.loading && home.errorText === "" && home.count === 0
        spacing: 16
        IconImage {
            Layout.alignment: Qt.AlignHCenter
            source: "icons/bookmark.svg"
            sourceSize: Qt.size(56, 56)
            color: Theme.mutedText
        }
        Label {
            objectName: "clippingsEmptyText"
            Layout.fillWidth: true
            text: qsTr("No clippings yet. Create a category first, or add a clipping directly.")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
        }
        Button {
            objectName: "emptyAddCategory"
            Layout.alignment: Qt.AlignHCenter
            // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
            // white text, which fades on the dark theme's light accent).
            Material.background: Theme.accent
            Material.foreground: Theme.textOn(Theme.accent)
            text: qsTr("Add Category")
            icon.source: "icons/new_folder.svg"
            onClicked: page.openAddCategory()
        }
        Button {
            id: newClippingOutlined
            objectName: "emptyNewClipping"
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: qsTr("New Clipping")
            icon.source: "icons/add.svg"
            onClicked: page.openNewClipping()
            // Outlined: the style has no outlined button of its own.
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: newClippingOutlined.topInset
                anchors.bottomMargin: newClippingOutlined.bottomInset
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: Theme.mutedText
            }
        }
    }

    RoundButton {
        objectName: "newClippingButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: 56
        height: 56
        // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
        // white text, which fades on the dark theme's light accent).
        Material.background: Theme.accent
        Material.foreground: Theme.textOn(Theme.accent)
        icon.source: "icons/add.svg"
        Accessible.name: qsTr("New Clipping")
        onClicked: page.openNewClipping()
    }
}
