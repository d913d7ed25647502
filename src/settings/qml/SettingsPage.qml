import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Settings

// The settings page ("/settings"): its cards in a scrolling column over the page's background picture, on a
// working copy of the settings. Language, time zone, day start, theme, backgrounds and automatic generation are
// stored the moment they change; the rest waits for "Save", which shows with "Cancel" while there is something to
// save. Back (the arrow, Escape) asks first when something would be lost.
Page {
    id: page
    objectName: "settingsPage"
    background: null

    readonly property alias settings: settings
    readonly property alias port: port
    property alias messageArea: port.messageArea
    readonly property alias list: list

    // The root's back: the page decides (it may ask first).
    function handleBack() {
        settings.confirmLeave()
        return true
    }

    // The window asks about unsaved settings before it closes (ScreenHost): `done(closed)` once the question is over.
    readonly property bool hasUnsavedChanges: settings.hasChanges && port.shown
    property var closeAnswer: null
    function askBeforeWindowClose(done) {
        closeAnswer = done
        settings.confirmLeave()
    }
    Connections {
        target: settings
        function onLeaveEnded(closed) {
            const done = page.closeAnswer
            page.closeAnswer = null
            if (done)
                done(closed)
        }
    }
    Component.onCompleted: ScreenHost.watchUnsavedChanges(page)

    PageScreenPort {
        id: port
    }

    SettingsPageModel {
        id: settings
        port: port
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 0
            ToolButton {
                objectName: "settingsBack"
                icon.source: "qrc:/Zelmarik/Controls/icons/arrow_back.svg"
                Accessible.name: qsTr("Back")
                onClicked: settings.confirmLeave()
            }
            Label {
                objectName: "settingsTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 4
                text: qsTr("Settings")
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Label.ElideRight
                verticalAlignment: Qt.AlignVCenter
            }
            ToolButton {
                objectName: "settingsCancel"
                visible: settings.hasChanges
                text: qsTr("Cancel")
                onClicked: settings.cancel()
            }
            ToolButton {
                objectName: "settingsSave"
                visible: settings.hasChanges
                text: qsTr("Save")
                onClicked: settings.saveAndClose()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScrollView {
            id: list
            objectName: "settingsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            Item {
                width: list.availableWidth
                implicitHeight: cards.implicitHeight + 32

                // Never wider than a comfortable column, centred in a wide window.
                ColumnLayout {
                    id: cards
                    x: Math.max(16, (parent.width - width) / 2)
                    y: 16
                    width: Math.min(parent.width - 32, 760)
                    spacing: 24
                    visible: settings.ready

                    LanguageRegionSection {
                        model: settings
                    }
                    AppearanceSection {
                        model: settings
                    }
                    TaskGenerationSection {
                        model: settings
                    }
                    TaskSummarySection {
                        model: settings
                    }
                    DataManagementSection {
                        model: settings
                    }
                    AboutSection {
                        model: settings
                    }
                    VersionLine {
                    }
                }
            }
        }

        Label {
            objectName: "settingsError"
            Layout.fillWidth: true
            Layout.margins: 16
            visible: settings.errorText !== ""
            text: settings.errorText
            wrapMode: Text.Wrap
            color: Theme.error
        }
    }
}
