import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// One package of the licences page over the whole window: its name, version, homepage and repository (each only
// when known), its description and its licence text, all selectable. It answers nothing when it closes.
Popup {
    id: page

    signal done(var value)
    // { name, description, version, homepage, repository, license }, "" for what is not known.
    property var entry: ({})

    objectName: "ossPackagePage"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onClosed: done(undefined)

    component Line: TextEdit {
        Layout.fillWidth: true
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: page.Material.foreground
        selectionColor: Theme.accent
        font.pixelSize: 14
    }

    contentItem: Page {
        background: Rectangle { color: Theme.background }
        header: TitleBar {
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                spacing: 0
                ToolButton {
                    objectName: "ossPackageBack"
                    icon.source: "qrc:/Zelmarik/Controls/icons/arrow_back.svg"
                    Accessible.name: qsTr("Back")
                    onClicked: page.close()
                }
                Label {
                    objectName: "ossPackageTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 4
                    text: page.entry.name || ""
                    font.pixelSize: 20
                    font.weight: Font.Medium
                    elide: Label.ElideRight
                }
            }
        }

        Flickable {
            id: flick
            objectName: "ossPackageScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                x: 16
                y: 16
                width: flick.width - 32
                spacing: 0

                Line {
                    objectName: "ossPackageName"
                    text: page.entry.name || ""
                    font.pixelSize: 22
                    font.weight: Font.Medium
                }
                Item { Layout.preferredHeight: 8 }
                Line {
                    objectName: "ossPackageVersion"
                    visible: !!page.entry.version
                    text: qsTr("Version") + ": " + (page.entry.version || "")
                }
                Line {
                    objectName: "ossPackageHomepage"
                    visible: !!page.entry.homepage
                    text: qsTr("Homepage") + ": " + (page.entry.homepage || "")
                }
                Line {
                    objectName: "ossPackageRepository"
                    visible: !!page.entry.repository
                    text: qsTr("Repository") + ": " + (page.entry.repository || "")
                }
                Item { Layout.preferredHeight: 16 }
                Line {
                    objectName: "ossPackageDescription"
                    visible: !!page.entry.description
                    text: page.entry.description || ""
                }
                Item { Layout.preferredHeight: 24 }
                Line {
                    objectName: "ossPackageLicense"
                    visible: !!page.entry.license
                    text: page.entry.license || ""
                    font.family: "monospace"
                    font.pixelSize: 12
                    wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                }
            }
        }
    }
}
