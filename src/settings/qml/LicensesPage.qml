import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Settings

// "Open Source Licenses" ("/settings/license"): the packages the program is built with, by name, each opening its
// package page, then the sources of the two built-in background pictures.
Page {
    id: page
    objectName: "licensesPage"

    readonly property alias licenses: licenses
    readonly property alias port: port
    readonly property alias list: list
    property alias messageArea: port.messageArea

    function handleBack() {
        licenses.close()
        return true
    }

    // The package page of the listed package at `index`, over this page.
    function openPackage(index) {
        return Popups.open(page, "qrc:/Zelmarik/Settings/OssPackagePage.qml", { entry: licenses.package(index) })
    }

    background: Rectangle { color: Theme.background }

    PageScreenPort {
        id: port
    }

    OssLicensesModel {
        id: licenses
        port: port
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 0
            ToolButton {
                objectName: "licensesBack"
                icon.source: "qrc:/Zelmarik/Controls/icons/arrow_back.svg"
                Accessible.name: qsTr("Back")
                onClicked: licenses.close()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                text: qsTr("Open Source Licenses")
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Label.ElideRight
            }
        }
    }

    ListView {
        id: list
        objectName: "licensesList"
        anchors.fill: parent
        clip: true
        model: licenses.packages
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            required property var modelData
            required property int index
            objectName: "package_" + modelData.name
            width: ListView.view.width
            leftPadding: 16
            rightPadding: 16
            contentItem: RowLayout {
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "packageName"
                        Layout.fillWidth: true
                        text: modelData.name
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "packageSubtitle"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: modelData.subtitle
                        font.pixelSize: 12
                        color: Theme.mutedText
                        elide: Text.ElideRight
                    }
                }
                Image {
                    source: "qrc:/Zelmarik/Controls/icons/chevron_right.svg"
                    sourceSize: Qt.size(20, 20)
                    opacity: 0.6
                }
            }
            onClicked: page.openPackage(index)
        }

        footer: ColumnLayout {
            objectName: "imageCredits"
            width: ListView.view.width
            spacing: 10
            Label {
                objectName: "imageSourcesHeader"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.topMargin: 16
                text: qsTr("Image Sources")
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            Repeater {
                model: licenses.credits
                delegate: ImageCreditRow {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    label: modelData.label
                    credit: modelData.credit
                    address: modelData.address
                    onCopyRequested: address => licenses.copyAddress(address)
                }
            }
            Item {
                Layout.preferredHeight: 16
            }
        }
    }
}
