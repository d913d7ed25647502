import QtQuick
import QtQuick.Controls
import Zelmarik.Controls

// The screen port of a page. Declare one inside the page and hand it to what needs it:
//
//     PageScreenPort { id: port }
//     EntityEditorFrame { port: port; … }      SomeViewModel { port: port }
//
// It opens the shared dialogs for the questions the page's logic asks (confirmation, unsaved changes, date, date
// range, the text page, a page that is no route), shows messages in the root's message area and uses the root's router and clipboard
// (ScreenHost), unless the page gives its own. Answers that come once the page is gone are dropped.
QuickScreenPort {
    id: port

    // Where messages go: an item with show(text, options), by default the root's.
    property var messageArea: ScreenHost.messageArea

    router: ScreenHost.router
    clipboardObject: ScreenHost.clipboard
    // The place in the router's view of the page, the nearest item around the port that the view holds.
    stackIndex: {
        for (let item = port.page; item; item = item.parent) {
            if (item.StackView && item.StackView.index >= 0)
                return item.StackView.index
        }
        return -1
    }

    onMessageRequested: (text, durationMs, replaceShown) => {
        if (port.messageArea)
            port.messageArea.show(text, { duration: durationMs, replace: replaceShown })
    }

    onAsked: (id, kind, args) => {
        const owner = port.page
        let answer
        switch (kind) {
        case "confirm":
            answer = Popups.showConfirmDialog(owner, args.title, args.message, args.confirmText, args.showCancel,
                                              args.emphasised)
            break
        case "unsavedChanges":
            answer = Popups.showUnsavedChangesDialog(owner, args.copy)
            break
        case "date":
            answer = Popups.showDatePicker(owner, args.initialDate, args.firstDate, args.lastDate)
            break
        case "dateRange":
            answer = Popups.showDateRangeDialog(owner, args.earliest, args.latest, args.initialStart, args.initialEnd)
            break
        case "importText":
            answer = Popups.showImportPage(owner, {
                title: args.title,
                hint: args.hint,
                confirmLabel: args.confirmLabel,
                initialText: args.initialText,
                monospace: args.monospace,
                offerFromFile: args.offerFromFile,
                fileExtensions: args.fileExtensions,
                submit: text => port.submitted(id, text)
            })
            break
        case "page":
            answer = Popups.open(owner, args.page, args.properties)
            break
        // The account screens' two questions; their dialogs belong to the account module.
        case "password":
            answer = Popups.open(owner, "qrc:/Zelmarik/Account/AccountCredentialsDialog.qml", {
                title: args.title,
                message: args.message,
                confirmLabel: args.confirmText,
                fixedUsername: args.username,
                hasFixedUsername: true
            }).then(value => value ? value.password : undefined)
            break
        case "fullUpload":
            answer = Popups.open(owner, "qrc:/Zelmarik/Account/FullUploadDialog.qml", { hasKey: args.keySet })
            break
        default:
            port.answer(id, undefined)
            return
        }
        answer.then(value => port.answer(id, value), () => port.answer(id, undefined))
    }

    // The answer of the question's submit step for one text, as a Promise.
    function submitted(id, text) {
        return new Promise(resolve => {
            const take = (answeredId, reply) => {
                if (answeredId !== id)
                    return
                port.textSubmitted.disconnect(take)
                resolve(reply)
            }
            port.textSubmitted.connect(take)
            port.submitText(id, text)
        })
    }
}
