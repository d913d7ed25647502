import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// One plan of a plan list: its title (with its sub-plans), the summary of its trigger and the details row (time
// taken, time, tags, sub-plans), in the plan's colour; the selection circle in selection mode; the marks of a sync
// conflict and of a hidden plan; the slide actions ("Delete" and "Copy", or "Del Forever" and "Restore" in the
// trash). A tap opens the plan's editor. Everything it decides comes from PlanCardModel.
//
//   PlanCard {
//       width: ListView.view.width
//       plan: model.plan            // a PlanValue
//       port: page.port             // the page's PageScreenPort
//       language: "en"              // the trigger sentences' language
//       selectionMode: false        // the selection circle leads; no slide actions
//       ignoreColor: false          // the theme's colours, no slide actions
//       dense: false                // compact: smaller paddings and gaps, icon-only actions, no indent
//   }
Item {
    id: card

    property var plan
    property var port: null
    property string language: "en"
    property bool selectionMode: false
    property bool ignoreColor: false
    property bool dense: false

    readonly property alias model: cardModel
    readonly property alias row: slideRow
    readonly property int gap: dense ? 8 : 12

    PlanCardModel {
        id: cardModel
        plan: card.plan
        port: card.port
        language: card.language
        selectionMode: card.selectionMode
        ignoreColor: card.ignoreColor
        surfaceColor: Theme.card
        textColor: card.Material.foreground
    }

    function actionText(action) {
        switch (action) {
        case "delete":
            return qsTr("Delete")
        case "copy":
            return qsTr("Copy")
        case "deleteForever":
            return qsTr("Del Forever")
        case "restore":
            return qsTr("Restore")
        }
        return action
    }
    function actionIcon(action) {
        const icons = { delete: "delete", copy: "copy", deleteForever: "delete_forever", restore: "restore" }
        return "qrc:/Zelmarik/Controls/icons/" + icons[action] + ".svg"
    }
    function actionColor(action) {
        if (action === "restore")
            return card.Material.color(Material.Teal)
        if (action === "copy")
            return card.Material.color(Material.Indigo)
        return card.Material.color(Material.Red)
    }
    function withAlpha(c, a) {
        return Qt.rgba(c.r, c.g, c.b, c.a * a)
    }

    implicitWidth: 360
    implicitHeight: slideRow.implicitHeight + (dense ? 2 : 8)

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: card.dense ? 1 : 4
        anchors.bottomMargin: card.dense ? 1 : 4
        spacing: 4

        AbstractButton {
            objectName: "planSelectionCircle"
            visible: card.selectionMode
            Layout.preferredWidth: card.dense ? 28 : 36
            Layout.preferredHeight: card.dense ? 28 : 36
            Layout.alignment: Qt.AlignVCenter
            contentItem: IconImage {
                source: cardModel.selected ? "qrc:/Zelmarik/Controls/icons/check_circle.svg"
                                           : "qrc:/Zelmarik/Controls/icons/circle.svg"
                sourceSize: Qt.size(24, 24)
                color: cardModel.selected ? card.Material.accent : Theme.mutedText
            }
            onClicked: cardModel.toggleSelected()
        }

        SlideActionsRow {
            id: slideRow
            objectName: "planCard"
            Layout.fillWidth: true
            Layout.leftMargin: cardModel.hasParent && !card.dense ? 32 : 0
            padding: card.dense ? 6 : 12
            enabled: !cardModel.busy
            trailingActions: cardModel.actions.map(action => ({
                name: action,
                text: card.dense ? "" : card.actionText(action),
                icon: card.actionIcon(action),
                color: card.actionColor(action),
                triggered: () => cardModel.trigger(action),
            }))
            trailingPaneFactor: cardModel.paneFactor
            swipe.enabled: cardModel.actions.length > 0
            background: Rectangle {
                radius: 12
                color: card.withAlpha(cardModel.background, cardModel.contentOpacity)
            }
            onClicked: cardModel.open()

            contentItem: ColumnLayout {
                spacing: card.dense ? 2 : 4
                opacity: cardModel.contentOpacity

                Label {
                    objectName: "planTitle"
                    Layout.fillWidth: true
                    text: cardModel.title
                    color: cardModel.foreground
                    font.strikeout: cardModel.deleted
                    font.pixelSize: card.dense ? 14 : 16
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }

                Flow {
                    objectName: "planDetails"
                    visible: cardModel.showDetails
                    Layout.fillWidth: true
                    Layout.maximumHeight: 2 * 20
                    clip: true
                    spacing: 0

                    component Part: Label {
                        font.pixelSize: card.dense ? 11 : 12
                        color: cardModel.foreground
                        opacity: 0.85
                    }
                    component PartIcon: IconImage {
                        sourceSize: Qt.size(card.dense ? 12 : 14, card.dense ? 12 : 14)
                        color: cardModel.foreground
                        opacity: 0.85
                    }
                    component Gap: Item {
                        property int size: card.dense ? 2 : 4
                        width: size
                        height: 1
                    }

                    Part {
                        objectName: "planSummary"
                        visible: text !== ""
                        text: cardModel.summary
                    }
                    Gap { visible: cardModel.summary !== "" && cardModel.timeTakenText !== ""; size: card.gap }
                    PartIcon {
                        visible: cardModel.timeTakenText !== ""
                        source: "qrc:/Zelmarik/Controls/icons/timer.svg"
                    }
                    Gap { visible: cardModel.timeTakenText !== "" }
                    Part {
                        objectName: "planTimeTaken"
                        visible: text !== ""
                        text: cardModel.timeTakenText
                    }
                    Gap { visible: cardModel.timeText !== ""; size: card.gap }
                    PartIcon {
                        visible: cardModel.timeText !== ""
                        source: "qrc:/Zelmarik/Controls/icons/" + (cardModel.alarm ? "alarm" : "schedule") + ".svg"
                    }
                    Gap { visible: cardModel.timeText !== "" }
                    Part {
                        objectName: "planTime"
                        visible: text !== ""
                        text: cardModel.timeText
                    }
                    Gap { visible: cardModel.tagsText !== ""; size: card.gap }
                    Part {
                        objectName: "planTags"
                        visible: text !== ""
                        text: cardModel.tagsText
                    }
                    Gap { visible: cardModel.subCount > 0; size: card.gap }
                    Part {
                        objectName: "planSubCount"
                        visible: cardModel.subCount > 0
                        text: cardModel.subCount + " " + qsTr("Sub Tasks")
                    }
                    Gap { visible: cardModel.subCount > 0 }
                    PartIcon {
                        visible: cardModel.subCount > 0
                        source: "qrc:/Zelmarik/Controls/icons/subdirectory.svg"
                    }
                }
            }

            // The marks over the card's bottom-right corner.
            Row {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 4
                spacing: 2
                IconImage {
                    objectName: "planConflictMark"
                    visible: cardModel.inConflict
                    source: "qrc:/Zelmarik/Controls/icons/sync_problem.svg"
                    sourceSize: Qt.size(14, 14)
                    color: card.withAlpha(card.Material.color(Material.Orange), 0.8)
                }
                IconImage {
                    objectName: "planHiddenMark"
                    visible: cardModel.hidden
                    source: "qrc:/Zelmarik/Controls/icons/eye_off.svg"
                    sourceSize: Qt.size(14, 14)
                    color: card.withAlpha(cardModel.foreground, 0.4)
                }
            }
        }
    }
}
