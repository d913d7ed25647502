#pragma once

// Repairs values that arrived encrypted while no master key was set: the "v1." envelopes stored in the searched text
// columns of plans, plan categories, tasks and progress records are decrypted with the current key and written back.
// The work runs in a worker thread with its own event loop and its own connection to the database file, so the
// screens stay responsive; afterwards the main connection announces the four tables, so that its live queries run
// again.

#include "database/app_database.h"
#include "service/sync/encryption.h"

#include <QByteArray>
#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {
class ScreenPort;
}

namespace zmk::sync {

// The plain text of a stored envelope that decrypts under the helper's key to something else; none for any other
// text (plain text, "V1." in capitals, another key's envelope, a damaged one).
std::optional<QString> decryptStoredField(const EncryptionHelper &helper, const QString &stored);

// The tables and columns the bulk decryption searches, in the order it works through them.
struct DecryptedTable
{
    QString table;
    QStringList columns;
};
const QList<DecryptedTable> &decryptedTables();

// The sync-wide bulk operations of one database (db.attached<SyncDao>()).
class SyncDao
{
public:
    explicit SyncDao(db::AppDatabase &db) : m_db(db) {}

    // The four tables one after another; the number of rows changed in all.
    int decryptStoredRecords(const EncryptionHelper &helper);
    // One table in one transaction: each row whose searched columns hold an envelope that decrypts gets those
    // columns rewritten (nothing else: its sync status, version and times stay); the number of rows changed.
    int decryptTable(const DecryptedTable &table, const EncryptionHelper &helper);

    // After a full transfer, in one transaction over the ten synced tables (full_sync.h's order): every row with
    // sync enabled that is not applied and changed no later than `notAfter` (epoch ms) becomes applied; no other
    // column is written. The number of rows changed.
    int markAllApplied(qint64 notAfter);
    // The same for the rows a full download imported (by table key and uuid) and nothing else.
    int markImportedApplied(const QMap<QString, QList<Uuid>> &written);

private:
    db::AppDatabase &m_db;
};

// Opens the file in a new worker thread on a connection of its own, decrypts, closes it (also after a failure) and
// gives the number of rows changed, or raises the worker's failure.
QCoro::Task<int> decryptStoredRecordsInWorker(QString databasePath, QByteArray key);

// The dashboard's action: without a key "No encryption key set, cannot decrypt"; otherwise the worker on the main
// database's file, then "Decryption complete, N items decrypted" or "Decrypt error: …", each for 4 s in the given
// UI language ("en", "es", "ja", "zh"). Never fails towards the page. The port is followed across the worker's run:
// a page left meanwhile (its port destroyed or no longer shown) gets no message.
QCoro::Task<void> decryptAllRecords(ScreenPort *port, db::AppDatabase &db,
                                    std::shared_ptr<const EncryptionHelper> helper, QString language);
// The button's handler: the busy flag is set for the run and cleared afterwards while the page is shown.
QCoro::Task<void> decryptAllRecordsWithBusyFlag(ScreenPort *port, db::AppDatabase &db,
                                                std::shared_ptr<const EncryptionHelper> helper, QString language,
                                                std::function<void(bool)> setBusy);

} // namespace zmk::sync
