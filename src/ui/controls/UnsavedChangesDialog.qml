import QtQuick
import QtQuick.Controls

// The question before leaving an editor with unsaved changes ("Save Changes"; for a copy "Create Copy"). Answers
// true for "Save", false for "Discard", undefined when dismissed, by its "Cancel" button among other ways (the page,
// or the window that was closing, stays).
ConfirmDialog {
    property bool copy: false

    objectName: "unsavedChangesDialog"
    title: copy ? qsTr("Create Copy") : qsTr("Save Changes")
    message: copy ? qsTr("Create a copy of this item before exiting?")
                  : qsTr("You have unsaved changes. Do you want to save before exiting?")
    cancelText: qsTr("Discard")
    dismissText: qsTr("Cancel")
    confirmText: qsTr("Save")
}
