import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelmarik.Controls

// The layout the four repeat forms share: the sentence, a gap of 30, the count row, a gap of 30, then the form's own
// controls (the day chips or the day-position row) with a gap of 20 after them, and "From Day".
ColumnLayout {
    id: body

    // The form's state (a TriggerFormState).
    property QtObject values
    // The form's own controls between the count row and "From Day"; none for the daily form.
    property Component middle: null

    spacing: 0

    TriggerSentence {
        Layout.fillWidth: true
        text: body.values.sentence
    }
    Item { implicitHeight: 30 }
    TriggerCountRow {
        Layout.fillWidth: true
        form: body.values
    }
    Item { implicitHeight: 30 }
    Loader {
        Layout.fillWidth: true
        active: body.middle !== null
        visible: active
        sourceComponent: body.middle
    }
    Item {
        visible: body.middle !== null
        implicitHeight: 20
    }
    FromDayField {
        Layout.fillWidth: true
        date: body.values.fromDate
        unit: body.values.fromUnit
        onPicked: date => body.values.pickFrom(date)
    }
    Item {
        visible: body.middle !== null
        implicitHeight: 10
    }
}
