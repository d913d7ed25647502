.pragma library
// Opens the shared dialogs and sheets. Each function returns a Promise of the answer: the value the
// dialog closed with, or undefined when it was dismissed. The dialog is destroyed once it answered.
// What it opens takes the keyboard focus: Escape closes it, and when a dialog it opens in turn closes,
// the focus (and with it Escape) comes back to it.

const base = "qrc:/Zelmarik/Controls/"

function open(parent, file, properties) {
    return new Promise(function (resolve, reject) {
        const component = Qt.createComponent(file.indexOf(":") >= 0 ? file : base + file)
        if (component.status !== 1 /* Component.Ready */) {
            reject(new Error(component.errorString()))
            return
        }
        const popup = component.createObject(parent, Object.assign({ focus: true }, properties || {}))
        popup.done.connect(function (value) {
            resolve(value)
            popup.destroy()
        })
        popup.open()
    })
}

// Answers true (confirm), false ("Cancel") or undefined (dismissed). Without a confirm text the button reads
// "Confirm"; `emphasised` fills it.
function showConfirmDialog(parent, title, message, confirmText, showCancel, emphasised) {
    const properties = {
        title: title,
        message: message,
        showCancel: showCancel === undefined ? true : showCancel,
        emphasised: emphasised === true,
    }
    if (confirmText)
        properties.confirmText = confirmText
    return open(parent, "ConfirmDialog.qml", properties)
}

// Answers the chosen duration in seconds.
function showDurationPicker(parent, initialSeconds, maximumSeconds) {
    return open(parent, "DurationPickerSheet.qml", {
        initialSeconds: initialSeconds || 0,
        maximumSeconds: maximumSeconds === undefined ? -1 : maximumSeconds,
    })
}

// Answers the picked day as "YYYY-MM-DD".
function showDatePicker(parent, initialDate, firstDate, lastDate) {
    return open(parent, "DatePicker.qml", { initialDate: initialDate || "", firstDate: firstDate || "",
                                            lastDate: lastDate || "" })
}

// Answers { start, end } as "YYYY-MM-DD".
function showDateRangeDialog(parent, earliest, latest, initialStart, initialEnd) {
    return open(parent, "DateRangeDialog.qml", { earliest: earliest, latest: latest,
                                                 initialStart: initialStart || "", initialEnd: initialEnd || "" })
}

// "Save Changes" (with `copy`, "Create Copy"): answers true for "Save", false for "Discard", undefined when
// dismissed.
function showUnsavedChangesDialog(parent, copy) {
    return open(parent, "UnsavedChangesDialog.qml", { copy: copy === true })
}

// "Select color": answers the chosen ARGB number, StylePalette.noColorChoice for the clear circle, or undefined.
// `current` is the ARGB number of the colour now set (-1 or undefined for none).
function showColorPickerDialog(parent, current) {
    return open(parent, "ColorPickerDialog.qml", { current: current === undefined || current === null ? -1 : current })
}

// "Select tags": answers one of the tags the plans use, or undefined when the dialog was closed without a choice.
function showTagPickerDialog(parent) {
    return open(parent, "TagPickerDialog.qml", {})
}

// The full-window text page: `options` holds title, hint, confirmLabel, initialText, monospace, offerFromFile,
// fileExtensions and submit (text → "success", a message, or a Promise of one). Answers "success" when a text was
// taken, undefined when the page was left.
function showImportPage(parent, options) {
    return open(parent, "ImportMultiplePage.qml", options)
}

// The filter dialog on the list filter of the lists (`deletedOnly`: only "Show Deleted"; `showTags`: the tag
// selector). Answers undefined once it closed; the list filter holds what it confirmed.
function showFilterDialog(parent, deletedOnly, showTags) {
    return open(parent, "FilterDialog.qml", { deletedOnly: deletedOnly === true, showTags: showTags === true })
}
