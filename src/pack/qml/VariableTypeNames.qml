import QtQml

// The labels of the six variable types, in the order string, integer, boolean, duration, time, date.
QtObject {
    readonly property var labels: [qsTr("String"), qsTr("Integer"), qsTr("Boolean"), qsTr("Duration"), qsTr("Time"),
        qsTr("Date")]

    function label(type) {
        return labels[type] !== undefined ? labels[type] : ""
    }
}
