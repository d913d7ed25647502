import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Zelmarik.App
import Zelmarik.Controls
import Zelmarik.Account
import Zelmarik.Test

// The sign-in and registration page, the credentials dialog, the account actions and the drawer's avatar on the
// shell's scope, against the fake account server on a loopback port (or without an account server). A screenshot
// run saves the page in registration mode with one field error, in both themes, narrow and in the four languages.
Item {
    id: scene
    width: 480
    height: 800

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.background

    Component {
        id: pageComponent
        EmailLoginPage {
            width: scene.width
            height: scene.height
        }
    }

    Component {
        id: rootComponent
        AppRoot {
            width: scene.width
            height: scene.height
        }
    }

    Component {
        id: userComponent
        Item {
            property alias port: port
            property alias user: user
            anchors.fill: parent
            PageScreenPort {
                id: port
            }
            UserStateModel {
                id: user
                port: port
            }
        }
    }

    SignalSpy {
        id: messages
        signalName: "messageRequested"
    }

    TestCase {
        name: "EmailLoginPage"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            AccountFixture.reset()
            messages.clear()
        }

        function cleanup() {
            AccountFixture.reset()
            Shell.router.go("/")
        }

        function openPage() {
            const page = createTemporaryObject(pageComponent, scene)
            verify(page)
            messages.target = page.port
            return page
        }

        function child(item, name) {
            // A part that a view or a loader makes at its next layout may not be there yet.
            let found = null
            tryVerify(() => (found = findChild(item, name)) !== null, 5000, name)
            return found
        }

        // Types `text` into one of the page's fields in place of what it holds.
        function typeInto(page, name, text) {
            const box = child(page, name)
            box.field.forceActiveFocus()
            box.field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const character of text)
                keyClick(character)
            return box
        }

        function errorOf(page, name) {
            const label = child(child(page, name), "fieldError")
            return label.visible ? label.text : ""
        }

        function lastMessage() {
            return messages.count > 0 ? messages.signalArguments[messages.count - 1][0] : ""
        }

        function submit(page) {
            mouseClick(child(page, "submitButton"))
        }

        function test_validation_data() {
            return [
                { tag: "sign-in, empty", register: false, email: "", name: "", password: "", confirm: "",
                  errors: { usernameField: "Username or password cannot be empty",
                            passwordField: "Enter your password" } },
                { tag: "sign-in, blank name, short password", register: false, email: "", name: "   ",
                  password: "abc", confirm: "",
                  errors: { usernameField: "Username or password cannot be empty" } },
                { tag: "register, 5 characters", register: true, email: "ann@example.org", name: "ann",
                  password: "abcde", confirm: "abcde", errors: { passwordField: "Enter your password" } },
                { tag: "register, bad addresses", register: true, email: "ann@example", name: "ann",
                  password: "abcdef", confirm: "abcdef", errors: { emailField: "Enter your email" } },
                { tag: "register, address ends with the dot", register: true, email: "ann@example.", name: "ann",
                  password: "abcdef", confirm: "abcdef", errors: { emailField: "Enter your email" } },
                { tag: "register, blank in the address", register: true, email: "an n@example.org", name: "ann",
                  password: "abcdef", confirm: "abcdef", errors: { emailField: "Enter your email" } },
                { tag: "register, trailing blank in the confirmation", register: true, email: " ann@example.org ",
                  name: "ann", password: "abcdef", confirm: "abcdef ",
                  errors: { confirmPasswordField: "Passwords do not match" } },
                { tag: "register, no confirmation", register: true, email: "ann@example.org", name: "ann",
                  password: "abcdef", confirm: "", errors: { confirmPasswordField: "Re-enter your password" } },
                { tag: "register, all wrong", register: true, email: "", name: "", password: "", confirm: "x",
                  errors: { emailField: "Enter your email", usernameField: "Username or password cannot be empty",
                            passwordField: "Enter your password", confirmPasswordField: "Passwords do not match" } },
            ]
        }

        function test_validation(data) {
            AccountFixture.useAccountServer()
            const page = openPage()
            if (data.register)
                mouseClick(child(page, "switchModeButton"))
            compare(page.login.registerMode, data.register)
            if (data.register)
                typeInto(page, "emailField", data.email)
            typeInto(page, "usernameField", data.name)
            typeInto(page, "passwordField", data.password)
            if (data.register)
                typeInto(page, "confirmPasswordField", data.confirm)
            submit(page)
            for (const name of ["emailField", "usernameField", "passwordField", "confirmPasswordField"])
                compare(errorOf(page, name), data.errors[name] || "", name)
            // Nothing was sent and nothing shown.
            compare(page.login.loading, false)
            compare(AccountFixture.requestCount("/api/auth/login/"), 0)
            compare(AccountFixture.requestCount("/api/auth/registration/"), 0)
            compare(messages.count, 0)
            // The mode switch removes every message.
            mouseClick(child(page, "switchModeButton"))
            for (const name of ["emailField", "usernameField", "passwordField", "confirmPasswordField"])
                compare(errorOf(page, name), "", name)
        }

        function test_withoutAnAccountServerEverySubmitSaysSo() {
            const page = openPage()
            typeInto(page, "usernameField", "ann")
            typeInto(page, "passwordField", "secret")
            submit(page)
            tryCompare(messages, "count", 1)
            compare(lastMessage(), "Not connected to account server")
            compare(messages.signalArguments[0][1], 4000)
            compare(page.login.loading, false)
            mouseClick(child(page, "switchModeButton"))
            typeInto(page, "emailField", "ann@example.org")
            typeInto(page, "passwordField", "secret")
            typeInto(page, "confirmPasswordField", "secret")
            submit(page)
            tryCompare(messages, "count", 2)
            compare(lastMessage(), "Not connected to account server")
            compare(AccountFixture.profile().isLoggedIn, false)
        }

        function test_aRefusedSignInShowsItsText() {
            AccountFixture.useAccountServer()
            AccountFixture.addUser("ann", "ann@example.org", "secret")
            const page = openPage()
            typeInto(page, "usernameField", "ann")
            typeInto(page, "passwordField", "wrong")
            submit(page)
            tryCompare(messages, "count", 1, 10000)
            // The server's refusal names its field.
            compare(lastMessage(), "non_field_errors: Unable to log in with provided credentials.")
            // A reply without a key.
            AccountFixture.failNext("/api/auth/login/", 200, "{}")
            submit(page)
            tryCompare(messages, "count", 2, 10000)
            compare(lastMessage(), "Login failed: Exception: Login failed: invalid credentials")
            // A server error.
            AccountFixture.failNext("/api/auth/login/", 500, "")
            submit(page)
            tryCompare(messages, "count", 3, 10000)
            verify(lastMessage().startsWith("Login failed: Exception: "), lastMessage())
            compare(AccountFixture.profile().isLoggedIn, false)
            compare(AccountFixture.stored().username, "ann")
            // The page stays with its texts.
            compare(child(page, "usernameField").text, "ann")
            compare(child(page, "passwordField").text, "wrong")
        }

        function test_theSubmitRunsOnceAndShowsItsRing() {
            AccountFixture.useAccountServer()
            AccountFixture.addUser("ann", "ann@example.org", "secret")
            const page = openPage()
            typeInto(page, "usernameField", "ann")
            typeInto(page, "passwordField", "secret")
            AccountFixture.hold("/api/auth/login/")
            submit(page)
            tryCompare(page.login, "loading", true)
            const button = child(page, "submitButton")
            compare(button.enabled, false)
            verify(child(page, "submitRing").visible)
            // The password's action key does nothing meanwhile.
            child(page, "passwordField").field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            AccountFixture.release()
            tryCompare(page.login, "loading", false, 10000)
            compare(AccountFixture.requestCount("/api/auth/login/"), 1)
        }

        function test_signingInClosesThePageAndTheDrawerShowsTheUser() {
            AccountFixture.useAccountServer()
            // A password with blanks around it is the password.
            AccountFixture.addUser("ann", "ann@example.org", " pass word ")
            const root = createTemporaryObject(rootComponent, scene)
            const avatar = child(root, "drawerAvatar")
            compare(avatar.letter, "")
            Shell.router.push("/me/email-login")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "emailLoginPage")
            tryVerify(() => !root.routerView.busy)
            messages.target = page.port
            compare(child(page, "emailLoginTitle").text, "Login")
            compare(child(page, "emailField").visible, false)
            typeInto(page, "usernameField", " ann ")
            typeInto(page, "passwordField", " pass word ")
            // The password's action key submits in sign-in mode.
            keyClick(Qt.Key_Return)
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName !== "emailLoginPage",
                      10000)
            compare(messages.count, 0)
            compare(AccountFixture.profile(), { username: "ann", email: "ann@example.org", isLoggedIn: true,
                                                isEmailVerified: true })
            compare(avatar.letter, "A")
            // Signing out: the avatar shows the person again.
            const holder = createTemporaryObject(userComponent, scene)
            holder.user.signOut()
            tryCompare(holder.user, "busy", false, 15000)
            compare(AccountFixture.profile().isLoggedIn, false)
            compare(avatar.letter, "")
        }

        function test_theFormStartsEmptyInSignInMode() {
            AccountFixture.useAccountServer()
            const page = openPage()
            compare(page.login.registerMode, false)
            compare(page.login.loading, false)
            for (const name of ["emailField", "usernameField", "passwordField", "confirmPasswordField"]) {
                compare(child(page, name).text, "", name)
                compare(errorOf(page, name), "", name)
            }
            compare(child(page, "passwordField").obscured, true)
            compare(child(page, "confirmPasswordField").obscured, true)
            compare(child(page, "submitButton").text, "Login")
            compare(child(page, "switchModeButton").text, "Don't have an account?")
        }

        function test_escapeLeavesThePage() {
            const root = createTemporaryObject(rootComponent, scene)
            Shell.router.go("/")
            Shell.router.push("/me/email-login")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "emailLoginPage")
            tryVerify(() => !root.routerView.busy)
            typeInto(page, "passwordField", "secret")
            keyClick(Qt.Key_Escape)
            tryVerify(() => root.routerView.currentItem && root.routerView.currentItem.objectName !== "emailLoginPage")
            compare(Shell.router.currentLocation, "/")
        }

        function test_theStoredUserNameFillsTheField() {
            AccountFixture.useAccountServer()
            AccountFixture.addUser("ann", "ann@example.org", "secret")
            AccountFixture.signIn("ann", "secret")
            const page = openPage()
            compare(child(page, "usernameField").text, "ann")
        }

        function test_registrationSwitchesToSignInWithTheTextsKept() {
            AccountFixture.useAccountServer()
            const page = openPage()
            mouseClick(child(page, "switchModeButton"))
            compare(child(page, "submitButton").text, "Register")
            compare(child(page, "switchModeButton").text, "Already have an account?")
            typeInto(page, "emailField", " bob@example.org ")
            typeInto(page, "usernameField", "bob")
            typeInto(page, "passwordField", "secret1")
            typeInto(page, "confirmPasswordField", "secret1")
            // The confirmation's action key submits.
            keyClick(Qt.Key_Return)
            tryCompare(messages, "count", 1, 10000)
            compare(lastMessage(), "Registration successful. Please log in.")
            compare(page.login.registerMode, false)
            compare(child(page, "submitButton").text, "Login")
            compare(child(page, "switchModeButton").text, "Don't have an account?")
            compare(child(page, "usernameField").text, "bob")
            compare(child(page, "passwordField").text, "secret1")
            verify(AccountFixture.hasUser("bob"))
            compare(AccountFixture.stored().email, "bob@example.org")
            compare(AccountFixture.profile().isLoggedIn, false)
        }

        function test_fieldErrorsOneLinePerField() {
            AccountFixture.useAccountServer()
            const page = openPage()
            mouseClick(child(page, "switchModeButton"))
            typeInto(page, "emailField", "bob@example.org")
            typeInto(page, "usernameField", "bob")
            typeInto(page, "passwordField", "secret1")
            typeInto(page, "confirmPasswordField", "secret1")
            AccountFixture.failNext("/api/auth/registration/", 400,
                '{"username":["A user with that username already exists."],"password1":["Too common.","Too short."]}')
            submit(page)
            tryCompare(messages, "count", 1, 10000)
            compare(lastMessage(),
                    "username: A user with that username already exists.\npassword1: Too common.; Too short.")
            compare(page.login.registerMode, true)
        }

        function test_thePasswordsGoWithThePage() {
            const page = openPage()
            typeInto(page, "passwordField", "secret")
            const login = page.login
            compare(login.password, "secret")
            login.clearPasswords()
            compare(child(page, "passwordField").text, "")
        }

        function test_textsInEachLanguage_data() {
            return [
                { tag: "zh", locale: "zh", title: "登录", toRegister: "还没有账户？", register: "注册",
                  noServer: "未连接到账户服务器", noPassword: "请输入密码", mismatch: "两次输入的密码不一致" },
                { tag: "ja", locale: "ja", title: "ログイン", toRegister: "アカウントをお持ちでない方", register: "登録",
                  noServer: "アカウントサーバーに接続されていません", noPassword: "パスワードを入力してください",
                  mismatch: "パスワードが一致しません" },
                { tag: "es", locale: "es", title: "Iniciar sesión", toRegister: "¿No tienes una cuenta?",
                  register: "Registrarse", noServer: "No conectado al servidor de cuentas",
                  noPassword: "Introduce tu contraseña", mismatch: "Las contraseñas no coinciden" },
            ]
        }

        function test_textsInEachLanguage(data) {
            Shell.setLocale(data.locale)
            const page = openPage()
            compare(child(page, "emailLoginTitle").text, data.title)
            compare(child(page, "switchModeButton").text, data.toRegister)
            compare(child(page, "submitButton").text, data.title)
            mouseClick(child(page, "switchModeButton"))
            compare(child(page, "submitButton").text, data.register)
            page.login.email = "ann@example.org"
            page.login.username = "ann"
            page.login.password = ""
            page.login.confirmPassword = "x"
            submit(page)
            compare(errorOf(page, "passwordField"), data.noPassword)
            compare(errorOf(page, "confirmPasswordField"), data.mismatch)
            page.login.password = "secret1"
            page.login.confirmPassword = "secret1"
            submit(page)
            tryCompare(messages, "count", 1)
            compare(lastMessage(), data.noServer)
            Shell.setLocale("en")
        }

        function test_theVisibilityToggle() {
            const page = openPage()
            const box = child(page, "passwordField")
            compare(box.field.echoMode, TextInput.Password)
            mouseClick(child(box, "visibilityToggle"))
            compare(box.field.echoMode, TextInput.Normal)
            verify(String(child(box, "visibilityToggle").icon.source).endsWith("eye.svg"))
        }
    }

    TestCase {
        name: "AccountCredentialsDialog"
        when: windowShown

        function init() {
            Shell.setLocale("en")
            AccountFixture.reset()
            messages.clear()
        }

        function cleanup() {
            AccountFixture.reset()
        }

        // The dialog opened over `owner`.
        function dialog(owner) {
            let found = null
            tryVerify(() => (found = findChild(owner, "accountCredentialsDialog")) !== null && found.opened, 10000)
            return found
        }

        function child(item, name) {
            // A part that a view or a loader makes at its next layout may not be there yet.
            let found = null
            tryVerify(() => (found = findChild(item, name)) !== null, 5000, name)
            return found
        }

        function typeInto(box, text) {
            box.field.forceActiveFocus()
            box.field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const character of text)
                keyClick(character)
        }

        function errorOf(box) {
            const label = child(box, "fieldError")
            return label.visible ? label.text : ""
        }

        function holder() {
            const h = createTemporaryObject(userComponent, scene)
            messages.target = h.port
            return h
        }

        function test_cancellingTheDeletionDoesNothing() {
            AccountFixture.useAccountServer()
            AccountFixture.addUser("ann", "ann@example.org", "secret")
            AccountFixture.signIn("ann", "secret")
            const h = holder()
            h.user.deleteAccount()
            const d = dialog(h)
            compare(d.title, "Delete Account")
            compare(child(d.contentItem, "credentialsMessage").text,
                    "Your account will be deleted immediately and cannot be recovered.")
            compare(child(d.footer, "credentialsConfirm").text, "Delete")
            mouseClick(child(d.footer, "credentialsCancel"))
            tryCompare(h.user, "busy", false)
            compare(messages.count, 0)
            verify(AccountFixture.hasUser("ann"))
            compare(AccountFixture.profile().isLoggedIn, true)
        }

        function test_emptyFieldsKeepTheDialogOpen() {
            AccountFixture.useAccountServer()
            const h = holder()
            h.user.deleteAccount()
            const d = dialog(h)
            const name = child(d.contentItem, "credentialsUsername")
            const password = child(d.contentItem, "credentialsPassword")
            typeInto(name, "   ")
            mouseClick(child(d.footer, "credentialsConfirm"))
            compare(errorOf(name), "Username or password cannot be empty")
            compare(errorOf(password), "Enter your password")
            verify(d.opened)
            typeInto(name, "ann")
            mouseClick(child(d.footer, "credentialsConfirm"))
            compare(errorOf(name), "")
            compare(errorOf(password), "Enter your password")
            verify(d.opened)
            d.close()
            tryCompare(h.user, "busy", false)
        }

        function test_aFailedDeletionKeepsTheAccount() {
            AccountFixture.useAccountServer()
            AccountFixture.addUser("ann", "ann@example.org", "secret")
            AccountFixture.signIn("ann", "secret")
            const h = holder()
            h.user.deleteAccount()
            const d = dialog(h)
            typeInto(child(d.contentItem, "credentialsUsername"), "ann")
            typeInto(child(d.contentItem, "credentialsPassword"), "wrong")
            // The password's action key confirms.
            keyClick(Qt.Key_Return)
            tryCompare(messages, "count", 1, 10000)
            compare(messages.signalArguments[0][0], "Delete Account: Exception: HTTP 400 Bad Request")
            verify(AccountFixture.hasUser("ann"))
            compare(AccountFixture.profile().isLoggedIn, true)
            compare(AccountFixture.stored().username, "ann")
        }

        function test_deletingTheAccountSignsOut() {
            AccountFixture.useAccountServer()
            AccountFixture.addUser("ann", "ann@example.org", " secret")
            AccountFixture.signIn("ann", " secret")
            const h = holder()
            h.user.deleteAccount()
            const d = dialog(h)
            typeInto(child(d.contentItem, "credentialsUsername"), " ann ")
            typeInto(child(d.contentItem, "credentialsPassword"), " secret")
            mouseClick(child(d.footer, "credentialsConfirm"))
            tryCompare(h.user, "busy", false, 10000)
            compare(messages.count, 0)
            verify(!AccountFixture.hasUser("ann"))
            compare(AccountFixture.profile().isLoggedIn, false)
            compare(AccountFixture.stored().username, "")
        }

        function test_withoutAnAccountServerTheDeletionSaysSo() {
            const h = holder()
            h.user.deleteAccount()
            const d = dialog(h)
            typeInto(child(d.contentItem, "credentialsUsername"), "ann")
            typeInto(child(d.contentItem, "credentialsPassword"), "secret")
            mouseClick(child(d.footer, "credentialsConfirm"))
            tryCompare(messages, "count", 1, 10000)
            compare(messages.signalArguments[0][0], "Not connected to account server")
        }

        function test_aFixedUserNameIsShownAndAnsweredEmpty() {
            let answer = "none"
            Popups.open(scene, "qrc:/Zelmarik/Account/AccountCredentialsDialog.qml",
                        { title: "Enable Sync", message: "m", confirmLabel: "OK", fixedUsername: "ann",
                          hasFixedUsername: true }).then(value => answer = value)
            const d = dialog(scene)
            compare(child(d.contentItem, "credentialsUsername").visible, false)
            compare(child(d.contentItem, "credentialsFixedUsername").text, "ann")
            typeInto(child(d.contentItem, "credentialsPassword"), " pw ")
            mouseClick(child(d.footer, "credentialsConfirm"))
            tryVerify(() => answer !== "none")
            compare(answer, { username: "", password: " pw " })
        }

        function test_thePortsPasswordQuestionShowsTheUserName() {
            const h = holder()
            AccountFixture.askPassword(h.port)
            const d = dialog(h)
            compare(d.title, "Enable Sync")
            compare(child(d.contentItem, "credentialsUsername").visible, false)
            compare(child(d.contentItem, "credentialsFixedUsername").text, "ann")
            compare(child(d.footer, "credentialsConfirm").text, "OK")
            typeInto(child(d.contentItem, "credentialsPassword"), " pass ")
            keyClick(Qt.Key_Return)
            tryVerify(() => AccountFixture.passwordAnswered())
            compare(AccountFixture.passwordAnswer(), " pass ")
            // Dismissed: no password.
            AccountFixture.askPassword(h.port)
            dialog(h).close()
            tryVerify(() => AccountFixture.passwordAnswered())
            compare(AccountFixture.passwordAnswer(), undefined)
        }

        function test_signingOutWithoutAnAccountServerReplacesTheSyncRepository() {
            const h = holder()
            const before = AccountFixture.syncRepositoryId()
            h.user.signOut()
            tryCompare(h.user, "busy", false, 10000)
            compare(AccountFixture.profile().isLoggedIn, false)
            verify(AccountFixture.syncRepositoryId() !== before)
        }
    }

    TestCase {
        name: "EmailLoginShots"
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

        function test_registrationWithOneFieldError_data() {
            return [
                { tag: "en-light", locale: "en", dark: false, width: 480, file: "email_login_register_light.png" },
                { tag: "en-dark", locale: "en", dark: true, width: 480, file: "email_login_register_dark.png" },
                { tag: "ja-narrow", locale: "ja", dark: false, width: 320, file: "email_login_register_ja_narrow.png" },
                { tag: "zh", locale: "zh", dark: false, width: 480, file: "email_login_register_zh.png" },
                { tag: "es-dark", locale: "es", dark: true, width: 420, file: "email_login_register_es_dark.png" },
            ]
        }

        function test_registrationWithOneFieldError(data) {
            if (shotFolder === "")
                skip("screenshots are taken under Xvfb")
            AccountFixture.reset()
            Shell.setLocale(data.locale)
            Shell.setThemeMode(data.dark ? 2 : 1)
            scene.width = data.width
            const root = createTemporaryObject(rootComponent, scene)
            Shell.router.go("/")
            Shell.router.push("/me/email-login")
            let page = null
            tryVerify(() => (page = root.routerView.currentItem) && page.objectName === "emailLoginPage")
            tryVerify(() => !root.routerView.busy)
            page.login.switchMode()
            page.login.email = "ann@example.org"
            page.login.username = "ann"
            page.login.password = "secret1"
            page.login.confirmPassword = "secret2"
            page.login.validate()
            Settle.settle(scene)
            save(root, data.file)
            Shell.router.go("/")
            scene.width = 480
            Shell.setThemeMode(1)
            Shell.setLocale("en")
        }
    }
}
