import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.PlanEdit

// "Start Time" as an order relation: "after" or "before" the tasks of a tag, the tag typed or picked from the
// plans' tags. In a Chinese or Japanese interface the row reads tag first. Confirm closes only with a tag ("Tag
// cannot be empty" until one is typed). Answers a copy of `spec` with its relation and tag, undefined when
// cancelled or dismissed.
Dialog {
    id: dialog

    // The start time being edited: an object with at least { relation: "after" | "before", tag }; its other fields
    // are handed back unchanged.
    property var spec: ({ relation: "after", tag: "" })
    readonly property alias rules: rules
    readonly property alias tagField: tagField

    signal done(var value)

    property bool finished: false

    function finish(value) {
        finished = true
        done(value)
        close()
    }

    function pickTag() {
        Popups.showTagPickerDialog(dialog).then(tag => {
            if (tag === undefined || tag === null || !dialog)
                return
            rules.tag = tag
        })
    }

    function confirm() {
        if (!rules.confirm())
            return
        const answer = Object.assign({}, spec)
        answer.relation = rules.relation
        answer.tag = rules.tag
        finish(answer)
    }

    objectName: "orderRelationForm"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 24 : 440, 460)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Start Time")

    onAboutToShow: finished = false
    onClosed: {
        if (!finished)
            done(undefined)
    }

    OrderRelationState {
        id: rules
        relation: dialog.spec && dialog.spec.relation === "before" ? "before" : "after"
        tag: dialog.spec && dialog.spec.tag ? dialog.spec.tag : ""
    }

    contentItem: ColumnLayout {
        spacing: 6

        RowLayout {
            objectName: "orderRow"
            Layout.fillWidth: true
            spacing: 8
            layoutDirection: rules.tagFirst ? Qt.RightToLeft : Qt.LeftToRight

            // The segmented choice of exactly one relation: one frame, the chosen half filled.
            Rectangle {
                objectName: "relationChoice"
                implicitWidth: segments.implicitWidth + 6
                implicitHeight: 44
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: Theme.mutedText

                Row {
                    id: segments
                    anchors.centerIn: parent
                    spacing: 0
                    Repeater {
                        model: [{ value: "after", text: qsTr("after") }, { value: "before", text: qsTr("before") }]
                        delegate: AbstractButton {
                            id: segment
                            required property var modelData
                            objectName: "relation_" + modelData.value
                            checkable: true
                            checked: rules.relation === modelData.value
                            text: modelData.text
                            implicitHeight: 38
                            implicitWidth: Math.max(60, label.implicitWidth + 24)
                            onClicked: rules.relation = modelData.value
                            contentItem: Label {
                                id: label
                                text: segment.text
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.weight: segment.checked ? Font.DemiBold : Font.Normal
                                color: segment.checked ? Theme.textOn(segment.Material.accent)
                                                       : segment.Material.foreground
                            }
                            background: Rectangle {
                                radius: 6
                                color: segment.checked ? segment.Material.accent
                                       : segment.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.12) : "transparent"
                            }
                        }
                    }
                }
            }

            TextField {
                id: tagField
                objectName: "orderTag"
                Layout.fillWidth: true
                placeholderText: qsTr("tags")
                placeholderTextColor: Theme.mutedText
                text: rules.tag
                selectByMouse: true
                verticalAlignment: TextInput.AlignVCenter
                topPadding: 8
                bottomPadding: 8
                // The search button stands at the end of the field in the row's reading order.
                leftPadding: rules.tagFirst ? 12 + search.width : 12
                rightPadding: rules.tagFirst ? 12 : 12 + search.width
                background: Rectangle {
                    implicitHeight: 44
                    radius: 8
                    color: "transparent"
                    border.width: tagField.activeFocus ? 2 : 1
                    border.color: tagField.activeFocus ? dialog.Material.accent : Theme.mutedText
                }
                onTextEdited: rules.tag = text

                ToolButton {
                    id: search
                    objectName: "orderTagSearch"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: rules.tagFirst ? undefined : parent.right
                    anchors.left: rules.tagFirst ? parent.left : undefined
                    icon.source: "qrc:/Zelmarik/Controls/icons/search.svg"
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Search")
                    onClicked: dialog.pickTag()
                }
            }
        }

        Label {
            objectName: "orderError"
            Layout.fillWidth: true
            visible: rules.errorVisible
            text: qsTr("Tag cannot be empty")
            wrapMode: Text.Wrap
            color: dialog.Material.color(Material.Red, dialog.Material.theme === Material.Dark
                                         ? Material.Shade300 : Material.Shade700)
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "orderCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "orderConfirm"
            flat: true
            text: qsTr("Confirm")
            onClicked: dialog.confirm()
        }
    }
}
