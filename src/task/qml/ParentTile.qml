import QtQuick
import QtQuick.Controls
import Zelmarik.Controls
import Zelmarik.Task

// The parent choice of an editor (ParentChoiceModel over its edit state): a selection tile with the candidates, the
// search field of the dialog and "None". Shown only while the model has something to offer; a choice goes to the
// edit state. ParentTaskTile and ParentPlanTile name it.
SelectionTile {
    id: tile

    property EntityEditModel editor: null
    readonly property alias choice: choiceModel

    visible: choiceModel.shown
    iconSource: "qrc:/Zelmarik/Controls/icons/account_tree.svg"
    noneText: qsTr("None")
    options: choiceModel.candidateNames
    value: choiceModel.currentIndex >= 0 ? choiceModel.candidateNames[choiceModel.currentIndex] : null
    searchable: true
    onChosen: item => choiceModel.choose(item === null ? -1 : choiceModel.candidateNames.indexOf(item))

    ParentChoiceModel {
        id: choiceModel
        editor: tile.editor
    }
}
