import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelmarik.Controls
import QtQuick.Layouts

// A bordered text field with its label above and its message below. It starts with `initialText` and is never
// refilled afterwards; every change, as typed, goes to `edited`. `multiLine` lets the return key insert a line
// break; `numeric` asks for a keyboard of digits (`decimal` with a point).
ColumnLayout {
    id: field

    property string label: ""
    property string placeholder: ""
    property string initialText: ""
    property string errorText: ""
    property bool multiLine: false
    property bool numeric: false
    property bool decimal: false
    readonly property string text: input.item ? input.item.text : ""
    readonly property Item input: input.item
    // The theme's colour of problems.
    readonly property color errorColor: Theme.error

    signal edited(string text)

    spacing: 4

    Label {
        objectName: "fieldLabel"
        Layout.fillWidth: true
        text: field.label
        font.pixelSize: 12
        color: field.errorText !== "" ? field.errorColor : Theme.mutedText
        elide: Text.ElideRight
    }

    Loader {
        id: input
        Layout.fillWidth: true
        sourceComponent: field.multiLine ? area : line
    }

    Label {
        objectName: "fieldError"
        Layout.fillWidth: true
        visible: field.errorText !== ""
        text: field.errorText
        font.pixelSize: 12
        wrapMode: Text.Wrap
        color: field.errorColor
    }

    component Frame: Rectangle {
        required property Item target
        radius: 4
        color: "transparent"
        border.width: target.activeFocus ? 2 : 1
        border.color: field.errorText !== "" ? field.errorColor
                                             : target.activeFocus ? Theme.accent : Theme.mutedText
    }

    Component {
        id: line
        TextField {
            id: lineInput
            objectName: "fieldInput"
            placeholderText: field.placeholder
            placeholderTextColor: Theme.mutedText
            leftPadding: 12
            rightPadding: 12
            topPadding: 10
            bottomPadding: 10
            selectByMouse: true
            inputMethodHints: field.numeric ? (field.decimal ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly)
                                            : Qt.ImhNone
            background: Frame { target: lineInput }
            // Set once: a binding would put the value back over the user's typing.
            Component.onCompleted: text = field.initialText
            onTextEdited: field.edited(text)
        }
    }

    Component {
        id: area
        TextArea {
            id: areaInput
            objectName: "fieldInput"
            placeholderText: field.placeholder
            placeholderTextColor: Theme.mutedText
            wrapMode: TextEdit.Wrap
            leftPadding: 12
            rightPadding: 12
            topPadding: 10
            bottomPadding: 10
            selectByMouse: true
            background: Frame { target: areaInput }
            // Every change as typed (TextArea has no textEdited): the text set at first is not one.
            property bool started: false
            Component.onCompleted: {
                text = field.initialText
                started = true
            }
            onTextChanged: if (started) field.edited(text)
        }
    }
}
