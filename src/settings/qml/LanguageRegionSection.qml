import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelmarik.Controls
import Zelmarik.Settings

// "Language & Region": the interface language, the time zone and the day start time (each stored the moment it is
// chosen), and the location (kept for the page's Save).
SettingsCard {
    id: section
    objectName: "languageRegionSection"

    required property SettingsPageModel model

    title: qsTr("Language & Region")

    LanguageChoices {
        id: languages
        current: section.model.locale
    }

    Label {
        Layout.fillWidth: true
        text: qsTr("Language")
        font.pixelSize: 12
        color: Theme.mutedText
    }
    ComboBox {
        id: languageBox
        objectName: "languageBox"
        Layout.fillWidth: true
        model: languages.codes
        currentIndex: Math.max(0, languages.codes.indexOf(section.model.locale))
        displayText: languages.names[languages.codes[currentIndex]] || ""
        delegate: ItemDelegate {
            required property string modelData
            required property int index
            objectName: "languageEntry_" + (modelData === "" ? "system" : modelData)
            width: ListView.view ? ListView.view.width : languageBox.width
            text: languages.names[modelData] || ""
            highlighted: languageBox.highlightedIndex === index
        }
        onActivated: index => section.model.setLocale(languages.codes[index])
    }

    SettingsRow {
        objectName: "timezoneRow"
        title: qsTr("Timezone")
        subtitle: section.model.timezone !== "" ? section.model.timezone : qsTr("None")
        onClicked: {
            Popups.open(section, "qrc:/Zelmarik/Settings/TimezonePickerDialog.qml", { current: section.model.timezone })
                .then(zone => { if (zone) section.model.setTimezone(zone) })
        }
    }

    // The longitude field a little wider (5 to 6).
    RowLayout {
        id: coordinates
        Layout.fillWidth: true
        spacing: 12
        SettingsField {
            objectName: "latitudeField"
            Layout.preferredWidth: (coordinates.width - coordinates.spacing) * 5 / 11
            Layout.alignment: Qt.AlignTop
            label: qsTr("Latitude")
            placeholder: "-90 ~ 90"
            numeric: true
            decimal: true
            initialText: section.model.initialLatitudeText
            errorText: section.model.latitudeError
            onEdited: text => section.model.setLatitudeText(text)
        }
        SettingsField {
            objectName: "longitudeField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            label: qsTr("Longitude")
            placeholder: "-180 ~ 180"
            numeric: true
            decimal: true
            initialText: section.model.initialLongitudeText
            errorText: section.model.longitudeError
            onEdited: text => section.model.setLongitudeText(text)
        }
    }

    SettingsRow {
        objectName: "dayStartRow"
        title: qsTr("Day Start Time")
        subtitle: section.model.dayStartText
        onClicked: {
            Popups.open(section, "TimePickerDialog.qml", {
                hour: section.model.dayStartHour,
                minute: section.model.dayStartMinute,
                title: qsTr("Day Start Time")
            }).then(time => {
                if (typeof time !== "string")
                    return
                const parts = time.split(":")
                section.model.setDayStartTime(Number(parts[0]), Number(parts[1]))
            })
        }
    }
}
