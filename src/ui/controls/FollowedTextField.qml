import QtQuick
import QtQuick.Controls

// A text field that follows a value its owner may change from outside: when `value` changes, the text
// becomes the new value with nothing selected and the cursor at its start (so the beginning of a long value
// shows); the user's typing is otherwise left alone and reported through `edited`.
TextField {
    id: field

    property string value: ""

    signal edited(string text)

    Component.onCompleted: {
        text = value
        cursorPosition = 0
    }
    onValueChanged: {
        if (text === value)
            return
        text = value
        deselect()
        cursorPosition = 0
    }
    onTextEdited: edited(text)
}
