#pragma once

// What the tests of the sync cycle, the event stream and the repository share: a device's database file with its
// sync markers, a list of log lines, a port nothing listens on, and waits that run the event loop until a server
// thread or a request has got somewhere (never a measure of time).

#include "database/app_database.h"
#include "database/dao.h"
#include "platform/logger.h"
#include "sample_rows.h"
#include "service/sync/sync_engine.h"
#include "service/sync/wire_rows.h"
#include "support/wait.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QUrl>
#include <gtest/gtest.h>

namespace zmk::test {

class LogList final : public LogSink
{
public:
    void write(const LogRecord &record) override { records << record; }
    // The times (epoch ms by the app clock) of the lines with this message.
    QList<qint64> timesOf(const QString &message) const
    {
        QList<qint64> out;
        for (const LogRecord &r : records)
            if (r.message == message)
                out << r.timeMicros / 1000;
        return out;
    }
    int count(const QString &message) const { return int(timesOf(message).size()); }
    bool anyContains(const QString &text) const
    {
        for (const LogRecord &r : records)
            if (r.message.contains(text))
                return true;
        return false;
    }
    QList<LogRecord> records;
};

// The sync server's row with the app id that the clients present, as the server configuration the program loads
// from that row gives them.
inline void setSyncServerAppId(db::AppDatabase &db, const QString &appId)
{
    db::DevicesCompanion server;
    server.appId = appId;
    db.update(server, db::deviceRowOf(sync::markerrows::syncServer));
}

// This device registered as `clientId`, with an upload time and a download cursor, so that a cycle syncs; the sync
// server's row holds the app id of the tests' clients.
inline void registerDevice(db::AppDatabase &db, const QString &clientId, qint64 lastUploadAt,
                           const QString &serverAppId = QStringLiteral("zelmarik"))
{
    setSyncServerAppId(db, serverAppId);
    db.serverDao().saveClientId(clientId);
    db.serverDao().setLastUploadAt(sync::markerrows::me, lastUploadAt);
    db.serverDao().setLastDownloadAt(sync::markerrows::syncServer, 0);
}

// A pending task of sync, changed at `updatedAt`.
inline void putPendingTask(db::AppDatabase &db, int id, const QString &content, qint64 updatedAt,
                           bool deleted = false, bool enableSync = true)
{
    Json row = withIds(R"([{"uuid": "@1", "created_at": 1700000000000, "version": 0, "sync_status": "pending",
        "timezone": "", "time_type": "floating", "seq": 1, "assign": "{}", "tags_joined": "", "done": false}])");
    row[0]["uuid"] = wireId(id).toStdString();
    row[0]["content"] = content.toStdString();
    row[0]["updated_at"] = updatedAt;
    row[0]["deleted"] = deleted;
    row[0]["enable_sync"] = enableSync;
    sync::importRowsOf(db, *sync::wireTableNamed(QStringLiteral("independentTasks")), row);
}

// The address of a port on this machine where nothing listens (it was free a moment ago).
inline QUrl refusingUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

// Runs the event loop until the scheduler holds a task of `delay`; false when none came.
inline bool spinUntilPending(ManualScheduler &scheduler, std::chrono::milliseconds delay)
{
    return spinUntil([&] {
        for (const auto d : scheduler.pendingDelays())
            if (d == delay)
                return true;
        return false;
    });
}

} // namespace zmk::test
