import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls

// "Transfer Amount": "Transfer All" (answers true) or "Specify Manually" (answers false); dismissing answers
// nothing.
Dialog {
    id: dialog
    objectName: "transferKindDialog"

    signal done(var value)
    property bool finished: false
    function finish(value) {
        finished = true
        done(value)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 360)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Transfer Amount")
    padding: 0
    topPadding: 8
    bottomPadding: 8

    onAboutToShow: finished = false
    onClosed: {
        if (!finished)
            done(undefined)
    }

    contentItem: ColumnLayout {
        spacing: 0
        Repeater {
            model: [
                { all: true, name: "transferAll", text: qsTr("Transfer All"), icon: "icons/all_inbox.svg" },
                { all: false, name: "specifyManually", text: qsTr("Specify Manually"),
                  icon: "qrc:/Zelmarik/Controls/icons/edit.svg" },
            ]
            delegate: ItemDelegate {
                id: option
                required property var modelData
                objectName: modelData.name
                Layout.fillWidth: true
                leftPadding: 24
                rightPadding: 24
                onClicked: dialog.finish(modelData.all)
                contentItem: RowLayout {
                    spacing: 16
                    IconImage {
                        sourceSize: Qt.size(24, 24)
                        source: option.modelData.icon
                        color: dialog.Material.foreground
                    }
                    Label {
                        Layout.fillWidth: true
                        text: option.modelData.text
                        font.pixelSize: 16
                    }
                }
            }
        }
    }
}
