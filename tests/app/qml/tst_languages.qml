import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.App
import Zelmarik.Controls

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

    Component {
        id: durationState
        LimitedDurationState {}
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
                { tag: "es", locale: "es_MX", title: "Zelmarik", greeting: "Bienvenido de nuevo", myDay: "Mi Día" },
                { tag: "ja", locale: "ja", title: "Zelmarik", greeting: "おかえりなさい", myDay: "今日のタスク" },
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
            compare(findChild(root.drawer.contentItem, "drawerEntry_/").text, "今日のタスク")
        }

        function test_durationLimitInEachLanguage_data() {
            return [
                { tag: "en", text: "Cannot exceed 30min", cancel: "Cancel" },
                { tag: "es", text: "No puede superar 30min", cancel: "Cancelar" },
                { tag: "ja", text: "30min を超えることはできません", cancel: "キャンセル" },
                { tag: "zh", text: "不能大于 30min", cancel: "取消" },
            ]
        }

        function test_durationLimitInEachLanguage(data) {
            Shell.setLocale(data.tag)
            const state = createTemporaryObject(durationState, scene, { maximumSeconds: 1800 })
            state.open(45 * 60)
            verify(!state.confirm())
            compare(state.errorText, data.text)
            compare(qsTranslate("BottomSheet", "Cancel"), data.cancel)
        }

        // A few texts of each shared form row in the four languages.
        function test_formTilesInEachLanguage_data() {
            return [
                { tag: "en", duration: "Duration", reminder: "Reminder", fromDay: "From Day", planned: "Planned" },
                { tag: "es", duration: "Duración", reminder: "Recordatorio", fromDay: "Desde día",
                  planned: "Planificado" },
                { tag: "ja", duration: "所要時間", reminder: "リマインダー", fromDay: "開始日", planned: "予定" },
                { tag: "zh", duration: "时长", reminder: "提醒", fromDay: "起始日期", planned: "计划" },
            ]
        }

        function test_formTilesInEachLanguage(data) {
            Shell.setLocale(data.tag)
            compare(qsTranslate("DurationTile", "Duration"), data.duration)
            compare(qsTranslate("ReminderSwitch", "Reminder"), data.reminder)
            compare(qsTranslate("FromDayField", "From Day"), data.fromDay)
            compare(qsTranslate("ReasonButton", "Planned"), data.planned)
        }

        // The texts of the day item screens in the four languages.
        function test_dayItemTextsInEachLanguage_data() {
            return [
                { tag: "en", forever: "Del Forever", cancel: "Cancel", materialize: "Materialize", start: "Start Now",
                  rings: "Rings at 10:25", from: "Will count down from 25min", startTime: "Start Time",
                  convert: "Convert to real task" },
                { tag: "es", forever: "Eliminar permanentemente", cancel: "Anular", materialize: "Materializar",
                  start: "Comenzar Ahora", rings: "Suena a las 10:25", from: "Empezará a contar desde 25min",
                  startTime: "Hora de inicio", convert: "Convertir en tarea real" },
                { tag: "ja", forever: "完全に削除", cancel: "キャンセル", materialize: "実体化", start: "今すぐ開始",
                  rings: "10:25 に鳴ります", from: "25min からカウントダウンを開始します", startTime: "開始時間",
                  convert: "実タスクに変換" },
                { tag: "zh", forever: "永久删除", cancel: "取消", materialize: "实化", start: "立即开始",
                  rings: "在 10:25 响铃", from: "将从 25min 开始倒计时", startTime: "开始时间",
                  convert: "转换为真实任务" },
            ]
        }

        function test_dayItemTextsInEachLanguage(data) {
            Shell.setLocale(data.tag)
            compare(qsTranslate("TaskListRow", "Del Forever"), data.forever)
            compare(qsTranslate("TaskListRow", "Cancel"), data.cancel)
            compare(qsTranslate("TaskListRow", "Materialize"), data.materialize)
            compare(qsTranslate("CountdownPanel", "Start Now"), data.start)
            compare(qsTranslate("CountdownPanel", "Rings at %1").arg("10:25"), data.rings)
            compare(qsTranslate("CountdownPanel", "Will count down from %1").arg("25min"), data.from)
            compare(qsTranslate("StartTimeTile", "Start Time"), data.startTime)
            compare(qsTranslate("VirtualTaskNotice", "Convert to real task"), data.convert)
        }

        function test_unsupportedSettingFallsBackToEnglish() {
            Shell.setLocale("fr")
            compare(Shell.language, "en")
        }
    }
}
