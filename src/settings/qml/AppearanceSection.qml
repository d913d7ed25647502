import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Settings

// "Appearance": the theme mode and colour and the two background pictures (stored the moment they change), then
// the timeline's side, its free time and the shortest free time shown (kept for the page's Save).
SettingsCard {
    id: section
    objectName: "appearanceSection"

    required property SettingsPageModel model

    title: qsTr("Appearance")

    Label {
        Layout.fillWidth: true
        text: qsTr("Theme Mode")
        font.weight: Font.Medium
    }
    SegmentedChoice {
        objectName: "themeModeChoice"
        // The settings' order of modes: 0 system, 1 light, 2 dark.
        segments: [{ value: 1, text: qsTr("Light") }, { value: 2, text: qsTr("Dark") },
            { value: 0, text: qsTr("System") }]
        value: section.model.themeMode
        onPicked: value => section.model.setThemeMode(value)
    }

    Label {
        Layout.fillWidth: true
        Layout.topMargin: 4
        text: qsTr("Theme Color")
        font.weight: Font.Medium
    }
    Flow {
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: section.model.swatches
            delegate: AbstractButton {
                id: swatch
                required property var modelData
                required property int index
                readonly property bool chosen: Number(modelData) === section.model.themeColor
                objectName: "swatch" + index
                width: 40
                height: 40
                Accessible.name: qsTr("Theme color %1").arg(index + 1)
                Accessible.checked: chosen
                background: Rectangle {
                    radius: width / 2
                    // The ARGB number as a colour.
                    color: Qt.rgba(((Number(swatch.modelData) >>> 16) & 255) / 255,
                                   ((Number(swatch.modelData) >>> 8) & 255) / 255,
                                   (Number(swatch.modelData) & 255) / 255, 1)
                    border.width: 3
                    border.color: swatch.chosen ? Theme.accent : "transparent"
                }
                contentItem: Item {
                    IconImage {
                        objectName: "swatchCheck"
                        anchors.centerIn: parent
                        visible: swatch.chosen
                        source: "qrc:/Zelmarik/Controls/icons/check.svg"
                        sourceSize: Qt.size(20, 20)
                        color: section.model.darkCheckOn(Number(swatch.modelData)) ? "black" : "white"
                    }
                }
                onClicked: section.model.setThemeColor(Number(modelData))
            }
        }
    }

    BackgroundImageTile {
        objectName: "lightBackgroundTile"
        Layout.topMargin: 4
        page: section.model
        dark: false
        cardColor: section.surfaceColor
    }
    BackgroundImageTile {
        objectName: "darkBackgroundTile"
        visible: section.model.backgroundImage !== ""
        page: section.model
        dark: true
        cardColor: section.surfaceColor
    }

    Label {
        Layout.fillWidth: true
        Layout.topMargin: 4
        text: qsTr("Timeline Position")
        font.weight: Font.Medium
    }
    SegmentedChoice {
        objectName: "timelineChoice"
        // The settings' order of positions: 0 left, 1 right, 2 none.
        segments: [{ value: 0, text: qsTr("Left") }, { value: 1, text: qsTr("Right") },
            { value: 2, text: qsTr("None") }]
        value: section.model.timelinePosition
        onPicked: value => section.model.setTimelinePosition(value)
    }

    SettingsSwitchRow {
        objectName: "freeTimeSwitch"
        text: qsTr("Show free time on timeline")
        value: section.model.showFreeTimeOnTimeline
        onFlipped: on => section.model.setShowFreeTimeOnTimeline(on)
    }

    // Made anew each time it shows, from the working copy's value.
    Loader {
        objectName: "minFreeTimeLoader"
        Layout.fillWidth: true
        active: section.model.showFreeTimeOnTimeline
        visible: active
        sourceComponent: SettingsField {
            objectName: "minFreeTimeField"
            property string shownError: ""
            label: qsTr("Min free time (min)")
            placeholder: "30"
            numeric: true
            initialText: String(section.model.minFreeTimeMinutes)
            errorText: shownError
            onEdited: text => {
                shownError = section.model.minFreeTimeError(text)
                section.model.setMinFreeTimeText(text)
            }
        }
    }
}
