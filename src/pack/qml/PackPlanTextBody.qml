import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Pack

// The text mode of the pack plan item editor: the template as YAML (or JSON) text in a monospace field, and the
// seven buttons that insert a snippet at the cursor (a new trigger, a start time, a duration, a tag, a colour, "{{}}"
// and "{% if %}"). The text lives in the item editor's model: every change typed here goes to it, and every text it
// produces (an insertion, a tool's result) comes back with the cursor where it belongs.
ColumnLayout {
    id: body

    // The item editor's model (a PackPlanItemEditModel).
    property PackPlanItemEditModel model: null
    readonly property alias field: field

    spacing: 8

    // A text set from the model, not typed: it is not handed back.
    property bool applying: false

    function takeText(text, cursor) {
        applying = true
        field.text = text
        field.cursorPosition = Math.min(cursor, field.length)
        applying = false
    }

    Component.onCompleted: if (model) takeText(model.text, 0)

    Connections {
        target: body.model
        function onTextReplaced(text, cursor) { body.takeText(text, cursor) }
    }

    TextArea {
        id: field
        objectName: "planTextField"
        Layout.fillWidth: true
        Layout.minimumHeight: 240
        font.family: "monospace"
        placeholderText: "YAML"
        placeholderTextColor: Theme.mutedText
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        leftPadding: 12
        rightPadding: 12
        topPadding: 10
        bottomPadding: 10
        Accessible.name: "YAML"
        background: Rectangle {
            color: "transparent"
            radius: 4
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? Theme.primary : Qt.alpha(field.Material.foreground, 0.38)
        }
        onTextChanged: if (!body.applying && body.model) body.model.setText(text)
        // The cursor counts once the field had the focus; before that an insertion is appended.
        function keepSelection() {
            if (activeFocus && body.model)
                body.model.setSelection(selectionStart, selectionEnd)
        }
        onSelectionStartChanged: keepSelection()
        onSelectionEndChanged: keepSelection()
        onCursorPositionChanged: keepSelection()
        onActiveFocusChanged: keepSelection()
    }

    Flow {
        objectName: "snippetButtons"
        Layout.fillWidth: true
        spacing: 4
        enabled: body.model && !body.model.busy

        component SnippetButton: Button {
            flat: true
            icon.width: 18
            icon.height: 18
            font.capitalization: Font.MixedCase
            focusPolicy: Qt.NoFocus
        }

        SnippetButton {
            objectName: "insertTriggers"
            text: qsTr("Triggers")
            icon.source: "icons/event_repeat.svg"
            onClicked: body.model.pickTrigger()
        }
        SnippetButton {
            objectName: "insertStartTime"
            text: qsTr("Start Time")
            icon.source: "qrc:/Zelmarik/Controls/icons/schedule.svg"
            onClicked: body.model.pickStartTime()
        }
        SnippetButton {
            objectName: "insertDuration"
            text: qsTr("Duration")
            icon.source: "qrc:/Zelmarik/Controls/icons/timer.svg"
            onClicked: body.model.pickDuration()
        }
        SnippetButton {
            objectName: "insertTags"
            text: qsTr("Tags")
            icon.source: "icons/tag.svg"
            onClicked: body.model.pickTag()
        }
        SnippetButton {
            objectName: "insertColor"
            text: qsTr("Color")
            icon.source: "qrc:/Zelmarik/Controls/icons/palette.svg"
            onClicked: body.model.pickColor()
        }
        SnippetButton {
            objectName: "insertBraces"
            text: "{{}}"
            onClicked: body.model.insertAtCursor("{{}}")
        }
        SnippetButton {
            objectName: "insertIf"
            text: "{% if %}"
            onClicked: body.model.insertAtCursor("{% if %}{% else %}{% endif %}")
        }
    }
}
