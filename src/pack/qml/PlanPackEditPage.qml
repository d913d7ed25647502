import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Pack

// The plan pack editor ("/plan-packs/:packId") in the common editor frame: the binding warning when the pack's plans
// cannot be bound to a plan category, "Metadata" (name and description), "Variables", "Plans", "Public Tags" and
// "More" (versions, author, idempotency and the sync rows). With `copy` it edits the pack's copy, titled
// "New Plan Pack", whose Save adds a new pack.
EntityEditorFrame {
    id: frame
    objectName: "planPackEditPage"

    property string packId: ""
    property bool copy: false
    readonly property alias model: packModel

    title: packModel.saved ? qsTr("Edit Plan Pack") : qsTr("New Plan Pack")
    editor: packModel
    port: pagePort
    deleteTitle: qsTr("Delete Plan Pack")
    subtitle: packModel.name
    deleteMessage: packModel.name
    copyMessage: qsTr("Copy")
    background: null
    menuItems: [{ value: "import", text: qsTr("Import Plan Pack") },
                { value: "export", text: qsTr("Export Plan Pack") }]
    onMenuSelected: value => packModel.menuSelected(value, frame.port)

    PageScreenPort {
        id: pagePort
    }

    PlanPackEditModel {
        id: packModel
        packId: frame.packId
        copy: frame.copy
        // The fields take the draft's texts when the section is made anew (after a load or an import).
        onRevisionChanged: {
            nameField.text = packModel.name
            descriptionField.text = packModel.description
        }
    }

    VariableTypeNames {
        id: typeNames
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 20

            // The pack cannot be bound to a plan category.
            Rectangle {
                objectName: "bindingWarning"
                visible: packModel.bindingWarning
                Layout.fillWidth: true
                implicitHeight: warningRow.implicitHeight + 24
                radius: 8
                color: Qt.alpha(frame.warningColor, 0.12)
                RowLayout {
                    id: warningRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    IconImage {
                        source: "qrc:/Zelmarik/Controls/icons/info.svg"
                        sourceSize: Qt.size(20, 20)
                        color: frame.warningColor
                    }
                    Label {
                        objectName: "bindingWarningText"
                        Layout.fillWidth: true
                        text: qsTr("Uses a \"one time on\" or a description list; cannot be bound to a plan category")
                        color: frame.warningColor
                        wrapMode: Text.Wrap
                    }
                }
            }

            TitledSection {
                objectName: "metadataSection"
                Layout.fillWidth: true
                title: qsTr("Metadata")
                Label {
                    text: qsTr("Name")
                    color: Theme.mutedText
                }
                TextField {
                    id: nameField
                    objectName: "packNameField"
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Name")
                    onTextChanged: packModel.setName(text)
                }
                Label {
                    text: qsTr("Description")
                    color: Theme.mutedText
                }
                TextArea {
                    id: descriptionField
                    objectName: "packDescriptionField"
                    Layout.fillWidth: true
                    wrapMode: TextEdit.Wrap
                    Accessible.name: qsTr("Description")
                    onTextChanged: packModel.setDescription(text)
                }
            }

            PackVariablesSection {
                Layout.fillWidth: true
                model: packModel
                typeNames: typeNames
                onOpenVariable: index => Popups.open(frame, "qrc:/Zelmarik/Pack/PackVariableEditorPage.qml",
                                                     { packEditor: packModel, index: index })
            }

            PackPlansSection {
                Layout.fillWidth: true
                model: packModel
                onOpenPlan: index => Popups.open(frame, "qrc:/Zelmarik/Pack/PackPlanItemEditorPage.qml",
                                                 { packEditor: packModel, index: index })
            }

            PackPublicTagsSection {
                Layout.fillWidth: true
                model: packModel
            }

            PackMoreSection {
                Layout.fillWidth: true
                Layout.leftMargin: -16
                Layout.rightMargin: -16
                model: packModel
            }
        }
    }

    readonly property color warningColor: Material.color(Material.Orange, Theme.dark ? Material.Shade300 : Material.Shade900)
}
