import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress

// "Recent Changes" on an account's page: today's initial value and change, the balance of the last seven days and
// the latest logs. Loaded once per section; nothing shows while loading or after an error. The header opens the
// change log page.
ColumnLayout {
    id: section
    objectName: "recentChangesSection"

    // The page's ProgressAccountModel.
    property var account: null
    readonly property alias data_: changes

    visible: changes.loaded
    spacing: 8

    RecentChangesModel {
        id: changes
        account: section.account
    }

    NavigationRow {
        id: header
        objectName: "recentChangesHeader"
        Layout.fillWidth: true
        sidePadding: 0
        iconSource: Qt.resolvedUrl("icons/history.svg")
        title: qsTr("Recent Changes")
        titleFont.pixelSize: 17
        titleFont.weight: Font.Medium
        onTapped: ScreenHost.router.push("/progress/" + changes.progressId + "/logs")
    }

    RowLayout {
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: qsTr("Today's Initial")
            elide: Text.ElideRight
        }
        Label {
            objectName: "todayInitialText"
            text: changes.initialText
            font.weight: Font.Medium
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: qsTr("Today's Change")
            elide: Text.ElideRight
        }
        Label {
            objectName: "todayChangeText"
            text: changes.changeText
            font.weight: Font.Medium
            color: changes.changeNegative ? Theme.error
                                          : (Theme.dark ? Qt.lighter(Theme.primary, 1.4) : Theme.primary)
        }
    }

    Label {
        visible: changes.balancePoints.length > 0
        Layout.topMargin: 4
        text: qsTr("Balance")
        font.pixelSize: 13
        color: Theme.mutedText
    }
    ProgressLineChart {
        objectName: "recentBalanceChart"
        visible: changes.balancePoints.length > 0
        Layout.fillWidth: true
        Layout.preferredHeight: 160
        points: changes.balancePoints
        mode: changes.mode
        unit: changes.unit
    }

    Item {
        visible: changes.logs.length > 0
        implicitHeight: 4
    }
    Repeater {
        objectName: "recentLogs"
        model: changes.logs
        ProgressLogLine {
            required property var modelData
            Layout.fillWidth: true
            log: modelData
            mode: changes.mode
            unit: changes.unit
        }
    }
}
