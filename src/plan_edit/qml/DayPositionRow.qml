import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Where in the period (or around the condition) the trigger falls: the mode wheel, then by mode the every-day text,
// the month and day wheels ("Date"), or the number and unit wheels. The wheels after the mode wheel are made anew
// for each mode, so a mode change starts them on the new values.
Item {
    id: row

    // The form's state (a PositionFormState: monthly, yearly or condition).
    property var form

    implicitHeight: 96

    function modeLabel(mode) {
        if (form.positionKind === "whatIf")
            return mode === 0 ? qsTr("immediately") : mode === 1 ? qsTr("after") : qsTr("before")
        switch (mode) {
        case 2: return qsTr("Date")
        case 1: return qsTr("on")
        case -1: return qsTr("last")
        default: return form.everyDayModeLabel
        }
    }

    function componentFor(shows) {
        switch (shows) {
        case "everyDayText": return everyDayText
        case "monthAndDay": return monthAndDay
        case "dayOnly": return dayOnly
        case "numberAndUnit": return numberAndUnit
        default: return null
        }
    }

    function numbers(count) {
        const list = []
        for (let i = 1; i <= count; ++i)
            list.push(String(i))
        return list
    }

    component Wheel: FormWheel {
        width: 80
        height: 96
    }

    RowLayout {
        anchors.fill: parent
        spacing: 4

        // A little wider than the other wheels, so that "every day" and its translations fit.
        Wheel {
            objectName: "modeWheel"
            Layout.preferredWidth: 100
            Layout.preferredHeight: 96
            texts: row.form.modes.map(mode => row.modeLabel(mode))
            selectedIndex: row.form.modeIndex
            onIndexChosen: index => row.form.chooseMode(index)
        }

        // One entry per key: a new mode makes the wheels after the mode wheel anew.
        Repeater {
            model: [rest.key]
            delegate: Loader {
                Layout.fillWidth: true
                Layout.preferredHeight: 96
                sourceComponent: row.componentFor(row.form.shows)
            }
        }
    }

    Item {
        id: rest
        visible: false
        readonly property string key: row.form.shows + "/" + row.form.mode
    }

    Component {
        id: everyDayText
        Label {
            objectName: "everyDayText"
            text: row.form.everyDayText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
        }
    }

    Component {
        id: monthAndDay
        RowLayout {
            spacing: 4
            Item { Layout.fillWidth: true }
            Wheel {
                objectName: "monthWheel"
                Layout.preferredWidth: 80
                Layout.preferredHeight: 96
                texts: row.numbers(12)
                selectedIndex: row.form.monthIndex
                onIndexChosen: index => row.form.chooseMonth(index)
            }
            Label {
                text: "-"
                font.pixelSize: 17
            }
            Wheel {
                objectName: "dayWheel"
                Layout.preferredWidth: 80
                Layout.preferredHeight: 96
                texts: row.numbers(31)
                selectedIndex: row.form.dayIndex
                onIndexChosen: index => row.form.chooseDay(index)
            }
            Item { Layout.fillWidth: true }
        }
    }

    Component {
        id: dayOnly
        RowLayout {
            spacing: 4
            Item { Layout.fillWidth: true }
            Wheel {
                objectName: "dayWheel"
                Layout.preferredWidth: 80
                Layout.preferredHeight: 96
                texts: row.numbers(31)
                selectedIndex: row.form.dayIndex
                onIndexChosen: index => row.form.chooseDay(index)
            }
            Item { Layout.preferredWidth: 80 }
            Item { Layout.fillWidth: true }
        }
    }

    Component {
        id: numberAndUnit
        RowLayout {
            spacing: 4
            Item { Layout.fillWidth: true }
            Wheel {
                objectName: "numberWheel"
                Layout.preferredWidth: 80
                Layout.preferredHeight: 96
                texts: row.form.numberItems
                selectedIndex: row.form.numberIndex
                onIndexChosen: index => row.form.chooseNumber(index)
            }
            Wheel {
                objectName: "unitWheel"
                Layout.preferredWidth: 80
                Layout.preferredHeight: 96
                texts: [qsTr("day")].concat(row.form.weekdayNames)
                selectedIndex: row.form.unitIndex
                onIndexChosen: index => row.form.chooseUnit(index)
            }
            Item { Layout.fillWidth: true }
        }
    }
}
