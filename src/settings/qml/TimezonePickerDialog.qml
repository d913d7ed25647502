import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import Zelmarik.Controls
import QtQuick.Layouts
import Zelmarik.Settings

// "Select Timezone": a search field over every zone of the time-zone database, in its own order, the current zone
// marked. Answers the tapped zone's name; undefined for "Cancel" or when dismissed. Each opening starts with an
// empty search.
Dialog {
    id: dialog
    objectName: "timezonePicker"

    // The zone set now; empty for none.
    property string current: ""
    readonly property alias zones: zones
    readonly property alias search: searchField
    readonly property alias list: list

    signal done(var value)

    property bool finished: false

    function finish(value) {
        finished = true
        done(value)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 480, 480)
    // The search and the list 400 high, less in a low window.
    contentHeight: Math.min(400, parent ? parent.height - 180 : 400)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Select Timezone")

    onAboutToShow: finished = false
    onOpened: {
        searchField.forceActiveFocus()
        const row = zones.rowOf(dialog.current)
        if (row >= 0)
            list.positionViewAtIndex(row, ListView.Center)
    }
    onClosed: {
        if (!finished)
            done(undefined)
    }

    TimezoneListModel {
        id: zones
        current: dialog.current
        search: searchField.text
    }

    contentItem: ColumnLayout {
        spacing: 8
        TextField {
            id: searchField
            objectName: "timezoneSearch"
            Layout.fillWidth: true
            placeholderText: qsTr("Search timezone...")
            placeholderTextColor: Theme.mutedText
            leftPadding: 36
            selectByMouse: true
            IconImage {
                anchors.left: parent.left
                anchors.leftMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/Zelmarik/Controls/icons/search.svg"
                sourceSize: Qt.size(20, 20)
                color: Theme.mutedText
            }
        }
        ListView {
            id: list
            objectName: "timezoneList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: zones
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                id: zoneRow
                required property string name
                required property bool selected
                objectName: "zone_" + name
                width: ListView.view.width
                highlighted: selected
                contentItem: RowLayout {
                    Label {
                        Layout.fillWidth: true
                        text: zoneRow.name
                        elide: Text.ElideRight
                        color: zoneRow.selected ? Theme.accent : zoneRow.Material.foreground
                    }
                    IconImage {
                        visible: zoneRow.selected
                        source: "qrc:/Zelmarik/Controls/icons/check.svg"
                        sourceSize: Qt.size(20, 20)
                        color: Theme.accent
                    }
                }
                onClicked: dialog.finish(name)
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "timezoneCancel"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        onRejected: dialog.finish(undefined)
    }
}
