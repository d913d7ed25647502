import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.App

// One page in each of the four languages: the drawer of the home page follows the settings' locale.
Item {
    id: scene
    width: 900
    height: 640

    Component {
        id: rootComponent
        AppRoot {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "Languages"
        when: windowShown

        function cleanup() {
            Shell.setLocale("en")
        }

        function test_drawerInEachLanguage_data() {
            return [
                { tag: "en", locale: "en", title: "Zelmarik", greeting: "Welcome back", myDay: "My Day" },
                { tag: "es", locale: "es_MX", title: "Zelmarik", greeting: "Bienvenido de nuevo", myDay: "Mi día" },
                { tag: "ja", locale: "ja", title: "Zelmarik", greeting: "おかえりなさい", myDay: "マイデイ" },
                { tag: "zh", locale: "zh_TW", title: "泽马里", greeting: "欢迎回来", myDay: "我的一天" },
            ]
        }

        function test_drawerInEachLanguage(data) {
            Shell.setLocale(data.locale)
            compare(Shell.language, data.tag)
            const root = createTemporaryObject(rootComponent, scene)
            root.drawer.open()
            tryVerify(() => root.drawer.opened)
            compare(findChild(root.drawer.contentItem, "drawerTitle").text, data.title)
            compare(findChild(root.drawer.contentItem, "drawerGreeting").text, data.greeting)
            compare(findChild(root.drawer.contentItem, "drawerEntry_/").text, data.myDay)
            compare(Shell.title, data.title)
        }

        function test_languageChangesWhilePageIsShown() {
            const root = createTemporaryObject(rootComponent, scene)
            root.drawer.open()
            tryVerify(() => root.drawer.opened)
            const greeting = findChild(root.drawer.contentItem, "drawerGreeting")
            compare(greeting.text, "Welcome back")
            Shell.setLocale("ja")
            compare(greeting.text, "おかえりなさい")
            compare(findChild(root.drawer.contentItem, "drawerEntry_/").text, "マイデイ")
        }

        function test_unsupportedSettingFallsBackToEnglish() {
            Shell.setLocale("fr")
            compare(Shell.language, "en")
        }
    }
}
