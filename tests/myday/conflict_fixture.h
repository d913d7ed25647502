#pragma once

// What the Qt Quick tests of the conflict resolution page arrange through QML ("ConflictFixture"): records in
// conflict in the shell's database, the fake sync server's copies of them and its resolve answers, and what the
// rows hold afterwards. The page's resolver talks to that server (127.0.0.1, a port of its own) as this device,
// registered as "client-1".

#include "platform/reactive/provider.h"

#include <QObject>
#include <QVariantMap>
#include <memory>

namespace zmk::sync {
class ConflictResolver;
}

namespace zmk::testing {

class ConflictFixture : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Removes the records of the six tables and forgets the server's copies and answers.
    Q_INVOKABLE void clear();
    // A task in conflict at version 4 with `fields` over its defaults ("content", "date" "YYYY-MM-DD", "time"
    // "HH:MM:SS", "timezone", "tags" joined by ",", "done", "style" JSON text, "deleted", "enableSync"); returns
    // its id (Uuid::toUrlText).
    Q_INVOKABLE QString addTask(const QVariantMap &fields);
    // A record of another kind ("plan", "catg", "progress", "clipping", "planPack") in conflict, with `changes` over
    // its row (wire keys: "deleted", "name", …); returns its id.
    Q_INVOKABLE QString addRecord(const QString &type, const QVariantMap &changes = {});
    // The server's copy of the stored record: its row with `changes` over it (wire keys), at version 9.
    Q_INVOKABLE void serveCloudCopy(const QString &type, const QString &id, const QVariantMap &changes = {});
    // The server answers success false for the record's copy from now on.
    Q_INVOKABLE void withdrawCloudCopy(const QString &type, const QString &id);
    // The server's copy of a record that is not stored here (a task of that content).
    Q_INVOKABLE QString serveCloudTaskOnly(const QString &content);
    // The next resolve answer: the record's result with `status` and `baseVersion`, or success false with `msg`.
    Q_INVOKABLE void answerResolve(const QString &type, const QString &id, const QString &status, int baseVersion);
    Q_INVOKABLE void failResolve(const QString &msg);
    // The next resolve call waits for releaseHeld() before it is answered.
    Q_INVOKABLE void holdNextResolve();
    Q_INVOKABLE void releaseHeld();
    // The stored row in its wire form; empty without one.
    Q_INVOKABLE QVariantMap row(const QString &type, const QString &id) const;
    Q_INVOKABLE int resolveRequestCount() const;
};

// The resolver the page scope's conflictResolverProvider gives.
QCoro::Task<std::shared_ptr<sync::ConflictResolver>> conflictFixtureResolver(Ref ref);

} // namespace zmk::testing
