import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// One row of the pack editor's lists: a letter badge, a title (cut with an ellipsis after `titleLines` lines) and a
// one-line subtitle when there is one.
ItemDelegate {
    id: row

    property string letter: ""
    property string title: ""
    property string subtitle: ""
    property int titleLines: 1

    signal tapped()

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(48, content.implicitHeight + 12)
    leftPadding: 8
    onClicked: tapped()
    Accessible.name: title

    contentItem: RowLayout {
        id: content
        spacing: 12
        LetterBadge {
            letter: row.letter
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: row.title
                wrapMode: Text.Wrap
                maximumLineCount: row.titleLines
                elide: Text.ElideRight
                font.pixelSize: 15
            }
            Label {
                objectName: "rowSubtitle"
                Layout.fillWidth: true
                visible: row.subtitle.length > 0
                text: row.subtitle
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: 13
                color: Theme.mutedText
            }
        }
    }
}
