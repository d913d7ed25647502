import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// "My Plans" ("/plans", and "/category/<id>" on that category's view): the plans grouped by category. The title
// names the selected category; the filter button opens the list filter (with tags); the menu offers "Add Category"
// or "Edit Category", "Multi-Select", "Import plan" and "Export plan"; the floating button adds a plan ("New Plan").
// The body shows one view: all categories (a header and the plans of each, the plans without category first), or
// the plans without category while there is no category, or the selected category's plans.
Page {
    id: page

    property string routeCategoryId: ""

    readonly property alias plans: plansModel
    readonly property alias port: port
    readonly property alias views: views
    readonly property alias addButton: addButton
    readonly property alias moreMenu: moreMenu
    property alias messageArea: port.messageArea

    objectName: "plansPage"
    background: null

    PageScreenPort {
        id: port
    }

    PlansPageModel {
        id: plansModel
        port: port
        language: PageHost.language
        routeCategoryId: page.routeCategoryId
    }

    function menuText(value) {
        return ({
            "add_category": qsTr("Add Category"),
            "edit_category": qsTr("Edit Category"),
            "select_multiple": qsTr("Multi-Select"),
            "import": qsTr("Import plan"),
            "export": qsTr("Export plan")
        })[value]
    }

    function showAddCategoryDialog() {
        return Popups.open(page, "qrc:/Zelmarik/PlanEdit/PlanCatgAddSheet.qml", { port: plansModel.port })
    }

    function openCategoryEditor() {
        return Popups.open(page, "qrc:/Zelmarik/PlanEdit/PlanCategoryEditPopup.qml",
                           { categoryId: plansModel.selectedCategoryId })
    }

    function openSelection() {
        return Popups.open(page, "qrc:/Zelmarik/PlanEdit/PlanSelectionPage.qml", {})
    }

    function openNewPlanSheet() {
        return Popups.open(page, "qrc:/Zelmarik/Task/NewItemSheet.qml", { title: qsTr("New Plan"), kind: "plan" })
            .then(function (result) {
                if (result && typeof result === "object") {
                    const failure = plansModel.addPlan(result.content)
                    if (failure !== "")
                        port.message(failure)
                }
            })
    }

    function menuChosen(value) {
        switch (value) {
        case "add_category":
            return showAddCategoryDialog()
        case "edit_category":
            return openCategoryEditor()
        case "select_multiple":
            return openSelection()
        case "import":
            return plansModel.openImport()
        case "export":
            return plansModel.exportPlans()
        }
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 4
            ToolButton {
                objectName: "drawerButton"
                icon.source: "qrc:/Zelmarik/Controls/icons/menu.svg"
                Accessible.name: qsTr("Open navigation menu")
                onClicked: PageHost.openDrawer()
            }
            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                visible: !plansModel.loading
                text: plansModel.title
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.Medium
            }
            Item {
                Layout.fillWidth: true
                visible: plansModel.loading
            }
            ToolButton {
                objectName: "filterButton"
                visible: !plansModel.loading
                icon.source: "icons/filter.svg"
                Accessible.name: qsTr("Filter")
                onClicked: Popups.showFilterDialog(page, false, true)
            }
            ToolButton {
                id: moreButton
                objectName: "moreButton"
                visible: !plansModel.loading
                icon.source: "qrc:/Zelmarik/Controls/icons/more_vert.svg"
                Accessible.name: qsTr("More")
                onClicked: {
                    menuRepeater.model = plansModel.menuEntries
                    moreMenu.open()
                }
                TitleBarMenu {
                    id: moreMenu
                    objectName: "plansMenu"
                    y: moreButton.height
                    Repeater {
                        id: menuRepeater
                        model: []
                        MenuItem {
                            required property string modelData
                            objectName: "menu_" + modelData
                            height: 48
                            text: page.menuText(modelData)
                            onTriggered: page.menuChosen(modelData)
                        }
                    }
                }
            }
        }
    }

    BusyIndicator {
        objectName: "plansLoading"
        anchors.centerIn: parent
        visible: plansModel.loading
        running: visible
    }

    Label {
        objectName: "plansError"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: plansModel.errorText !== ""
        text: plansModel.errorText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.error
    }

    // The plan row of every list.
    Component {
        id: planRow
        PlanCard {
            readonly property var rowData: parent ? parent.rowData : null
            width: parent ? parent.width : 0
            plan: rowData ? rowData.plan : undefined
            port: page.port
            language: PageHost.language
        }
    }

    // The all-categories view: the filter bar while the filter is active, then the plans without category and each
    // category's plans under their headers.
    Component {
        id: allCategoriesView
        Flickable {
            objectName: "allCategoriesView"
            contentHeight: groups.implicitHeight + 96
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Label {
                objectName: "allCategoriesError"
                visible: plansModel.groupsError !== ""
                width: parent.width
                padding: 16
                wrapMode: Text.Wrap
                text: plansModel.groupsError
                color: Theme.error
            }
            Column {
                id: groups
                width: parent.width
                visible: plansModel.groupsLoaded
                ActiveFilterBar {
                    width: parent.width
                    visible: plansModel.filterActive
                }
                Repeater {
                    // -1: the plans without category; then each category.
                    model: [{ id: "", name: "" }].concat(plansModel.categories)
                    Column {
                        id: group
                        required property int index
                        required property var modelData
                        width: groups.width
                        CategoryGroupHeader {
                            objectName: "groupHeader" + (group.index - 1)
                            width: parent.width
                            uncategorized: group.index === 0
                            name: group.modelData.name
                        }
                        CategoryPlanList {
                            id: groupList
                            objectName: "groupList" + (group.index - 1)
                            width: parent.width
                            embedded: true
                            rowDelegate: planRow
                            function fill() {
                                plansModel.fillGroup(groupList.plans, group.index - 1)
                            }
                            Component.onCompleted: fill()
                            Connections {
                                target: plansModel
                                function onGroupsChanged() {
                                    groupList.fill()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // One category's plans (none: the plans without category).
    component CategoryView: CategoryPlanList {
        rowDelegate: planRow
    }

    StackLayout {
        id: views
        objectName: "plansViews"
        anchors.fill: parent
        visible: !plansModel.loading && plansModel.errorText === ""
        currentIndex: plansModel.shownIndex

        Loader {
            objectName: "view0"
            sourceComponent: plansModel.categories.length > 0 ? allCategoriesView : uncategorizedView
            Component {
                id: uncategorizedView
                CategoryView {
                    objectName: "uncategorizedView"
                    categoryId: "uncategorized"
                }
            }
        }

        Repeater {
            model: plansModel.categories
            CategoryView {
                required property var modelData
                required property int index
                objectName: "categoryView" + index
                categoryId: modelData.id
            }
        }
    }

    RoundButton {
        id: addButton
        objectName: "newPlanButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: 56
        height: 56
        visible: !plansModel.loading
        // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
        // white text, which fades on the dark theme's light accent).
        Material.background: Theme.accent
        Material.foreground: Theme.textOn(Theme.accent)
        icon.source: "qrc:/Zelmarik/Controls/icons/add.svg"
        Accessible.name: qsTr("New Plan")
        onClicked: page.openNewPlanSheet()
    }
}
