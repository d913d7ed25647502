import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// The plans of one category: one row per plan (the host's `rowDelegate`, whose parent holds `rowIndex` and `rowData`,
// the model's roles plan, uuid, title and hidden), hidden plans left out unless the filter shows them.
// The plain form is a simple list with room at the bottom; the full form ends with the count of plans and
// sub-plans, has the active-filter banner above the rows while the filter is active (not when embedded), and lets
// the rows be dragged into a new order while the filter has no query. Embedded in another scrolling list, it does
// not scroll and is as high as its rows.
//
//   CategoryPlanList {
//       categoryId: page.categoryId      // the category's id, "uncategorized", or "" with setPlans from the host
//       plain: false
//       embedded: false
//       rowDelegate: Component { PlanCard { plan: parent ? parent.rowData.plan : undefined; port: page.port } }
//   }
Item {
    id: root

    property alias categoryId: plans.categoryId
    property alias plain: plans.plain
    property alias embedded: plans.embedded
    property Component rowDelegate: null

    readonly property alias plans: plans
    readonly property Item view: loader.item

    objectName: "categoryPlanList"
    implicitHeight: embedded && loader.item ? loader.item.contentHeight : 400
    implicitWidth: 360

    CategoryPlanListModel {
        id: plans
        language: PageHost.language
    }

    Component {
        id: bannerComponent
        ActiveFilterBar {
            width: ListView.view ? ListView.view.width : root.width
        }
    }

    Component {
        id: footerComponent
        Label {
            objectName: "planCountFooter"
            width: ListView.view ? ListView.view.width : root.width
            topPadding: 12
            bottomPadding: root.embedded ? 12 : 96
            horizontalAlignment: Text.AlignHCenter
            text: plans.footerText
            color: Theme.mutedText
            font.pixelSize: 13
        }
    }

    // The row of the host, with the same properties in every form of the list.
    component Row: Loader {
        required property int index
        required property var model
        property int rowIndex: index
        property var rowData: model
        width: ListView.view.width
        sourceComponent: root.rowDelegate
    }

    Component {
        id: plainList
        ListView {
            objectName: "plainPlanList"
            model: plans
            interactive: !root.embedded
            clip: true
            spacing: 4
            footer: Item { height: 96 }
            ScrollBar.vertical: ScrollBar { visible: !root.embedded }
            delegate: Row {}
        }
    }

    Component {
        id: simpleList
        ListView {
            objectName: "simplePlanList"
            model: plans
            interactive: !root.embedded
            clip: true
            spacing: 4
            header: plans.bannerShown ? bannerComponent : null
            footer: footerComponent
            ScrollBar.vertical: ScrollBar { visible: !root.embedded }
            delegate: Row {}
        }
    }

    Component {
        id: reorderList
        ReorderableListView {
            objectName: "reorderPlanList"
            model: plans
            interactive: !root.embedded && draggedIndex < 0
            spacing: 4
            header: plans.bannerShown ? bannerComponent : null
            footer: footerComponent
            rowDelegate: root.rowDelegate
            onMoveRequested: (from, to) => plans.move(from, to)
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: plans.plain ? plainList : plans.reorderable ? reorderList : simpleList
    }
}
