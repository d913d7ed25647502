import QtQuick
import QtQuick.Controls

// A text field that follows a value its owner may change from outside: when `value` changes, the text
// becomes the new value with nothing selected; the user's typing is otherwise left alone and reported
// through `edited`.
TextField {
    id: field

    property string value: ""

    signal edited(string text)

    Component.onCompleted: text = value
    onValueChanged: {
        if (text === value)
            return
        text = value
        deselect()
        cursorPosition = text.length
    }
    onTextEdited: edited(text)
}
