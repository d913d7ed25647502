// Runs the Qt Quick tests (qml/tst_*.qml) of the day item screens offscreen: the task row, the timeline rail, the
// countdown panel, the start-time tile and the virtual-task notice. The store behind the rows records its calls,
// the countdowns live in an in-memory preferences store and the end notifications in a recording facility.
#include "../../plan/day_fixtures.h"
#include "../recording_task_actions.h"
#include "platform/preferences.h"
#include "platform/router/router.h"
#include "service/local_notifications.h"
#include "service/notification_service.h"
#include "service/recording_notification_backend.h"
#include "task/countdown/countdown_service.h"
#include "task/qml/alert_sound.h"
#include "task/qml/countdown_panel_model.h"
#include "task/qml/day_item_value.h"
#include "task/qml/day_items_context.h"
#include "task/qml/task_edit_model.h"
#include "support/quick/settle.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Zelmarik_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_TaskPlugin)

namespace zmk::test {
namespace {

class CountingAlert final : public AlertSound
{
public:
    void play() override { ++plays; }
    int plays = 0;
};

Uuid idOfNumber(int b)
{
    return idOf(uint8_t(b));
}

} // namespace

// What the tests make and read: day items, countdowns, the recorded store calls and notifications.
class DayItemsTestSupport : public QObject
{
    Q_OBJECT

public:
    DayItemsTestSupport() : m_facilityScope(m_facility)
    {
        auto actions = std::make_shared<RecordingTaskActions>();
        m_actions = actions.get();
        DayItemsContext::instance()->setActions(actions);
        DayItemsContext::instance()->setRouter(&m_router);
        CountdownPanelModel::setAlertSound(&m_alert);
        NotificationService::reset();
        NotificationService::configure(QStringLiteral("UTC"));
        CountdownService::reset();
        CountdownService::init(m_preferences);
    }
    ~DayItemsTestSupport() override
    {
        CountdownPanelModel::setAlertSound(nullptr);
        DayItemsContext::instance()->setActions(nullptr);
        DayItemsContext::instance()->setRouter(nullptr);
        CountdownService::reset();
        NotificationService::reset();
    }

    // The id `b` (every byte `b`) as URL text, as rows and panels name their item.
    Q_INVOKABLE QString uuid(int b) const { return idOfNumber(b).toUrlText(); }

    // A stored task. Fields: id, content, done, deleted, parent (an id), start ("HH:MM"), takes (minutes),
    // subs (a number of sub-tasks).
    Q_INVOKABLE QVariant task(const QVariantMap &f) const
    {
        TaskOf of(f.value(QStringLiteral("content"), QStringLiteral("Read")).toString().toUtf8().constData());
        of.id(uint8_t(f.value(QStringLiteral("id"), 1).toInt()));
        if (f.contains(QStringLiteral("parent")))
            of.parent(uint8_t(f.value(QStringLiteral("parent")).toInt()));
        if (f.contains(QStringLiteral("start"))) {
            const QStringList hm = f.value(QStringLiteral("start")).toString().split(QLatin1Char(':'));
            of.start(hm.value(0).toInt(), hm.value(1).toInt());
        }
        if (f.contains(QStringLiteral("takes")))
            of.takes(f.value(QStringLiteral("takes")).toInt());
        if (f.value(QStringLiteral("deleted")).toBool())
            of.deleted();
        Task task = of;
        task.done = f.value(QStringLiteral("done")).toBool();
        QList<TaskWrapper> subs;
        for (int i = 0; i < f.value(QStringLiteral("subs")).toInt(); ++i)
            subs << TaskOf("sub").id(uint8_t(100 + i)).parent(uint8_t(f.value(QStringLiteral("id"), 1).toInt())).wrap();
        return DayItemValue::wrap(TaskWrapper::task(task.seq, task, subs));
    }

    // A plan's potential task. Fields: id, content, deleted, abandoned, parent.
    Q_INVOKABLE QVariant potentialTask(const QVariantMap &f) const
    {
        PTask p;
        p.uuid = idOfNumber(f.value(QStringLiteral("id"), 2).toInt());
        p.planPk = idOf(90);
        p.content = f.value(QStringLiteral("content"), QStringLiteral("Run")).toString();
        p.whichDay = at(0);
        p.deleted = f.value(QStringLiteral("deleted")).toBool();
        p.abandoned = f.value(QStringLiteral("abandoned")).toBool();
        if (f.contains(QStringLiteral("parent")))
            p.link = LinkModel{idOfNumber(f.value(QStringLiteral("parent")).toInt())};
        return DayItemValue::wrap(TaskWrapper::pTask(p.seq, p, planWithAt(90, "09:00")));
    }

    // The store calls so far, "operation [argument] <uuid>", and clears them.
    Q_INVOKABLE QStringList takeCalls()
    {
        const QStringList calls = m_actions->calls;
        m_actions->calls.clear();
        return calls;
    }
    Q_INVOKABLE QString currentLocation() const { return m_router.currentLocation(); }

    // A timer of `targetSeconds` for the task `b`, started (in its lead-in) and saved.
    Q_INVOKABLE void startCountdown(int b, int targetSeconds, bool countUp)
    {
        CountdownValues v;
        v.taskUuid = idOfNumber(b);
        v.targetDuration = std::chrono::seconds(targetSeconds);
        v.name = QStringLiteral("Read Countdown Finished");
        v.detail = QStringLiteral("Read Countdown Finished");
        v.isInitPositive = countUp;
        const CountdownPtr record = TaskCountdown::create(v);
        record->start();
        CountdownService::instance().saveCountdown(record);
    }
    // The state of the task's timer ("inProgress", …); empty when the service holds none.
    Q_INVOKABLE QString countdownState(int b) const
    {
        const CountdownPtr record = CountdownService::instance().getCountdown(idOfNumber(b));
        return record ? enumName(record->state()) : QString();
    }
    Q_INVOKABLE int pendingNotifications() const { return int(m_facility.pendingNotifications().size()); }
    Q_INVOKABLE int alertPlays() const { return m_alert.plays; }
    // The first bytes of a resource, as Latin-1 text ("" when it is missing).
    Q_INVOKABLE QString resourceStart(const QString &path, int length) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.read(length)) : QString();
    }

    // The edit state of the task `b`, as the task edit page would hold it.
    Q_INVOKABLE QObject *editState(int b)
    {
        Task task = TaskOf("Read").id(uint8_t(b));
        return new TaskEditModel(task, false, this);
    }

private:
    RecordingTaskActions *m_actions = nullptr;
    Router m_router;
    CountingAlert m_alert;
    MemoryPreferences m_preferences;
    RecordingNotificationBackend m_backend;
    LocalNotifications m_facility{m_backend};
    ScopedLocalNotifications m_facilityScope;
};

} // namespace zmk::test

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        zmk::testing::registerQuickTestSupport();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // Each test file gets its own engine; they share one support.
        if (!m_support)
            m_support = std::make_unique<zmk::test::DayItemsTestSupport>();
        engine->rootContext()->setContextProperty(QStringLiteral("TestSupport"), m_support.get());
    }
    void cleanupTestCase() { m_support.reset(); }

private:
    std::unique_ptr<zmk::test::DayItemsTestSupport> m_support;
};

QUICK_TEST_MAIN_WITH_SETUP(day_items_qml, Setup)

#include "tst_day_items_qml.moc"
