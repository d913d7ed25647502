#pragma once

// Settling one record in conflict with the sync server: fetching the cloud copy, loading the local one, writing
// the cloud copy over the local row ("Cloud overrides local"), and sending the local row to the server's resolve
// call and writing its answer back ("Local overrides cloud").
//
// Only a result that carries the record's own uuid decides the outcome: a reply without a result for the record
// (no list for its table, an empty list, only other uuids) is never taken as settled, since its row would stay in
// conflict; the cloud copy is fetched again instead and the user chooses again.

#include "database/app_database.h"
#include "service/sync/encryption.h"
#include "sync_resolve/entity_codecs.h"
#include "service/sync/sync_messages.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

namespace zmk::sync {

class SyncApiClient;
class SyncRepository;

// The outcome of sending the local copy.
struct ResolveOutcome
{
    enum class Kind { success, conflict, failure };
    Kind kind = Kind::failure;
    // With a conflict: the cloud copy as the server holds it now.
    std::optional<ConflictEntity> cloudCopy;
    // With a failure: the server's or the call's message, possibly empty.
    QString message;

    static ResolveOutcome success() { return ResolveOutcome{Kind::success, std::nullopt, {}}; }
    static ResolveOutcome conflict(ConflictEntity copy) { return ResolveOutcome{Kind::conflict, std::move(copy), {}}; }
    static ResolveOutcome failure(QString message)
    {
        return ResolveOutcome{Kind::failure, std::nullopt, std::move(message)};
    }
};

// A copy of the reply whose data has its encrypted fields decrypted (a value that does not decrypt stays).
GetDataResponse decryptGetDataResponse(const GetDataResponse &reply, const EncryptionHelper &helper);
// Replaces each item by a copy whose data has its encryptable fields encrypted; a cipher failure raises.
void encryptResolveItems(QList<ResolveItem> &items, const EncryptionHelper &helper);

// The record's result in the reply: the item with its uuid in the list of its kind's table; none without one.
std::optional<ResolveItemResult> findResolveItemResult(ConflictKind kind, const Uuid &uuid,
                                                       const ResolveResponse &response);
// Writes every result of the kind's list into its row, in list order (resolveResultWriterFor).
void applyResolveResults(ConflictKind kind, const ResolveResponse &response, db::AppDatabase &db);

// The local copy of the record; none without a row.
std::optional<ConflictEntity> loadLocalEntity(ConflictKind kind, const Uuid &uuid, db::AppDatabase &db);

// Writes the cloud copy over the local row of its uuid in one statement: the kind's row values with the copy's
// sync values (version, applied, last modifier, sync flag) and its update time (now for a category, or when the
// copy has none); created_at is never written. A task keeps the notification id of its local row. Without a local
// row the copy is inserted as an applied row. StateError "cloud task has no uuid" (plan pack, progress, clipping
// alike) for a copy without a uuid.
void applyCloudVersion(const ConflictEntity &cloudCopy, db::AppDatabase &db);

// What the resolve steps use of the sync service: its database, its API client once set up (waited for) and the
// helper of the user's key.
class ConflictResolver
{
public:
    // The repository's database is `db` (the application's).
    ConflictResolver(db::AppDatabase &db, std::shared_ptr<SyncRepository> repository);
    // For tests and callers that hold the pieces themselves.
    ConflictResolver(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                     std::shared_ptr<const EncryptionHelper> helper);

    db::AppDatabase &database() const;

    // The server's copy of the record: none when the call failed or the server answered success false; raises for
    // a reply that does not read, or one whose data does not decode.
    QCoro::Task<std::optional<ConflictEntity>> fetchCloudEntity(ConflictKind kind, Uuid uuid);
    // Sends the local row (encrypted with a key) and, on a successful reply, writes the results into the local
    // rows. Without a local row the failed reply "entity not found locally", nothing sent.
    QCoro::Task<ResolveResponse> resolveEntity(ConflictKind kind, Uuid uuid);
    // resolveEntity judged: success only with the record's own result applied; otherwise the cloud copy fetched
    // again gives a conflict, or a failure with the reply's message (the fetch's error when that is empty).
    QCoro::Task<ResolveOutcome> resolveWithLocal(ConflictKind kind, Uuid uuid);

private:
    // The API client; StateError when the service has none.
    QCoro::Task<std::shared_ptr<SyncApiClient>> client();
    std::shared_ptr<const EncryptionHelper> helper() const;

    std::shared_ptr<SyncRepository> m_repository;
    db::AppDatabase *m_db = nullptr;
    std::shared_ptr<SyncApiClient> m_client;
    std::shared_ptr<const EncryptionHelper> m_helper;
};

} // namespace zmk::sync
