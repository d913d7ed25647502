/*
 * Gives tests of the task store a database, a task store and helpers that build, insert and read
 * back rows. The static builders take a task and return a changed copy, so they can be nested
 * before the result is added. Adding goes through the store's own repository, while plans and
 * potential tasks are written straight to their tables. Other helpers read rows, order entries and
 * pending notifications, so that a test can compare what the store left behind. The store exists
 * from SetUp on, and helpers that use it must not be called earlier.
 */
#pragma once

// Tests of the task store on a real database file, with a fixed clock and random source, the device's zone
// fixed to Berlin, and the recording notification backend behind a fresh notification facility.

#include "database/dao.h"
#include "database/db_fixture.h"
#include "database/plan_rows.h"
#include "database/row_filters.h"
#include "model/record_test_helpers.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "progress/progress_repository.h"
#include "service/notification_payload.h"
#include "service/notification_test_helpers.h"
#include "support/record_printing.h"
#include "task/store/task_store.h"

namespace zmk::test {

inline const Zone berlin = Zone::named(QStringLiteral("Europe/Berlin"));
inline const Zone tokyo = Zone::named(QStringLiteral("Asia/Tokyo"));

// 2024-06-01 10:00 in Berlin.
inline constexpr qint64 kStartMillis = 1717228800000;

class StoreTest : public DatabaseTest
{
protected:
    StoreTest() : m_scopedClock(clock), m_scopedRandom(random), m_scopedFacility(facility)
    {
        // The zone and the notification service are shared by the whole process, so they are set
        // here and the service is reset again in the destructor, while the scoped facility is
        // still in place.
        Zone::setLocalZoneId("Europe/Berlin");
        NotificationService::reset();
    }
    ~StoreTest() override
    {
        NotificationService::reset();
        Zone::setLocalZoneId({});
    }

    void SetUp() override
    {
        // The base class has to run first: the store is built on its m_db.
        DatabaseTest::SetUp();
        m_store = std::make_unique<TaskStore>(*m_db);
        NotificationService::configure(QStringLiteral("Europe/Berlin"));
    }

    TaskStore &store() { return *m_store; }
    db::TaskRepository &repo() { return m_store->tasks(); }

    // A top-level task on `day` at hour:minute in the device's zone (floating), or in `zone` when given.
    static Task taskOn(CivilDate day, std::optional<int> hour = std::nullopt, int minute = 0,
                       const QString &content = QStringLiteral("Call"), std::optional<QString> zone = std::nullopt)
    {
        Task t;
        t.content = content;
        // Worked out before `zone` is moved from on the next line.
        const Zone seen = zone ? Zone::named(*zone) : Zone::local();
        t.timezone = std::move(zone);
        t.date = DateTime::fromCivil(seen, day);
        // The hour is read in the device's zone even when `zone` is given. For 1 June at 9 with
        // Asia/Tokyo, the date is midnight in Tokyo (15:00 UTC on 31 May), while the start is 9:00
        // in Berlin (7:00 UTC on 1 June).
        if (hour)
            t.startTime = DateTime::fromCivil(Zone::local(), day.year, day.month, day.day, *hour, minute);
        t.createdAt = DateTime::now(Zone::local());
        return t;
    }
    static Task withReminder(Task t)
    {
        // Keeps a style the task already has and changes just the reminder flag.
        StyleModel style = t.style.value_or(StyleModel());
        style.reminder = true;
        t.style = style;
        return t;
    }
    static Task withParent(Task t, const Uuid &parent)
    {
        t.link.parentId = parent;
        return t;
    }
    static Task withAccount(Task t, const Uuid &account)
    {
        t.link.progressId = account;
        return t;
    }
    static Task withSeq(Task t, qint64 seq)
    {
        t.seq = seq;
        return t;
    }

    // Schedules no reminder, even for a task whose style asks for one.
    Uuid add(const Task &task) { return repo().insertTask(task); }
    // Adds the task and schedules its reminder as the store does for a new task.
    Uuid addWithReminder(const Task &task)
    {
        Task stored = task;
        // The uuid from the insert has to be set before scheduling, since a reminder is found
        // again by an id taken from the uuid.
        stored.uuid = add(task);
        store().scheduleTaskReminder(stored);
        return *stored.uuid;
    }

    // The task must exist, as the result is dereferenced. For a uuid that may have no row, row()
    // returns a default-constructed one instead.
    Task stored(const Uuid &uuid) { return *repo().findByUuidWithSeq(uuid); }
    db::IndependentTask row(const Uuid &uuid)
    {
        return m_db->selectRows<db::IndependentTask>(db::uuidIs(uuid)).value(0);
    }
    std::optional<qint64> orderSeq(const Uuid &entity)
    {
        const QList<db::GlobalOrder> rows =
            m_db->selectRows<db::GlobalOrder>(db::Where::equals(QStringLiteral("entity_uuid"), entity.toBytes()));
        // nullopt tells a missing order row apart from one with seq 0.
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first().seq;
    }
    TaskWrapper item(const Uuid &uuid) { return TaskWrapper::task(stored(uuid).seq, stored(uuid)); }

    // The ids of the notifications waiting for their time.
    QList<qint32> pendingIds() const
    {
        QList<qint32> ids;
        for (const PendingNotification &p : facility.pendingNotifications())
            ids << p.notification.id;
        return ids;
    }
    std::optional<PendingNotification> pendingFor(const Uuid &task) const
    {
        // The notification id of a task is the tailInt32 of its uuid, so no separate table of ids
        // is needed to match them.
        for (const PendingNotification &p : facility.pendingNotifications())
            if (p.notification.id == task.tailInt32())
                return p;
        return std::nullopt;
    }

    // A stored plan of the rule, under a new uuid, read back.
    Plan addPlan(PlanCreateArgs rule = {}, std::optional<QString> zone = std::nullopt,
                 std::optional<Uuid> progress = std::nullopt)
    {
        PlanCreateOptions options;
        options.progressId = progress;
        Plan plan = Plan::create(PlanModel::create(std::move(rule)), options);
        plan.timezone = std::move(zone);
        const db::PlanInfosCompanion values = db::planInsertCompanion(plan);
        m_db->insert(values);
        // Read back under the uuid of the inserted values, so the caller gets the plan as the
        // database holds it.
        return db::toPlan(m_db->selectRows<db::PlanInfo>(db::uuidIs(values.uuid.value())).first());
    }
    // A potential task of the plan on the floating day (at hour:minute when given), with an order row.
    Uuid addPTask(const Plan &plan, CivilDate day, qint64 seq, std::optional<Uuid> parent = std::nullopt,
                  std::optional<int> hour = std::nullopt, const QString &content = QStringLiteral("proposal"))
    {
        const Uuid uuid = Uuid::randomV4();
        db::PotentialTasksCompanion c;
        c.timezone = std::optional<QString>();
        c.timeType = QStringLiteral("floating");
        // The offset into the day is in microseconds, 3,600,000,000 to the hour. Hour 9 on 1 June
        // gives 9:00 in Berlin, 7:00 UTC, and the local texts below must name the same moment:
        // "2024-06-01" and "09:00:00". Without an hour the instant is midnight and the local time
        // stays empty.
        c.startAtUtc = DateTime::fromCivil(Zone::local(), day, qint64(hour.value_or(0)) * 3'600'000'000).epochMillis();
        c.localDate = std::optional<QString>(day.toText());
        c.localTime = hour ? std::optional<QString>(QStringLiteral("%1:00:00").arg(*hour, 2, 10, QLatin1Char('0')))
                           : std::nullopt;
        c.uuid = uuid;
        c.planPk = plan.uuid;
        c.seq = seq;
        c.content = content;
        c.deleted = false;
        c.changed = false;
        c.parentId = parent;
        m_db->insert(c);
        // The order row repeats the seq of the task row, and orderSeq() reads it from here.
        m_db->globalOrderDao().addOrder(db::OrderEntityType::pTask, uuid, seq);
        return uuid;
    }
    db::PotentialTask pRow(const Uuid &uuid) { return m_db->selectRows<db::PotentialTask>(db::uuidIs(uuid)).value(0); }

    // A progress account; its logs newest first.
    Uuid addAccount()
    {
        ProgressDebtModel account;
        account.name = QStringLiteral("Reading");
        return ProgressRepository(*m_db).addAccount(account);
    }
    QList<TaskPgrLogModel> logs(const Uuid &account) { return ProgressRepository(*m_db).logsOfAccount(account); }

    // The clock counts microseconds, hence the factor of 1000.
    FakeClock clock{kStartMillis * 1000};
    SeededRandom random{11};
    RecordingNotificationBackend backend;
    LocalNotifications facility{backend};

private:
    // The scoped guards refer to the clock, random source and facility above. Declared later, they
    // are destroyed first and do not outlive what they point to.
    ScopedClock m_scopedClock;
    ScopedRandom m_scopedRandom;
    ScopedLocalNotifications m_scopedFacility;
    std::unique_ptr<TaskStore> m_store;
};

inline const CivilDate june1{2024, 6, 1};
inline const CivilDate june2{2024, 6, 2};
inline const CivilDate june3{2024, 6, 3};

// The default zone is looked up at each call, so within a StoreTest it is Berlin. The result is
// the start of the day there.
inline DateTime dayOf(CivilDate d, const Zone &zone = Zone::local())
{
    return DateTime::fromCivil(zone, d);
}

} // namespace zmk::test
