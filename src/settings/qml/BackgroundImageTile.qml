import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Settings

// One background picture of the Appearance card: "Background Image" (light) or "Dark Mode Background". The URL
// field takes a web address (downloaded), a built-in picture's name or nothing (clears the side); "Gallery" picks a
// picture file; "Clear" shows while a picture is set, and so does the preview.
ColumnLayout {
    id: tile

    property SettingsPageModel page: null
    property bool dark: false
    // The colour of the card around the preview.
    property color cardColor: Material.background
    readonly property alias model: tileModel
    readonly property alias urlField: urlField
    readonly property alias fileDialog: fileDialog

    Layout.fillWidth: true
    spacing: 8

    BackgroundImageTileModel {
        id: tileModel
        page: tile.page
        dark: tile.dark
    }

    Flow {
        Layout.fillWidth: true
        spacing: 8
        Label {
            objectName: "tileTitle"
            text: tile.dark ? qsTr("Dark Mode Background") : qsTr("Background Image")
            font.weight: Font.Medium
        }
        Label {
            visible: tile.dark
            text: qsTr("Used in dark mode, falls back to default if not set")
            font.pixelSize: 12
            color: Theme.mutedText
            wrapMode: Text.Wrap
            width: Math.min(implicitWidth, tile.width)
        }
    }

    // In a narrow window the buttons go under the field.
    GridLayout {
        id: controlsRow
        readonly property bool narrow: tile.width < 440
        Layout.fillWidth: true
        columns: narrow ? 1 : 2
        columnSpacing: 8
        rowSpacing: 4
        ImageUrlField {
            id: urlField
            objectName: "imageUrlField"
            Layout.fillWidth: true
            value: tileModel.value
            busy: tileModel.busy
            onConfirmed: text => tileModel.applyImageUrl(text)
        }
        RowLayout {
            Layout.alignment: Qt.AlignBottom
            spacing: 8
            Button {
                objectName: "galleryButton"
                flat: true
                text: qsTr("Gallery")
                icon.source: "icons/photo_library.svg"
                onClicked: fileDialog.open()
            }
            Button {
                objectName: "clearButton"
                visible: tileModel.value !== ""
                flat: true
                text: qsTr("Clear")
                icon.source: "qrc:/Zelmarik/Controls/icons/close.svg"
                onClicked: tileModel.clearImage()
            }
        }
    }

    BackgroundImagePreview {
        visible: tileModel.value !== ""
        source: tileModel.previewSource
        cornerColor: tile.cardColor
    }

    FileDialog {
        id: fileDialog
        title: tile.dark ? qsTr("Dark Mode Background") : qsTr("Background Image")
        nameFilters: [qsTr("Pictures") + " (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"]
        onAccepted: tileModel.pickImage(selectedFile)
    }
}
