import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// The page that opens the category editor: it loads the category of `categoryId` ("" for a new one) and its plan
// pack, showing a page titled "Add Category" or "Edit Category" with a progress indicator meanwhile, then the
// host's `editor`, given `category` (a PlanCatg), `pack` (its PlanPack or null) and `isNew`. A category that
// cannot be loaded, or no category under the id, shows "Error" under "Edit Category".
Page {
    id: page

    property string categoryId: ""
    // The category editor; its item gets the properties category, pack and isNew.
    property Component editor: null

    readonly property alias loader: catgLoader
    readonly property alias port: port
    readonly property Item editorItem: editorLoader.item

    objectName: "planCategoryEditorPage"
    background: null

    PageScreenPort {
        id: port
    }

    PlanCategoryLoader {
        id: catgLoader
        language: PageHost.language
        categoryId: page.categoryId
    }

    header: TitleBar {
        visible: catgLoader.loading || catgLoader.failed
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 4
            ToolButton {
                objectName: "backButton"
                icon.source: "qrc:/Zelmarik/Controls/icons/arrow_back.svg"
                Accessible.name: qsTr("Back")
                onClicked: port.close()
            }
            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: catgLoader.title
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.Medium
            }
        }
    }

    BusyIndicator {
        objectName: "categoryLoading"
        anchors.centerIn: parent
        visible: catgLoader.loading
        running: visible
    }

    Label {
        objectName: "categoryError"
        anchors.centerIn: parent
        visible: catgLoader.failed
        text: qsTr("Error")
        color: Theme.error
    }

    Loader {
        id: editorLoader
        anchors.fill: parent
        active: !catgLoader.loading && !catgLoader.failed && page.editor !== null
        sourceComponent: page.editor
        onLoaded: {
            item.category = catgLoader.category
            item.pack = catgLoader.pack
            item.isNew = catgLoader.isNew
        }
    }
}
