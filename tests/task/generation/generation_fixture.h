/*
 * Gives a test its own temporary directory, database and inference server process, torn down
 * afterwards. Setup fixes the clock, starts the server, reads the port from its first output line
 * and builds the client on that address, so a test body can run a generation at once. Plans go in
 * as JSON through the plan repository, while the options and the planner lend out the fixture's
 * bridge, client and logger. Results are then judged by row counts, log messages and pending
 * notifications.
 */
#pragma once

// A real database file, the reference inference server on a loopback port, the native library and a
// recording notification facility, with the clock fixed on a Wednesday morning in Berlin.

#include "database/app_database.h"
#include "database/plan_repository.h"
#include "database/qt_printing.h"
#include "inference/plan_infer_service.h"
#include "platform/clock.h"
#include "platform/logger.h"
#include "service/local_notifications.h"
#include "service/native_bridge.h"
#include "service/notification_service.h"
#include "service/recording_notification_backend.h"
#include "task/generation/day_generation.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zmk::test {

inline const QString kBerlin = QStringLiteral("Europe/Berlin");

inline Zone berlin()
{
    return Zone::named(kBerlin);
}

// Wednesday 6 May 2026 at the given time in Berlin.
inline DateTime wednesdayAt(int hour, int minute = 0)
{
    return DateTime::fromCivil(berlin(), 2026, 5, 6, hour, minute);
}

inline SettingsModel berlinSettings()
{
    SettingsModel s;
    s.timezone = kBerlin;
    return s;
}

class GenerationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = db::AppDatabase::withPath(m_dir.filePath(QStringLiteral("zelmarik.db")));
        setNow(wednesdayAt(9));
        m_server.setProgram(QStringLiteral(ZMK_INFERD_PATH));
        m_server.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        m_server.start();
        ASSERT_TRUE(m_server.waitForStarted(10000));
        // Output may arrive in pieces, so the wait repeats until a whole line is there. Ten
        // seconds without output, or an early exit, also ends the loop; an empty line then
        // converts to 0 and the port check fails the test.
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        const int port = m_server.readLine().trimmed().toInt();
        ASSERT_GT(port, 0);
        auto service = std::make_unique<PlanInferService>(
            QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)),
            InferServiceSettings{QStringLiteral("jsonv1"), kBerlin, std::nullopt});
        service->setTransferTimeout(std::chrono::seconds(20));
        m_client = std::make_unique<PlanInferClient>(std::move(service));
        m_bridge.init({QStringLiteral(ZMK_TEST_INFER_CORE)});
        NotificationService::configure(kBerlin, false);
        m_logger.addSink(m_log);
    }

    void TearDown() override
    {
        NotificationService::reset();
        m_server.kill();
        m_server.waitForFinished(5000);
    }

    void setNow(const DateTime &now) { m_clock.setMicros(now.epochMicros()); }

    GenerateOptions options(bool force = false)
    {
        GenerateOptions o;
        o.settings = berlinSettings();
        o.force = force;
        o.bridge = &m_bridge;
        o.scope.logger = &m_logger;
        return o;
    }

    DayPlanner planner() { return DayPlanner{berlinSettings(), m_client.get(), &m_bridge}; }

    // A stored plan from its definition's JSON; returns its new id.
    Uuid addPlan(const char *json, PlanCreateOptions options = {})
    {
        return db::PlanRepository::of(*m_db).addPlan(Plan::create(PlanModel::fromJson(parseJson(QString::fromUtf8(json))), options));
    }

    // The name is pasted into the SQL as it is, so it must be a real table name. count(*) gives a
    // row even for an empty table, which is why first() has something to read.
    qint64 count(const QString &table)
    {
        return m_db->select(QStringLiteral("SELECT count(*) FROM ") + table).first().at(0).toInt64();
    }

    bool logged(const QString &message) const
    {
        for (const LogRecord &r : m_log->records())
            if (r.message == message)
                return true;
        return false;
    }

    // Members are built in this order and destroyed in reverse: the scoped clock and facility need
    // their targets alive, and the database goes before the directory that holds its file.
    FakeClock m_clock;
    ScopedClock m_scopedClock{m_clock};
    RecordingNotificationBackend m_backend;
    LocalNotifications m_facility{m_backend};
    ScopedLocalNotifications m_scopedFacility{m_facility};
    QTemporaryDir m_dir;
    std::unique_ptr<db::AppDatabase> m_db;
    QProcess m_server;
    std::unique_ptr<PlanInferClient> m_client;
    NativeBridge m_bridge;
    Logger m_logger;
    std::shared_ptr<MemoryLogSink> m_log = std::make_shared<MemoryLogSink>();
};

} // namespace zmk::test
