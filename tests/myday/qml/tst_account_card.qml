import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Account
import Zelmarik.Test

// The sync account card on the shell's scope, with the fake account and sync servers on loopback: the sync space
// (sizes, share, bar), the account lines, the layout per connection status, enabling sync with the password, the
// folded devices, the card without an account server, and the encryption key section's add, delete and copy.
Item {
    id: scene
    width: 480
    height: 900

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Component {
        id: cardComponent
        Flickable {
            property alias card: card
            anchors.fill: parent
            contentHeight: card.height + 32
            SyncAccountCard {
                id: card
                x: 16
                y: 16
                width: parent.width - 32
            }
        }
    }

    MemoryClipboard {
        id: clipboard
    }

    // Stands in for the router: the locations pushed.
    QtObject {
        id: router
        property var pushed: []
        function push(location) {
            pushed = pushed.concat([location])
        }
    }

    SignalSpy {
        id: messages
        signalName: "messageRequested"
    }

    TestCase {
        id: test
        name: "SyncAccountCard"
        when: windowShown

        property string own: ""
        readonly property string zeroKey: "ZMKA-" + Array(13).fill("AAAA").join("-")

        function init() {
            Shell.setLocale("en")
            AccountFixture.reset()
            messages.clear()
            router.pushed = []
            ScreenHost.clipboard = clipboard
            clipboard.text = ""
            own = ""
        }

        function cleanup() {
            AccountFixture.reset()
        }

        function openCard(connected, account) {
            if (connected) {
                own = AccountFixture.useSyncServer()
                if (account)
                    AccountFixture.setSyncAccount(account)
            }
            const holder = createTemporaryObject(cardComponent, scene)
            verify(holder)
            messages.target = holder.card.port
            return holder.card
        }

        function child(item, name) {
            // A part that a view or a loader makes at its next layout may not be there yet.
            let found = null
            tryVerify(() => (found = findChild(item, name)) !== null, 5000, name)
            return found
        }

        function lastMessage() {
            return messages.count > 0 ? messages.signalArguments[messages.count - 1][0] : ""
        }

        function allMessages() {
            const texts = []
            for (let i = 0; i < messages.count; ++i)
                texts.push(messages.signalArguments[i][0])
            return texts
        }

        function popup(card, name) {
            let found = null
            tryVerify(() => (found = findChild(card, name)) !== null && found.opened, 10000, name)
            return found
        }

        function popupGone(card, name) {
            tryVerify(() => findChild(card, name) === null, 10000, name)
        }

        // A tap on a button that may just have appeared: once the card's layout has placed it.
        function tap(item) {
            tryVerify(() => item.visible && item.width > 0, 5000)
            Settle.settle(scene)
            mouseClick(item)
        }

        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const character of text)
                keyClick(character)
        }

        function test_theSpaceUsed_data() {
            return [
                { tag: "no quota", used: 500, quota: 0, percent: "0.0%", bar: 0, sizes: "500 KB / 0 KB" },
                { tag: "a little", used: 2048, quota: 1048576, percent: "0.2%", bar: 2048 / 1048576,
                  sizes: "2.0 MB / 1.0 GB" },
                { tag: "above the quota", used: 1125, quota: 1000, percent: "112.5%", bar: 1,
                  sizes: "1.1 MB / 1000 KB" },
            ]
        }

        function test_theSpaceUsed(data) {
            const card = openCard(true, { usedStorageKb: data.used, storageQuota: data.quota })
            // The card reads the account once when it is made.
            tryCompare(child(card, "spaceSizes"), "text", data.sizes, 10000)
            compare(AccountFixture.syncRequestCount("GET", "/v1/me"), 1)
            compare(child(card, "spaceTitle").text, "Sync space used")
            compare(child(card, "spacePercent").text, data.percent)
            const bar = child(card, "spaceBar")
            compare(bar.value, data.bar)
            compare(bar.visualPosition, data.bar)
        }

        function test_aFailedReadKeepsTheLastValues() {
            own = AccountFixture.useSyncServer()
            AccountFixture.setSyncAccount({ usedStorageKb: 3072, storageQuota: 10240, role: "pro" })
            const first = cardComponent.createObject(scene)
            tryCompare(child(first.card, "spaceSizes"), "text", "3.0 MB / 10.0 MB", 10000)
            first.destroy()
            AccountFixture.setSyncAccount({ usedStorageKb: 4096 })
            AccountFixture.failNextSync("GET", "/v1/me", 500, '{"detail":"down"}')
            const card = openCard(false)
            tryVerify(() => AccountFixture.syncRequestCount("GET", "/v1/me") === 2, 10000)
            Settle.settle(scene)
            compare(child(card, "spaceSizes").text, "3.0 MB / 10.0 MB")
            compare(child(child(card, "roleRow"), "infoValue").text, "pro")
            compare(messages.count, 0)
        }

        function test_theAccountLines_data() {
            return [
                { tag: "no tags", account: { role: "user", tags: [], maxDevices: 3 }, identity: "", devices: "2/3" },
                { tag: "three tags", account: { role: "admin", tags: ["a", "b", "c"], maxDevices: 5 },
                  identity: "a, b, c", devices: "2/5" },
            ]
        }

        function test_theAccountLines(data) {
            const card = openCard(true, data.account)
            const devices = child(card, "devicesRow")
            tryCompare(child(devices, "infoValue"), "text", data.devices, 10000)
            compare(child(devices, "infoLabel").text, "Devices")
            const role = child(card, "roleRow")
            compare(child(role, "infoLabel").text, "Role")
            compare(child(role, "infoValue").text, data.account.role)
            const identity = child(card, "identityRow")
            compare(identity.visible, data.identity !== "")
            if (data.identity !== "") {
                compare(child(identity, "infoLabel").text, "Identity")
                compare(child(identity, "infoValue").text, data.identity)
            }
        }

        function test_theLayoutPerStatus_data() {
            return [
                { tag: "connected", status: "connected", tapEnabled: true },
                { tag: "paused", status: "paused", tapEnabled: false },
                { tag: "disconnected", status: "disconnected", tapEnabled: false },
            ]
        }

        function test_theLayoutPerStatus(data) {
            const card = openCard(true)
            if (data.status === "paused")
                AccountFixture.pauseSync()
            else if (data.status === "disconnected")
                AccountFixture.moveSyncStatus("disconnected")
            tryCompare(card.account, "status", data.status)
            compare(child(card, "closedRow").visible, false)
            verify(child(card, "startSyncRow").visible)
            const status = child(card, "cardStatusButton")
            verify(status.visible)
            tryCompare(child(status, "syncStatusButton"), "enabled", data.tapEnabled, 10000)
            const link = child(card, "syncDashboardLink")
            verify(link.visible)
            verify(child(card, "cardActionsBlock").visible)
            verify(child(card, "devicesArea").visible)
            link.router = router
            tap(link)
            compare(router.pushed, ["/me/sync-dashboard"])
        }

        function test_closedOffersEnableSyncAndDecryptData() {
            const card = openCard(true)
            AccountFixture.moveSyncStatus("closed")
            tryCompare(card.account, "closed", true)
            verify(child(card, "closedRow").visible)
            compare(child(card, "startSyncRow").visible, false)
            compare(child(card, "syncDashboardLink").visible, false)
            compare(child(card, "cardActionsBlock").visible, false)
            const enable = child(card, "enableSyncButton")
            compare(enable.text, "Enable Sync")
            verify(enable.visible)
            compare(child(card, "enableSpinner").visible, false)
            const decrypt = child(card, "closedDecryptButton")
            compare(decrypt.text, "Decrypt Data")
            // Without a key there is nothing to decrypt.
            tap(decrypt)
            tryCompare(messages, "count", 1, 10000)
            compare(lastMessage(), "No encryption key set, cannot decrypt")
            // "Enable Sync" asks the password of the stored user, then registers and connects this device.
            tap(enable)
            const dialog = popup(card, "accountCredentialsDialog")
            compare(dialog.title, "Enable Sync")
            compare(child(dialog.contentItem, "credentialsMessage").text, "Please enter your password to enable sync")
            compare(child(dialog.contentItem, "credentialsFixedUsername").text, "ann")
            compare(child(dialog.contentItem, "credentialsUsername").visible, false)
            compare(child(dialog.footer, "credentialsConfirm").text, "Enable")
            compare(card.account.enabling, false)
            AccountFixture.holdSync("GET", "/v1/me")
            typeInto(child(dialog.contentItem, "credentialsPassword").field, "secret")
            tap(child(dialog.footer, "credentialsConfirm"))
            tryCompare(card.account, "enabling", true, 10000)
            verify(child(card, "enableSpinner").visible)
            compare(enable.visible, false)
            AccountFixture.releaseSync()
            tryCompare(card.account, "enabling", false, 10000)
            tryCompare(messages, "count", 2, 10000)
            compare(lastMessage(), "Client ID: " + own)
            tryCompare(card.account, "status", "connected", 10000)
            verify(child(card, "startSyncRow").visible)
        }

        function test_aDismissedPasswordEnablesNothing() {
            const card = openCard(true)
            AccountFixture.moveSyncStatus("closed")
            tryCompare(card.account, "closed", true)
            const before = AccountFixture.syncRequestCount("GET", "/v1/me")
            tap(child(card, "enableSyncButton"))
            popup(card, "accountCredentialsDialog").close()
            popupGone(card, "accountCredentialsDialog")
            Settle.settle(scene)
            compare(card.account.enabling, false)
            compare(AccountFixture.syncRequestCount("GET", "/v1/me"), before)
            compare(messages.count, 0)
        }

        function test_theDevicesStartFolded() {
            const card = openCard(true)
            const area = child(card, "devicesArea")
            tryVerify(() => area.item !== null)
            const arrow = child(area.item, "collapsibleArrow")
            compare(arrow.pointsUp, false)
            verify(child(area.item, "collapsibleDividerStart").visible)
            verify(child(area.item, "collapsibleDividerEnd").visible)
            const holder = child(area.item, "collapsibleHolder")
            compare(holder.height, 0)
            compare(holder.visible, false)
            tap(child(area.item, "collapsibleToggle"))
            compare(arrow.pointsUp, true)
            const section = child(area.item, "devicesSection")
            tryVerify(() => holder.opacity === 1 && holder.height > 0, 2000)
            tryCompare(section.devices.devices, "length", 2, 10000)
            tap(child(area.item, "collapsibleToggle"))
            compare(arrow.pointsUp, false)
            tryCompare(holder, "visible", false, 2000)
            // Removing this device leaves the closed layout and no devices area.
            section.devices.removeThisDevice()
            tap(child(popup(card, "confirmDialog").footer, "confirmDialogConfirm"))
            tryCompare(card.account, "closed", true, 10000)
            tryCompare(area, "visible", false, 10000)
            verify(child(card, "enableSyncButton").visible)
        }

        function test_withoutAnAccountServerThereIsNoKeySection() {
            const card = openCard(false)
            compare(card.account.hasTokenRepository, false)
            compare(child(card, "encryptionKeySection").visible, false)
            compare(card.account.closed, true)
            compare(child(card, "devicesArea").visible, false)
            compare(AccountFixture.syncRequestCount("GET", "/v1/me"), 0)
            AccountFixture.useAccountServer(true)
            tryCompare(child(card, "encryptionKeySection"), "visible", true, 10000)
        }

        // The key section of a card on an account server without sync.
        function keyCard() {
            AccountFixture.useAccountServer(true)
            tryVerify(() => AccountFixture.tokensReady(), 10000)
            const card = openCard(false)
            tryCompare(child(card, "encryptionKeySection"), "visible", true, 10000)
            return card
        }

        function openAddKey(card) {
            const add = child(card, "addKeyButton")
            verify(add.visible)
            compare(add.text, "Add Key")
            tap(add)
            return popup(card, "addKeyDialog")
        }

        // A key that was stored but cannot be read: the section says so and offers to enter it again; sync uploads
        // nothing meanwhile, and its status shows the failure. Entered again, the notice goes.
        function test_aStoredKeyThatCannotBeReadIsShownAndUploadsNothing() {
            AccountFixture.useAccountServer(true)
            tryVerify(() => AccountFixture.tokensReady(), 10000)
            AccountFixture.storeMasterKeyText(zeroKey.slice(0, 40))
            const card = openCard(true)
            tryCompare(card.account, "keyUnreadable", true, 10000)
            compare(card.account.hasKey, false)
            const notice = child(card, "keyUnreadableNotice")
            verify(notice.visible)
            compare(notice.text,
                    "The stored encryption key could not be read. Sync uploads nothing until you enter the key again.")
            const add = child(card, "addKeyButton")
            compare(add.text, "Enter Key")
            verify(child(card, "deleteKeyButton").visible)
            compare(child(card, "copyKeyButton").visible, false)

            const status = child(card, "cardStatusButton")
            tryCompare(status, "iconName", "error_outline", 10000)
            const tool = child(status, "syncStatusButton")
            tryCompare(tool, "enabled", true, 10000)
            tap(tool)
            tryVerify(() => lastMessage() === "The stored encryption key could not be read. Nothing is uploaded " +
                                               "until you enter the key again.", 10000, lastMessage())
            compare(AccountFixture.syncRequestCount("POST", "/v1/sync/delta"), 0)

            tap(add)
            const dialog = popup(card, "addKeyDialog")
            child(dialog.contentItem, "addKeyField").text = zeroKey
            tap(child(dialog.footer, "addKeyConfirm"))
            popupGone(card, "addKeyDialog")
            tryCompare(card.account, "hasKey", true, 10000)
            compare(card.account.keyUnreadable, false)
            compare(notice.visible, false)
            compare(AccountFixture.masterKeyText(), zeroKey)
        }

        // "Decrypt Data" runs once at a time: a second press while it runs does nothing.
        function test_decryptDataRunsOnceAtATime() {
            const card = openCard(true)
            AccountFixture.setMasterKey(true)
            tryCompare(card.account, "hasKey", true, 10000)
            AccountFixture.moveSyncStatus("closed")
            tryCompare(card.account, "closed", true)
            const decrypt = child(card, "closedDecryptButton")
            messages.clear()
            card.account.decrypt()
            compare(card.account.decrypting, true)
            compare(decrypt.enabled, false)
            card.account.decrypt()
            tryCompare(card.account, "decrypting", false, 10000)
            verify(decrypt.enabled)
            compare(allMessages(), ["Decryption complete, 0 items decrypted"])
        }

        function test_theAddKeyDialogChecksOnlyOnOk_data() {
            const body = Array(52).fill("A").join("")
            return [
                { tag: "empty", text: "", error: "Enter a key or tap Generate" },
                { tag: "blank", text: "   ", error: "Enter a key or tap Generate" },
                { tag: "without the first dash", text: "ZMKA" + body, error: "Invalid key format" },
                { tag: "a space inside", text: "ZMKA-AAAA AAAA", error: "Invalid key format" },
                { tag: "another character", text: "ZMKA-AAAA-AA1A", error: "Invalid key format" },
                { tag: "the generate reply typed", text: "__generate__", error: "Invalid key format" },
                { tag: "31 bytes", text: "ZMKA-" + body.slice(1), error: "Key must be 32 bytes" },
                { tag: "33 bytes", text: "ZMKA-" + body + "A", error: "Key must be 32 bytes" },
                { tag: "no bytes", text: "ZMKA-", error: "Key must be 32 bytes" },
            ]
        }

        function test_theAddKeyDialogChecksOnlyOnOk(data) {
            const card = keyCard()
            const dialog = openAddKey(card)
            compare(dialog.title, "Add Key")
            compare(child(dialog.contentItem, "addKeyMessage").text, "Enter a key below, or generate a new one.")
            const field = child(dialog.contentItem, "addKeyField")
            compare(field.label, "Key")
            compare(field.placeholderText, "Enter key")
            compare(child(dialog.footer, "addKeyCancel").text, "Cancel")
            compare(child(dialog.footer, "addKeyGenerate").text, "Generate")
            compare(child(dialog.footer, "addKeyConfirm").text, "OK")
            const error = child(dialog.contentItem, "addKeyError")
            if (data.text.length < 20)
                typeInto(field, data.text)
            else
                field.text = data.text
            // Nothing is judged while typing.
            compare(error.visible, false)
            tap(child(dialog.footer, "addKeyConfirm"))
            tryCompare(error, "visible", true)
            compare(error.text, data.error)
            verify(dialog.opened)
            compare(AccountFixture.hasMasterKey(), false)
            tap(child(dialog.footer, "addKeyCancel"))
            popupGone(card, "addKeyDialog")
            Settle.settle(scene)
            compare(AccountFixture.hasMasterKey(), false)
            compare(messages.count, 0)
        }

        function test_aTypedKeyIsKeptWithoutItsBlanks() {
            const card = keyCard()
            const dialog = openAddKey(card)
            // Lower case reads as well.
            child(dialog.contentItem, "addKeyField").text = "  " + zeroKey.toLowerCase().replace("zmka", "ZMKA") + " "
            tap(child(dialog.footer, "addKeyConfirm"))
            popupGone(card, "addKeyDialog")
            tryCompare(card.account, "hasKey", true, 10000)
            compare(AccountFixture.masterKeyText(), zeroKey)
            verify(child(card, "deleteKeyButton").visible)
            verify(child(card, "copyKeyButton").visible)
            compare(child(card, "addKeyButton").visible, false)
            compare(messages.count, 0)
        }

        function test_generateIgnoresTheField() {
            const card = keyCard()
            const dialog = openAddKey(card)
            typeInto(child(dialog.contentItem, "addKeyField"), "not a key")
            tap(child(dialog.footer, "addKeyGenerate"))
            popupGone(card, "addKeyDialog")
            tryCompare(card.account, "hasKey", true, 10000)
            const text = AccountFixture.masterKeyText()
            compare(text.length, 69)
            verify(text.startsWith("ZMKA-"))
            verify(text !== zeroKey)
        }

        function test_cancellingOrDismissingAddsNoKey_data() {
            return [{ tag: "cancel", cancel: true }, { tag: "dismissed", cancel: false }]
        }

        function test_cancellingOrDismissingAddsNoKey(data) {
            const card = keyCard()
            const dialog = openAddKey(card)
            child(dialog.contentItem, "addKeyField").text = zeroKey
            if (data.cancel)
                tap(child(dialog.footer, "addKeyCancel"))
            else
                keyClick(Qt.Key_Escape)
            popupGone(card, "addKeyDialog")
            Settle.settle(scene)
            compare(AccountFixture.hasMasterKey(), false)
            compare(card.account.hasKey, false)
        }

        function test_aKeyAlreadySetIsNeverReplaced() {
            const card = keyCard()
            AccountFixture.setMasterKey(true)
            tryCompare(card.account, "hasKey", true, 10000)
            const before = AccountFixture.masterKeyText()
            // Whoever asks to add a key while one is set is told so, and no dialog opens.
            card.account.addKey()
            tryCompare(messages, "count", 1, 10000)
            compare(lastMessage(), "A key is already set. Delete it before adding another one.")
            Settle.settle(scene)
            compare(findChild(card, "addKeyDialog"), null)
            compare(AccountFixture.masterKeyText(), before)
            // A key made while the dialog was open is kept as well.
            AccountFixture.setMasterKey(false)
            tryCompare(card.account, "hasKey", false, 10000)
            const dialog = openAddKey(card)
            AccountFixture.setMasterKey(true)
            const made = AccountFixture.masterKeyText()
            tap(child(dialog.footer, "addKeyGenerate"))
            popupGone(card, "addKeyDialog")
            tryCompare(messages, "count", 2, 10000)
            compare(lastMessage(), "A key is already set. Delete it before adding another one.")
            compare(AccountFixture.masterKeyText(), made)
        }

        function test_deletingTheKey_data() {
            return [
                { tag: "confirmed", answer: "confirmDialogConfirm", deleted: true },
                { tag: "cancelled", answer: "confirmDialogCancel", deleted: false },
                { tag: "dismissed", answer: "", deleted: false },
            ]
        }

        function test_deletingTheKey(data) {
            const card = keyCard()
            AccountFixture.setMasterKey(true)
            tryCompare(card.account, "hasKey", true, 10000)
            const before = AccountFixture.masterKeyText()
            const remove = child(card, "deleteKeyButton")
            compare(remove.text, "Delete Key")
            tap(remove)
            const dialog = popup(card, "confirmDialog")
            compare(dialog.title, "Delete Key")
            compare(dialog.message,
                    "After deletion, encrypted data cannot be decrypted. Are you sure you want to delete?")
            compare(dialog.confirmText, "Delete")
            compare(dialog.emphasised, true)
            // Emphasised: filled with the accent, its text readable on it.
            const confirmButton = child(dialog.footer, "confirmDialogConfirm")
            verify(!confirmButton.flat)
            compare(confirmButton.Material.background, Theme.accent)
            verify(Theme.contrast(confirmButton.Material.foreground, Theme.accent) >= 4.5)
            if (data.answer === "")
                dialog.close()
            else
                tap(child(dialog.footer, data.answer))
            popupGone(card, "confirmDialog")
            if (data.deleted) {
                tryCompare(card.account, "hasKey", false, 10000)
                compare(AccountFixture.masterKeyText(), "")
                verify(child(card, "addKeyButton").visible)
            } else {
                Settle.settle(scene)
                compare(card.account.hasKey, true)
                compare(AccountFixture.masterKeyText(), before)
            }
            compare(messages.count, 0)
        }

        function test_copyingTheKey() {
            const card = keyCard()
            AccountFixture.setMasterKey(true)
            tryCompare(card.account, "hasKey", true, 10000)
            const key = AccountFixture.masterKeyText()
            // Nothing reaches the clipboard before the tap.
            compare(clipboard.text, "")
            const copy = child(card, "copyKeyButton")
            compare(copy.text, "Copy Key")
            tap(copy)
            tryCompare(messages, "count", 1, 10000)
            compare(lastMessage(), "Copied to clipboard")
            compare(clipboard.text, key)
            verify(!allMessages().some(m => m.indexOf(key.slice(5, 20)) >= 0))
        }

        function test_textsInEachLanguage_data() {
            return [
                { tag: "zh", locale: "zh", space: "已用同步空间", role: "角色", devices: "设备", key: "加密密钥",
                  add: "添加密钥", link: "同步面板", start: "开始同步" },
                { tag: "ja", locale: "ja", space: "使用中の同期容量", role: "ロール", devices: "デバイス",
                  key: "暗号化キー", add: "キーを追加", link: "同期ダッシュボード", start: "同期を開始" },
                { tag: "es", locale: "es", space: "Espacio de sincronización usado", role: "Rol",
                  devices: "Dispositivos", key: "Clave de cifrado", add: "Añadir clave",
                  link: "Panel de sincronización", start: "Iniciar sincronización" },
            ]
        }

        function test_textsInEachLanguage(data) {
            Shell.setLocale(data.locale)
            const card = openCard(true)
            compare(child(card, "spaceTitle").text, data.space)
            compare(child(child(card, "roleRow"), "infoLabel").text, data.role)
            compare(child(child(card, "devicesRow"), "infoLabel").text, data.devices)
            compare(child(card, "encryptionKeyTitle").text, data.key)
            compare(child(card, "addKeyButton").text, data.add)
            compare(child(card, "syncDashboardLink").Accessible.name, data.link)
            tap(child(card, "addKeyButton"))
            const dialog = popup(card, "addKeyDialog")
            verify(dialog.title !== "Add Key")
            tap(child(dialog.footer, "addKeyConfirm"))
            verify(child(dialog.contentItem, "addKeyError").text !== "Enter a key or tap Generate")
            tap(child(dialog.footer, "addKeyCancel"))
            popupGone(card, "addKeyDialog")
            Shell.setLocale("en")
        }

        // The action buttons show their whole labels: two by two where they fit, one under the other where not.
        function test_theActionButtonsShowTheirWholeLabels_data() {
            return [
                { tag: "en_wide", locale: "en", width: 480, sideBySide: true },
                { tag: "ja_narrow", locale: "ja", width: 320, sideBySide: false },
                { tag: "es_narrow", locale: "es", width: 320, sideBySide: false },
            ]
        }

        function test_theActionButtonsShowTheirWholeLabels(data) {
            Shell.setLocale(data.locale)
            scene.width = data.width
            const card = openCard(true)
            tryCompare(card.account, "status", "connected")
            const upload = child(card, "fullUploadButton")
            const download = child(card, "fullDownloadButton")
            const pause = child(card, "pauseButton")
            const decrypt = child(card, "decryptButton")
            tryVerify(() => upload.width > 0 && decrypt.width > 0, 5000)
            Settle.settle(scene)
            for (const button of [upload, download, pause, decrypt])
                verify(!findChild(button, "actionLabel").truncated, button.objectName + " " + button.text)
            compare(upload.mapToItem(card, 0, 0).y === download.mapToItem(card, 0, 0).y, data.sideBySide)
            compare(pause.mapToItem(card, 0, 0).y === decrypt.mapToItem(card, 0, 0).y, data.sideBySide)
            scene.width = 480
            Shell.setLocale("en")
        }
    }

    // The screenshots of the Xvfb run (ZMK_SHOT_DIR): the card connected with its devices open, both themes, a
    // narrow window and the four languages; the closed layout; the Add Key dialog with its message.
    TestCase {
        name: "SyncAccountCardShots"
        when: windowShown

        function save(file) {
            let saved = false
            scene.Window.contentItem.grabToImage(result => {
                verify(result.saveToFile(shotFolder + "/" + file))
                saved = true
            })
            tryVerify(() => saved, 5000)
        }

        function test_shots_data() {
            return [
                { tag: "light_en", locale: "en", dark: false, width: 480 },
                { tag: "dark_en", locale: "en", dark: true, width: 480 },
                { tag: "narrow_ja", locale: "ja", dark: false, width: 320 },
                { tag: "zh", locale: "zh", dark: true, width: 480 },
                { tag: "es", locale: "es", dark: false, width: 480 },
                { tag: "closed_dark_en", locale: "en", dark: true, width: 480, closed: true },
                { tag: "add_key_en", locale: "en", dark: false, width: 480, addKey: true },
                { tag: "key_unreadable_en", locale: "en", dark: false, width: 480, keyUnreadable: true },
                { tag: "key_unreadable_dark_es", locale: "es", dark: true, width: 480, keyUnreadable: true },
                { tag: "key_unreadable_narrow_ja", locale: "ja", dark: false, width: 320, keyUnreadable: true },
                { tag: "key_unreadable_zh", locale: "zh", dark: true, width: 480, keyUnreadable: true },
            ]
        }

        function test_shots(data) {
            if (shotFolder === "")
                skip("screenshots only in the Xvfb run")
            AccountFixture.reset()
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            if (data.keyUnreadable)
                AccountFixture.storeMasterKeyText("ZMKA-AAAA-AAAA")
            AccountFixture.useSyncServer()
            AccountFixture.setSyncAccount({ role: "pro", tags: ["early", "family"], maxDevices: 5,
                                            storageQuota: 1048576, usedStorageKb: 131072 })
            if (!data.addKey && !data.keyUnreadable)
                AccountFixture.setMasterKey(true)
            const holder = createTemporaryObject(cardComponent, scene)
            const card = holder.card
            tryCompare(findChild(card, "spaceSizes"), "text", "128.0 MB / 1.0 GB", 10000)
            if (data.closed) {
                AccountFixture.moveSyncStatus("closed")
                tryCompare(card.account, "closed", true)
            } else if (data.keyUnreadable) {
                tryCompare(card.account, "keyUnreadable", true, 10000)
                tryCompare(findChild(card, "cardStatusButton"), "iconName", "error_outline", 10000)
            } else if (!data.addKey) {
                const area = findChild(card, "devicesArea")
                tryVerify(() => area.item !== null)
                mouseClick(findChild(area.item, "collapsibleToggle"))
                tryCompare(findChild(area.item, "devicesSection").devices.devices, "length", 2, 10000)
            }
            if (data.addKey) {
                mouseClick(findChild(card, "addKeyButton"))
                let dialog = null
                tryVerify(() => (dialog = findChild(card, "addKeyDialog")) !== null && dialog.opened, 10000)
                findChild(dialog.contentItem, "addKeyField").text = "ZMKA-ABCD"
                mouseClick(findChild(dialog.footer, "addKeyConfirm"))
            }
            Settle.settle(scene)
            save("sync_account_card_" + data.tag + ".png")
            if (data.addKey)
                findChild(card, "addKeyDialog").close()
            Shell.setThemeMode(1)
            Shell.setLocale("en")
            scene.width = 480
            AccountFixture.reset()
        }
    }
}
