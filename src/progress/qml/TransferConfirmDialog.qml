import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Progress

// "Balance Transfer": both accounts before and after, then the amount; "Cancel" answers false, "Confirm" true.
Dialog {
    id: dialog
    objectName: "transferConfirmDialog"

    property string sourceName: ""
    property string sourceBefore: ""
    property string sourceAfter: ""
    property string targetName: ""
    property string targetBefore: ""
    property string targetAfter: ""
    property string amountText: ""

    signal done(var value)
    property bool finished: false
    function finish(value) {
        finished = true
        done(value)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Balance Transfer")

    onAboutToShow: finished = false
    onClosed: {
        if (!finished)
            done(undefined)
    }

    contentItem: ColumnLayout {
        spacing: 0
        BalanceChangeRow {
            objectName: "sourceRow"
            Layout.fillWidth: true
            name: dialog.sourceName
            beforeText: dialog.sourceBefore
            afterText: dialog.sourceAfter
        }
        Item { Layout.preferredHeight: 12 }
        BalanceChangeRow {
            objectName: "targetRow"
            Layout.fillWidth: true
            name: dialog.targetName
            beforeText: dialog.targetBefore
            afterText: dialog.targetAfter
        }
        Item { Layout.preferredHeight: 24 }
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: qsTr("Transfer Amount")
                color: Theme.mutedText
            }
            Label {
                objectName: "amountText"
                text: dialog.amountText
                font.weight: Font.DemiBold
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "transferCancel"
            flat: true
            text: qsTr("Cancel")
            onClicked: dialog.finish(false)
        }
        Button {
            objectName: "transferConfirm"
            // Filled with the accent, its text white or black, whichever reads on it (a highlighted button keeps
            // white text, which fades on the dark theme's light accent).
            Material.background: Theme.accent
            Material.foreground: Theme.textOn(Theme.accent)
            text: qsTr("Confirm")
            onClicked: dialog.finish(true)
        }
    }
}
