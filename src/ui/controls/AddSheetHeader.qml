import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The header of the add sheets: "Cancel", the title, "Add" in bold, over a thin line. With options the
// title is a menu button: a tap on an entry chooses it (optionSelected), a long press on it opens it
// (the menu closes first, then optionOpened).
Item {
    id: header

    property string title: ""
    property var options: []
    // "Add" is offered (the sheet has something to add).
    property bool addEnabled: true

    signal cancel()
    signal add()
    signal optionSelected(int index)
    signal optionOpened(int index)

    readonly property bool hasOptions: options !== undefined && options !== null && options.length > 0

    implicitHeight: 52
    implicitWidth: 360

    RowLayout {
        anchors.fill: parent
        anchors.bottomMargin: 1
        spacing: 0

        Button {
            objectName: "sheetHeaderCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: header.cancel()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "sheetHeaderTitle"
                visible: !header.hasOptions
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                text: header.title
                elide: Text.ElideRight
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }

            Button {
                id: titleButton
                objectName: "sheetHeaderMenuButton"
                visible: header.hasOptions
                anchors.centerIn: parent
                flat: true
                text: header.title
                icon.source: "icons/chevron_down.svg"
                LayoutMirroring.enabled: true
                font.pixelSize: 17
                onClicked: optionsMenu.open()

                Menu {
                    id: optionsMenu
                    objectName: "sheetHeaderMenu"
                    y: titleButton.height
                    Repeater {
                        model: header.hasOptions ? header.options : []
                        delegate: MenuItem {
                            required property var modelData
                            required property int index
                            objectName: "sheetHeaderOption" + index
                            height: 48
                            text: String(modelData)
                            onTriggered: header.optionSelected(index)
                            onPressAndHold: {
                                optionsMenu.close()
                                header.optionOpened(index)
                            }
                        }
                    }
                }
            }
        }

        Button {
            objectName: "sheetHeaderAdd"
            flat: true
            enabled: header.addEnabled
            text: qsTr("Add")
            font.weight: Font.Bold
            onClicked: header.add()
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: header.Material.dividerColor
    }
}
