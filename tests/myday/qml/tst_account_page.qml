import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Account
import Zelmarik.Test

// The account page ("/me") in the shell, reached through the drawer's avatar, against the fake account server on a
// loopback port: the header of both states, the sign-in button, the e-mail notice, "Logout" and "Delete Account".
// A screenshot run saves the page signed out and signed in, in both themes, narrow and in the four languages.
Item {
    id: scene
    width: 480
    height: 800

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Component {
        id: rootComponent
        AppRoot {
            width: scene.width
            height: scene.height
        }
    }

    SignalSpy {
        id: messages
        signalName: "messageRequested"
    }

    TestCase {
        name: "AccountPage"
        when: windowShown

        property var root: null

        function init() {
            Shell.setLocale("en")
            AccountFixture.reset()
            messages.clear()
            Shell.router.go("/")
            root = createTemporaryObject(rootComponent, scene)
            verify(root)
        }

        function cleanup() {
            Shell.router.go("/")
            AccountFixture.reset()
            Shell.setLocale("en")
        }

        function child(item, name) {
            const found = findChild(item, name)
            verify(found, name)
            return found
        }

        function currentPage() {
            return root.routerView.currentItem
        }

        function waitForPage(name) {
            let page = null
            tryVerify(() => (page = currentPage()) && page.objectName === name, 10000)
            tryVerify(() => !root.routerView.busy)
            return page
        }

        // The account page, opened as a user does: the drawer, then its avatar.
        function openThroughDrawer() {
            root.drawer.open()
            tryVerify(() => root.drawer.opened)
            const avatar = child(root, "drawerAvatar")
            mouseClick(avatar)
            const page = waitForPage("accountPage")
            tryVerify(() => !root.drawer.visible)
            messages.target = page.port
            return page
        }

        function openPage() {
            Shell.router.push("/me")
            const page = waitForPage("accountPage")
            messages.target = page.port
            return page
        }

        function signIn(name, verified) {
            AccountFixture.useAccountServer()
            AccountFixture.addUser(name, "ann@example.org", "secret")
            if (!verified)
                AccountFixture.failNext("/api/auth/user/", 200, JSON.stringify({
                    pk: 1, username: name, email: "ann@example.org", email_verified: false }))
            AccountFixture.signIn(name, "secret")
        }

        // The credentials dialog opened over `owner`.
        function dialog(owner) {
            let found = null
            tryVerify(() => (found = findChild(owner, "accountCredentialsDialog")) !== null && found.opened, 10000)
            return found
        }

        function typeInto(box, text) {
            box.field.forceActiveFocus()
            box.field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const character of text)
                keyClick(character)
        }

        function shown(page, name) {
            return child(page, name).visible
        }

        function test_signedOutThroughTheDrawer() {
            const page = openThroughDrawer()
            compare(child(page, "accountHeaderLine").text, "Not logged in")
            compare(child(page, "accountGreeting").text, "Tap to log in")
            const avatar = child(page, "accountAvatar")
            compare(avatar.radiusSize, 40)
            compare(avatar.width, 80)
            verify(child(avatar, "avatarIcon").visible)
            verify(!child(avatar, "avatarLetter").visible)
            verify(shown(page, "signInButton"))
            compare(child(page, "signInButton").text, "Sign in with Account")
            verify(!shown(page, "emailNotice"))
            verify(!shown(page, "logoutButton"))
            verify(!shown(page, "deleteAccountButton"))
            compare(findChild(page, "syncAccountCard"), null)
            // The sign-in button pushes the sign-in page over this one; its back arrow comes back here.
            mouseClick(child(page, "signInButton"))
            const login = waitForPage("emailLoginPage")
            mouseClick(child(login, "emailLoginBack"))
            compare(waitForPage("accountPage"), page)
            // The back arrow closes the account page.
            mouseClick(child(page, "accountBack"))
            tryVerify(() => currentPage() && currentPage().objectName !== "accountPage", 10000)
        }

        function test_signedInVerified() {
            signIn("ann", true)
            const page = openPage()
            compare(child(page, "accountHeaderLine").text, "ann@example.org")
            compare(child(page, "accountGreeting").text, "Hi, ann!")
            const avatar = child(page, "accountAvatar")
            verify(!child(avatar, "avatarIcon").visible)
            compare(child(avatar, "avatarLetter").text, "A")
            compare(child(avatar, "avatarLetter").font.bold, true)
            compare(child(avatar, "avatarLetter").font.pixelSize, 36)
            verify(!shown(page, "signInButton"))
            verify(!shown(page, "emailNotice"))
            verify(shown(page, "logoutButton"))
            verify(shown(page, "deleteAccountButton"))
            compare(child(page, "logoutButton").text, "Logout")
            compare(child(page, "deleteAccountButton").text, "Delete Account")
            // Both buttons in the error colour.
            compare(child(page, "logoutButton").outlineColor, page.errorColor)
            compare(child(page, "deleteAccountButton").Material.foreground, page.errorColor)
            // Escape leaves the page.
            keyClick(Qt.Key_Escape)
            tryVerify(() => currentPage() && currentPage().objectName !== "accountPage", 10000)
        }

        function test_theNoticeGoesOnceTheAddressIsVerified() {
            signIn("ann", false)
            const page = openPage()
            const notice = child(page, "emailNotice")
            verify(notice.visible)
            compare(child(notice, "noticeTitle").text, "Email not verified")
            compare(child(notice, "noticeText").text, "Please check your inbox and click the verification link. "
                    + "If you need a new email, visit the website to resend.")
            // Header, notice, the sync account card, "Logout" and "Delete Account", from top to bottom.
            const card = child(page, "syncAccountCard")
            verify(card.visible)
            const top = name => child(page, name).mapToItem(page, 0, 0).y
            verify(top("accountGreeting") < top("emailNotice"))
            verify(top("emailNotice") + notice.height <= top("syncAccountCard"))
            verify(top("syncAccountCard") + card.height <= top("logoutButton"))
            verify(top("logoutButton") < top("deleteAccountButton"))
            // The account server now reports the address verified: the next check of the user takes it.
            AccountFixture.recheckUser()
            compare(AccountFixture.profile().isEmailVerified, true)
            tryVerify(() => !notice.visible)
            verify(shown(page, "logoutButton"))
        }

        function test_theAvatarShowsOneWholeCharacter_data() {
            return [
                // "Émile" written decomposed: E and a combining acute accent.
                { tag: "decomposed", name: "e\u0301mile", letter: "E\u0301" },
                // A flag: two regional indicators.
                { tag: "flag", name: "\uD83C\uDDEB\uD83C\uDDF7fan", letter: "\uD83C\uDDEB\uD83C\uDDF7" },
                { tag: "chinese", name: "张三", letter: "张" },
            ]
        }

        function test_theAvatarShowsOneWholeCharacter(data) {
            signIn(data.name, true)
            const page = openPage()
            compare(child(child(page, "accountAvatar"), "avatarLetter").text, data.letter)
            compare(child(page, "accountGreeting").text, "Hi, " + data.name + "!")
            // The drawer's avatar takes the same.
            compare(child(root, "drawerAvatar").letter, data.letter)
        }

        function test_theCardAsksOverThePage() {
            signIn("ann", true)
            const page = openPage()
            // Not connected to sync yet: "Enable Sync" asks for the account password, on the page's own port.
            const enable = child(page, "enableSyncButton")
            tryVerify(() => enable.visible, 10000)
            mouseClick(enable)
            const d = dialog(page)
            compare(d.title, "Enable Sync")
            verify(!child(d.contentItem, "credentialsUsername").visible)
            mouseClick(child(d.footer, "credentialsCancel"))
            tryVerify(() => findChild(page, "accountCredentialsDialog") === null || !findChild(page, "accountCredentialsDialog").opened)
            compare(messages.count, 0)
        }

        function test_aCancelledDeletionChangesNothing() {
            signIn("ann", true)
            const page = openPage()
            mouseClick(child(page, "deleteAccountButton"))
            const d = dialog(page)
            compare(d.title, "Delete Account")
            compare(child(d.contentItem, "credentialsMessage").text,
                    "Your account will be deleted immediately and cannot be recovered.")
            compare(child(d.footer, "credentialsConfirm").text, "Delete")
            verify(child(d.contentItem, "credentialsUsername").visible)
            mouseClick(child(d.footer, "credentialsCancel"))
            tryCompare(page.user, "busy", false, 10000)
            compare(messages.count, 0)
            verify(AccountFixture.hasUser("ann"))
            compare(AccountFixture.profile().isLoggedIn, true)
            compare(child(page, "accountGreeting").text, "Hi, ann!")
            verify(shown(page, "deleteAccountButton"))
        }

        function test_aFailedDeletionShowsItsMessage() {
            signIn("ann", true)
            const page = openPage()
            mouseClick(child(page, "deleteAccountButton"))
            const d = dialog(page)
            typeInto(child(d.contentItem, "credentialsUsername"), "ann")
            typeInto(child(d.contentItem, "credentialsPassword"), "wrong")
            mouseClick(child(d.footer, "credentialsConfirm"))
            tryCompare(messages, "count", 1, 10000)
            compare(messages.signalArguments[0][0], "Delete Account: Exception: HTTP 400 Bad Request")
            // A message of 4 seconds.
            compare(messages.signalArguments[0][1], 4000)
            tryCompare(page.user, "busy", false, 10000)
            verify(AccountFixture.hasUser("ann"))
            compare(child(page, "accountGreeting").text, "Hi, ann!")
        }

        function test_aDeletionReachesTheSignedOutState() {
            signIn("ann", true)
            const page = openPage()
            mouseClick(child(page, "deleteAccountButton"))
            const d = dialog(page)
            typeInto(child(d.contentItem, "credentialsUsername"), "ann")
            typeInto(child(d.contentItem, "credentialsPassword"), "secret")
            mouseClick(child(d.footer, "credentialsConfirm"))
            tryCompare(child(page, "accountHeaderLine"), "text", "Not logged in", 10000)
            verify(!AccountFixture.hasUser("ann"))
            compare(messages.count, 0)
            verify(shown(page, "signInButton"))
        }

        function test_logoutReachesTheSignedOutState() {
            signIn("ann", false)
            const page = openPage()
            const logout = child(page, "logoutButton")
            mouseClick(logout)
            tryCompare(child(page, "accountHeaderLine"), "text", "Not logged in", 15000)
            compare(child(page, "accountGreeting").text, "Tap to log in")
            verify(child(child(page, "accountAvatar"), "avatarIcon").visible)
            verify(shown(page, "signInButton"))
            verify(!shown(page, "emailNotice"))
            verify(!logout.visible)
            verify(!shown(page, "deleteAccountButton"))
            tryVerify(() => findChild(page, "syncAccountCard") === null)
            compare(messages.count, 0)
            compare(AccountFixture.profile().isLoggedIn, false)
            // The page stays open.
            compare(currentPage(), page)
        }

        function test_textsInEachLanguage_data() {
            return [
                { tag: "zh", locale: "zh", out: "未登录", tap: "点击登录", signIn: "使用账号登录", hi: "你好，ann！",
                  notice: "邮箱未验证", logout: "退出登录", del: "删除账户" },
                { tag: "ja", locale: "ja", out: "ログインしていません", tap: "タップしてログイン",
                  signIn: "アカウントでログイン", hi: "こんにちは、ann さん！", notice: "メールアドレスが未確認です",
                  logout: "ログアウト", del: "アカウントを削除" },
                { tag: "es", locale: "es", out: "Sin iniciar sesión", tap: "Toca para iniciar sesión",
                  signIn: "Iniciar sesión con cuenta", hi: "¡Hola, ann!", notice: "Correo no verificado",
                  logout: "Cerrar sesión", del: "Eliminar cuenta" },
            ]
        }

        function test_textsInEachLanguage(data) {
            Shell.setLocale(data.locale)
            const page = openPage()
            compare(child(page, "accountHeaderLine").text, data.out)
            compare(child(page, "accountGreeting").text, data.tap)
            compare(child(page, "signInButton").text, data.signIn)
            signIn("ann", false)
            tryCompare(child(page, "accountGreeting"), "text", data.hi)
            compare(child(child(page, "emailNotice"), "noticeTitle").text, data.notice)
            compare(child(page, "logoutButton").text, data.logout)
            compare(child(page, "deleteAccountButton").text, data.del)
        }
    }

    TestCase {
        name: "AccountPageShots"
        when: windowShown

        function save(item, file) {
            if (shotFolder === "")
                return
            let saved = false
            item.grabToImage(result => {
                verify(result.saveToFile(shotFolder + "/" + file))
                saved = true
            })
            tryVerify(() => saved, 5000)
        }

        function test_page_data() {
            return [
                { tag: "out-light", locale: "en", dark: false, width: 480, signedIn: false, file: "account_out_light.png" },
                { tag: "out-dark", locale: "en", dark: true, width: 480, signedIn: false, file: "account_out_dark.png" },
                { tag: "in-light", locale: "en", dark: false, width: 480, signedIn: true, file: "account_in_light.png" },
                { tag: "in-dark", locale: "en", dark: true, width: 480, signedIn: true, file: "account_in_dark.png" },
                { tag: "ja-narrow", locale: "ja", dark: false, width: 320, signedIn: true, file: "account_in_ja_narrow.png" },
                { tag: "zh", locale: "zh", dark: false, width: 480, signedIn: true, file: "account_in_zh.png" },
                { tag: "es-dark", locale: "es", dark: true, width: 400, signedIn: true, file: "account_in_es_dark.png" },
            ]
        }

        function test_page(data) {
            if (shotFolder === "")
                skip("screenshots are taken under Xvfb")
            AccountFixture.reset()
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            scene.height = data.signedIn ? 1250 : 800
            if (data.signedIn) {
                // "ann" signed in and connected to the sync server, the address not verified yet.
                AccountFixture.useAccountServer()
                AccountFixture.failNext("/api/auth/user/", 200, JSON.stringify({
                    pk: 1, username: "ann", email: "ann@example.org", email_verified: false }))
                AccountFixture.useSyncServer()
            }
            const root = createTemporaryObject(rootComponent, scene)
            Shell.router.go("/")
            Shell.router.push("/me")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "accountPage", 10000)
            tryVerify(() => !root.routerView.busy)
            if (data.signedIn) {
                // The devices section open.
                let toggle = null
                tryVerify(() => (toggle = findChild(page, "collapsibleToggle")) !== null, 10000)
                mouseClick(toggle)
                let devices = null
                tryVerify(() => (devices = findChild(page, "devicesSection")) !== null && devices.visible, 10000)
                wait(400)
            }
            wait(200)
            save(root, data.file)
            Shell.router.go("/")
            AccountFixture.reset()
            scene.width = 480
            scene.height = 800
            Shell.setThemeMode(1)
            Shell.setLocale("en")
        }
    }
}
