.pragma library
// Opens the shared dialogs and sheets. Each function returns a Promise of the answer: the value the
// dialog closed with, or undefined when it was dismissed. The dialog is destroyed once it answered.

const base = "qrc:/Zelmarik/Controls/"

function open(parent, file, properties) {
    return new Promise(function (resolve, reject) {
        const component = Qt.createComponent(file.indexOf(":") >= 0 ? file : base + file)
        if (component.status !== 1 /* Component.Ready */) {
            reject(new Error(component.errorString()))
            return
        }
        const popup = component.createObject(parent, properties || {})
        popup.done.connect(function (value) {
            resolve(value)
            popup.destroy()
        })
        popup.open()
    })
}

// Answers true (confirm), false ("Cancel") or undefined (dismissed).
function showConfirmDialog(parent, title, message, confirmText, showCancel) {
    return open(parent, "ConfirmDialog.qml", {
        title: title,
        message: message,
        confirmText: confirmText,
        showCancel: showCancel === undefined ? true : showCancel,
    })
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
