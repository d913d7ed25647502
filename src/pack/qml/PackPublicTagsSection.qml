import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls

// "Public Tags" of the pack editor: one flat button per tag (its trimmed name in monospace, or "Tag Name" while it
// has none) and "Add Public Tag". Each opens the public tag dialog; its answer is applied only while the section is
// still shown.
TitledSection {
    id: section
    objectName: "packPublicTagsSection"

    property var model: null

    title: qsTr("Public Tags")

    // Opens the dialog for the tag at `index` (-1 for a new one) and applies its answer.
    function editPublicTag(index) {
        const tag = index >= 0 ? section.model.publicTagAt(index) : null
        Popups.open(section, "qrc:/Zelmarik/Pack/PublicTagDialog.qml", {
            isNew: index < 0,
            initialName: tag ? tag.name : "",
            initialDescription: tag ? tag.description : "",
            candidates: section.model.publicTagCandidates()
        }).then(answer => {
            if (section.visible && section.model)
                section.model.applyPublicTagAnswer(index, answer)
        })
    }

    Flow {
        Layout.fillWidth: true
        spacing: 4
        Repeater {
            model: section.model ? section.model.publicTagNames : []
            delegate: Button {
                required property string modelData
                required property int index
                objectName: "publicTag" + index
                flat: true
                text: modelData.length > 0 ? modelData : qsTr("Tag Name")
                font.family: "monospace"
                font.capitalization: Font.MixedCase
                onClicked: section.editPublicTag(index)
            }
        }
        Button {
            objectName: "addPublicTag"
            flat: true
            text: qsTr("Add Public Tag")
            icon.source: "qrc:/Zelmarik/Controls/icons/add.svg"
            onClicked: section.editPublicTag(-1)
        }
    }
}
