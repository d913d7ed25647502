import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelmarik.Settings

// "About": the links the build names (none by default), then the open-source licences and the introduction, each
// opened on top of the settings page.
SettingsCard {
    id: section
    objectName: "aboutSection"

    required property SettingsPageModel model

    title: qsTr("About")

    ColumnLayout {
        Layout.fillWidth: true
        visible: section.model.aboutLinks.length > 0
        spacing: 10
        Repeater {
            model: section.model.aboutLinks
            delegate: AboutLinkRow {
                required property var modelData
                label: modelData.label
                address: modelData.address
                description: modelData.description
                onCopyRequested: address => section.model.copyLink(address)
            }
        }
    }

    SettingsRow {
        objectName: "licensesRow"
        title: qsTr("Open Source Licenses")
        chevron: true
        onClicked: section.model.openLicenses()
    }
    SettingsRow {
        objectName: "introductionRow"
        title: qsTr("View Introduction")
        chevron: true
        onClicked: section.model.openIntroduction()
    }
}
