import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Account
import Zelmarik.Test

// The devices section and the sync actions block of the sync account card, on the shell's scope connected to the
// fake sync server (signed in as "ann", this device and a "Phone" registered): the device list, deleting another
// device (confirmed, cancelled, refused, unknown to the server), removing this device, the blocks's buttons while
// paused and while busy, and the Full Upload question.
Item {
    id: scene
    width: 480
    height: 800

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    Component {
        id: cardComponent
        Item {
            property alias port: port
            property alias section: section
            property alias block: block
            anchors.fill: parent
            PageScreenPort {
                id: port
            }
            Column {
                width: parent.width
                DevicesSection {
                    id: section
                    width: parent.width
                    port: port
                }
                SyncActionsBlock {
                    id: block
                    width: parent.width
                    port: port
                }
            }
        }
    }

    SignalSpy {
        id: messages
        signalName: "messageRequested"
    }

    TestCase {
        name: "SyncCard"
        when: windowShown

        property string own: ""

        function init() {
            Shell.setLocale("en")
            AccountFixture.reset()
            messages.clear()
        }

        function cleanup() {
            AccountFixture.reset()
        }

        function openCard(connected) {
            if (connected)
                own = AccountFixture.useSyncServer()
            const card = createTemporaryObject(cardComponent, scene)
            verify(card)
            messages.target = card.port
            return card
        }

        function child(item, name) {
            // A part that a view or a loader makes at its next layout may not be there yet.
            let found = null
            tryVerify(() => (found = findChild(item, name)) !== null, 5000, name)
            return found
        }

        function rowOf(card, title) {
            const n = card.section.devices.devices.length
            for (let i = 0; i < n; ++i) {
                const row = findChild(card.section, "deviceRow" + i)
                if (row && child(row, "deviceTitle").text === title)
                    return row
            }
            return null
        }

        function confirmDialog(card) {
            let found = null
            tryVerify(() => (found = findChild(card, "confirmDialog")) !== null && found.opened, 10000)
            return found
        }

        function lastMessage() {
            return messages.count > 0 ? messages.signalArguments[messages.count - 1][0] : ""
        }

        function test_theDeviceListMarksThisDevice() {
            const card = openCard(true)
            tryCompare(card.section.devices.devices, "length", 2)
            verify(card.section.visible)
            compare(child(card.section, "clientsTitle").text, "Clients")
            const mine = rowOf(card, "This laptop - This Device")
            verify(mine)
            compare(child(mine, "deviceId").text, own)
            compare(child(mine, "deviceDelete").visible, false)
            const phone = rowOf(card, "Phone")
            verify(phone)
            compare(child(phone, "deviceDelete").visible, true)
            // "Sync" reads the list again.
            const before = AccountFixture.syncRequestCount("GET", "/v1/clients")
            const sync = child(card.section, "clientsSync")
            mouseMove(sync)
            Settle.settle(scene)
            mouseClick(sync)
            tryCompare(card.section.devices, "refreshing", false, 10000)
            tryVerify(() => AccountFixture.syncRequestCount("GET", "/v1/clients") === before + 1, 10000)
        }

        function test_deletingAnotherDevice_data() {
            return [
                { tag: "confirmed", answer: "confirmDialogConfirm", status: 0, removed: true, message: "" },
                { tag: "cancelled", answer: "confirmDialogCancel", status: 0, removed: false, message: "" },
                { tag: "refused", answer: "confirmDialogConfirm", status: 500, body: '{"detail":"server down"}',
                  removed: false, message: "Error: " },
                { tag: "unknown to the server", answer: "confirmDialogConfirm", status: 404,
                  body: '{"detail":"not found"}', removed: true, message: "" },
            ]
        }

        function test_deletingAnotherDevice(data) {
            const card = openCard(true)
            tryCompare(card.section.devices.devices, "length", 2)
            const phone = rowOf(card, "Phone")
            const phoneId = child(phone, "deviceId").text
            verify(AccountFixture.deviceRows().indexOf("client:" + phoneId) >= 0)
            if (data.status)
                AccountFixture.failNextSync("DELETE", "/v1/clients/", data.status, data.body)
            mouseClick(child(phone, "deviceDelete"))
            const dialog = confirmDialog(card)
            compare(dialog.title, "Delete")
            compare(dialog.message, "Phone (" + phoneId + ")")
            compare(dialog.confirmText, "Delete")
            mouseClick(child(dialog.footer, data.answer))
            tryVerify(() => findChild(card, "confirmDialog") === null)
            if (data.removed) {
                tryCompare(card.section.devices.devices, "length", 1, 10000)
                compare(AccountFixture.deviceRows().indexOf("client:" + phoneId), -1)
            } else {
                if (data.message !== "") {
                    tryCompare(messages, "count", 1, 10000)
                    verify(lastMessage().startsWith(data.message), lastMessage())
                }
                Settle.settle(scene)
                compare(card.section.devices.devices.length, 2)
                verify(AccountFixture.deviceRows().indexOf("client:" + phoneId) >= 0)
            }
            if (data.status === 0)
                compare(AccountFixture.serverDevices().some(d => d.endsWith(" Phone")), !data.removed)
        }

        function test_removingThisDevice() {
            const card = openCard(true)
            tryCompare(card.section.devices.devices, "length", 2)
            const before = AccountFixture.syncRepositoryId()
            AccountFixture.holdSync("DELETE", "/v1/clients/")
            mouseClick(child(card.section, "removeThisDevice"))
            const dialog = confirmDialog(card)
            compare(dialog.title, "Remove Device from Sync Service")
            compare(dialog.message, "Removing this device will disable sync. This will not delete data on the sync "
                    + "server or local data, it only frees up a device slot for new device registration.")
            compare(dialog.confirmText, "Delete")
            mouseClick(child(dialog.footer, "confirmDialogConfirm"))
            tryCompare(card.section.devices, "removing", true, 10000)
            compare(child(card.section, "removeThisDevice").enabled, false)
            verify(child(card.section, "removeSpinner").visible)
            AccountFixture.releaseSync()
            tryCompare(messages, "count", 1, 10000)
            compare(lastMessage(), "Local device removed")
            compare(card.section.devices.removing, false)
            verify(!AccountFixture.serverDevices().some(d => d.startsWith(own + " ")))
            compare(AccountFixture.deviceRows().indexOf("me:" + own), -1)
            compare(AccountFixture.hasSyncTokens(), false)
            verify(AccountFixture.syncRepositoryId() !== before)
            // The new repository has no connection: nothing is this device any more.
            tryVerify(() => !card.section.devices.devices.some(d => d.isThisDevice))
        }

        function test_whilePausedOnlyResumeAndDecryptShow() {
            const card = openCard(true)
            const upload = child(card.block, "fullUploadButton")
            const pause = child(card.block, "pauseButton")
            compare(upload.visible, true)
            compare(pause.text, "Pause Sync")
            mouseClick(pause)
            tryCompare(card.block.actions, "suspended", true)
            compare(AccountFixture.syncStatus(), "paused")
            compare(upload.visible, false)
            compare(child(card.block, "fullDownloadButton").visible, false)
            compare(pause.text, "Resume Sync")
            compare(child(card.block, "decryptButton").visible, true)
            mouseClick(pause)
            tryCompare(card.block.actions, "suspended", false)
            compare(AccountFixture.syncStatus(), "connected")
            tryCompare(card.block.actions, "pausing", false, 10000)
            compare(upload.visible, true)
            compare(pause.text, "Pause Sync")
        }

        function test_everyButtonWaitsWhileAnActionRuns() {
            const card = openCard(true)
            AccountFixture.setMasterKey(true)
            // The decryption runs on a worker thread: the flag holds until its answer comes back.
            card.block.actions.decrypt()
            compare(card.block.actions.decrypting, true)
            compare(card.block.actions.busy, true)
            verify(findChild(child(card.block, "decryptButton"), "actionSpinner").visible)
            for (const name of ["fullUploadButton", "fullDownloadButton", "pauseButton", "decryptButton"])
                compare(child(card.block, name).enabled, false, name)
            // A tap meanwhile does nothing.
            mouseClick(child(card.block, "pauseButton"))
            tryCompare(card.block.actions, "decrypting", false, 10000)
            verify(AccountFixture.syncStatus() !== "paused")
            tryCompare(messages, "count", 1)
            verify(lastMessage().startsWith("Decryption complete"), lastMessage())
            compare(child(card.block, "decryptButton").enabled, true)
        }

        function test_textsInEachLanguage_data() {
            return [
                { tag: "zh", locale: "zh", clients: "设备", mine: "This laptop - 本设备", pause: "暂停同步",
                  upload: "全量上传", remove: "从同步服务中移除此设备", dialog: "全量上传" },
                { tag: "ja", locale: "ja", clients: "デバイス", mine: "This laptop - このデバイス",
                  pause: "同期を一時停止", upload: "完全アップロード", remove: "同期サービスからこのデバイスを削除",
                  dialog: "完全アップロード" },
                { tag: "es", locale: "es", clients: "Dispositivos", mine: "This laptop - Este dispositivo",
                  pause: "Pausar sincronización", upload: "Subida completa",
                  remove: "Quitar el dispositivo del servicio de sincronización", dialog: "Subida completa" },
            ]
        }

        function test_textsInEachLanguage(data) {
            Shell.setLocale(data.locale)
            const card = openCard(true)
            tryCompare(card.section.devices.devices, "length", 2)
            compare(child(card.section, "clientsTitle").text, data.clients)
            verify(rowOf(card, data.mine))
            compare(child(card.block, "pauseButton").text, data.pause)
            compare(child(card.block, "fullUploadButton").text, data.upload)
            compare(child(card.section, "removeThisDevice").text, data.remove)
            mouseClick(child(card.section, "removeThisDevice"))
            const confirm = confirmDialog(card)
            compare(confirm.title, data.remove)
            mouseClick(child(confirm.footer, "confirmDialogCancel"))
            tryVerify(() => findChild(card, "confirmDialog") === null)
            Settle.settle(card)
            mouseClick(child(card.block, "fullUploadButton"))
            const upload = uploadDialog(card)
            compare(upload.title, data.dialog)
            upload.close()
            tryVerify(() => findChild(card, "fullUploadDialog") === null)
            Shell.setLocale("en")
        }

        function test_withoutASyncServerTheTransfersStopAtOnce() {
            const card = openCard(false)
            // Without a connection the block shows only "Resume Sync" and "Decrypt Data"; the two transfers still
            // stop at once when asked.
            compare(card.block.actions.suspended, true)
            compare(child(card.block, "fullUploadButton").visible, false)
            card.block.actions.fullUpload()
            tryCompare(messages, "count", 1)
            compare(lastMessage(), "Sync server URL is empty")
            card.block.actions.fullDownload()
            tryCompare(messages, "count", 2)
            compare(lastMessage(), "Sync server URL is empty")
            compare(findChild(card, "fullUploadDialog"), null)
            compare(findChild(card, "confirmDialog"), null)
        }

        function uploadDialog(card) {
            let found = null
            tryVerify(() => (found = findChild(card, "fullUploadDialog")) !== null && found.opened, 10000)
            return found
        }

        function test_theFullUploadQuestionWithAKey() {
            const card = openCard(true)
            AccountFixture.setMasterKey(true)
            mouseClick(child(card.block, "fullUploadButton"))
            const dialog = uploadDialog(card)
            compare(dialog.title, "Full Upload")
            const notice = child(dialog.contentItem, "keyNotice")
            compare(notice.text, "Data will be encrypted during this upload")
            verify(String(notice.icon).endsWith("Account/icons/lock.svg"), String(notice.icon))
            compare(child(dialog.contentItem, "keyChoices").visible, false)
            // Ticked, then cancelled: nothing happens.
            mouseClick(child(dialog.contentItem, "enableSyncForAll"))
            mouseClick(child(dialog.footer, "fullUploadCancel"))
            tryVerify(() => findChild(card, "fullUploadDialog") === null)
            compare(card.block.actions.uploading, false)
            compare(messages.count, 0)
        }

        function test_theFullUploadQuestionWithoutAKeyCanMakeOne() {
            const card = openCard(true)
            AccountFixture.setMasterKey(false)
            mouseClick(child(card.block, "fullUploadButton"))
            const dialog = uploadDialog(card)
            const notice = child(dialog.contentItem, "keyNotice")
            compare(notice.text, "No encryption key set. Data will NOT be encrypted during upload.")
            verify(String(notice.icon).endsWith("Account/icons/lock_open.svg"), String(notice.icon))
            verify(child(dialog.contentItem, "keyChoices").visible)
            const generate = child(dialog.contentItem, "generateKeyChoice")
            const none = child(dialog.contentItem, "noKeyChoice")
            compare(generate.text, "Generate key and encrypt upload")
            compare(none.text, "Upload without encryption")
            // "Upload without encryption" is chosen when the dialog opens.
            compare(none.chosen, true)
            compare(generate.chosen, false)
            // A tap on the row's label chooses it; the choice stays in the dialog.
            const label = findChild(generate, "radioLabel")
            mouseClick(label, 4, label.height / 2)
            tryCompare(generate, "chosen", true)
            compare(none.chosen, false)
            compare(findChild(generate, "radioButton").checked, true)
            compare(dialog.keyChoice, "generate")
            mouseClick(child(dialog.footer, "fullUploadConfirm"))
            tryCompare(messages, "count", 1, 20000)
            compare(lastMessage(), "Upload successful")
            compare(card.block.actions.uploading, false)
            // The key stays, whatever the upload's outcome.
            compare(AccountFixture.hasMasterKey(), true)
        }

        function test_theFullDownloadAsksFirst() {
            const card = openCard(true)
            AccountFixture.setMasterKey(false)
            mouseClick(child(card.block, "fullDownloadButton"))
            const dialog = confirmDialog(card)
            compare(dialog.title, "Full Download")
            compare(dialog.message, "No encryption key set. Data will NOT be decrypted after download.\n\n"
                    + "This will download all data from the server and overwrite local data. Are you sure you want to "
                    + "continue?")
            mouseClick(child(dialog.footer, "confirmDialogCancel"))
            tryVerify(() => findChild(card, "confirmDialog") === null)
            compare(card.block.actions.downloading, false)
            compare(messages.count, 0)
            // Confirmed: the server's copy comes down.
            mouseClick(child(card.block, "fullDownloadButton"))
            mouseClick(child(confirmDialog(card).footer, "confirmDialogConfirm"))
            tryCompare(messages, "count", 1, 20000)
            compare(lastMessage(), "Download successful")
            compare(card.block.actions.downloading, false)
        }

        // A full transfer shows how far it is, with a way out: "Cancel" ends it at once and says so.
        function test_aFullTransferShowsItsProgressAndCanBeCancelled() {
            const card = openCard(true)
            AccountFixture.setMasterKey(true)
            AccountFixture.holdSync("POST", "/v1/sync/full")
            mouseClick(child(card.block, "fullUploadButton"))
            mouseClick(child(uploadDialog(card).footer, "fullUploadConfirm"))
            const row = child(card.block, "transferProgressRow")
            tryVerify(() => row.visible, 10000)
            tryVerify(() => AccountFixture.syncRequestCount("POST", "/v1/sync/full") === 1, 10000)
            tryCompare(card.block.actions, "transferProgress", 1, 10000)
            compare(child(card.block, "transferProgress").value, 1)
            if (shotFolder !== "") {
                Settle.settle(card)
                grabImage(card).save(shotFolder + "/sync_card_full_upload_progress.png")
            }
            mouseClick(child(card.block, "cancelTransferButton"))
            tryCompare(messages, "count", 1, 10000)
            compare(lastMessage(), "Full upload cancelled")
            compare(card.block.actions.uploading, false)
            verify(!row.visible)
            AccountFixture.releaseSync()
        }

        function test_aFullUploadWithAKey() {
            const card = openCard(true)
            AccountFixture.setMasterKey(true)
            mouseClick(child(card.block, "fullUploadButton"))
            const dialog = uploadDialog(card)
            mouseClick(child(dialog.contentItem, "enableSyncForAll"))
            mouseClick(child(dialog.footer, "fullUploadConfirm"))
            tryCompare(messages, "count", 1, 20000)
            compare(lastMessage(), "Upload successful")
            compare(card.block.actions.uploading, false)
        }
    }

    TestCase {
        name: "SyncCardShots"
        when: windowShown

        function save(item, file) {
            let saved = false
            item.grabToImage(result => {
                verify(result.saveToFile(shotFolder + "/" + file))
                saved = true
            })
            tryVerify(() => saved, 5000)
        }

        function test_card_data() {
            return [
                { tag: "light", locale: "en", dark: false, width: 480, file: "sync_card_light.png" },
                { tag: "dark-narrow-ja", locale: "ja", dark: true, width: 320, file: "sync_card_ja_dark_narrow.png" },
                { tag: "zh", locale: "zh", dark: false, width: 480, file: "sync_card_zh.png" },
                { tag: "dark-narrow-es", locale: "es", dark: true, width: 320, file: "sync_card_es_dark_narrow.png" },
            ]
        }

        function test_card(data) {
            if (shotFolder === "")
                skip("screenshots are taken under Xvfb")
            AccountFixture.reset()
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            AccountFixture.useSyncServer()
            const background = createTemporaryObject(backgroundComponent, scene)
            const card = createTemporaryObject(cardComponent, background)
            tryCompare(card.section.devices.devices, "length", 2)
            Settle.settle(scene)
            save(background, data.file)
            card.block.actions.fullUpload()
            let dialog = null
            tryVerify(() => (dialog = findChild(card, "fullUploadDialog")) !== null && dialog.opened, 10000)
            Settle.settle(scene)
            save(scene.Window.window.contentItem, data.file.replace("sync_card", "full_upload"))
            dialog.close()
            tryVerify(() => findChild(card, "fullUploadDialog") === null)
            AccountFixture.reset()
            scene.width = 480
            Shell.setThemeMode(1)
            Shell.setLocale("en")
        }
    }

    Component {
        id: backgroundComponent
        Rectangle {
            width: scene.width
            height: 520
            color: Theme.background
        }
    }
}
