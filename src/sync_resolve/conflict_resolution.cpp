/*
 * Moves one record between the local database and the sync server, in either direction. The kind
 * passed along selects the server's table name, the decoder, the repository and the result writer,
 * so it must be the kind the uuid belongs to. The resolver remembers nothing about a record
 * between calls: each call waits for the client first, then asks for the key helper. It does not
 * write a fetched cloud copy itself; that is left to a separate call of applyCloudVersion.
 */
#include "sync_resolve/conflict_resolution.h"

#include "clipping/clipping_store.h"
#include "database/day_repositories.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "database/plan_rows.h"
#include "database/record_rows.h"
#include "database/row_filters.h"
#include "database/schema.h"
#include "pack/pack_store.h"
#include "platform/errors.h"
#include "platform/stream.h"
#include "progress/progress_repository.h"
#include "service/sync/sync_api_client.h"
#include "service/sync/sync_repository.h"

namespace zmk::sync {

namespace {

const QString entityNotFoundLocally = QStringLiteral("entity not found locally");

// The fallback is for a missing time alone: a stored time of 0 ms is a value and is kept.
qint64 millisOr(const std::optional<DateTime> &time, qint64 fallback)
{
    return time ? time->epochMillis() : fallback;
}

// The row values of a cloud copy, marked as the server's: its version, applied, its last modifier and sync flag,
// and the update time given. created_at stays as stored.
template<typename Values> Values markApplied(Values values, const SyncModel &sync, qint64 updatedAt)
{
    values.updatedAt = updatedAt;
    values.version = sync.version;
    values.syncStatus = SyncStatus::applied;
    values.lastModifiedBy = sync.lastModifiedBy;
    values.enableSync = sync.enableSync;
    // An absent column stays out of the statement, so an update keeps the stored creation time and
    // row id. writeCloudRow sets the creation time again when it has to insert.
    values.createdAt = decltype(values.createdAt)::absent();
    values.rowid = decltype(values.rowid)::absent();
    return values;
}

// One statement over the row of the uuid; without a row the copy becomes one, created when the copy says.
template<typename Values>
void writeCloudRow(db::AppDatabase &db, Values values, const Uuid &uuid, const std::optional<DateTime> &createdAt)
{
    // The update is tried first and its row count tells whether the row exists. Both statements
    // share one transaction, so the row cannot appear between a failed update and the insert.
    db.transaction([&] {
        // The condition already names the row, so the uuid is left out of the update and set for
        // the insert.
        values.uuid = decltype(values.uuid)::absent();
        if (db.update(values, db::uuidIs(uuid)) > 0)
            return;
        values.uuid = uuid;
        if (createdAt)
            values.createdAt = createdAt->epochMillis();
        db.insert(values);
    });
}

Uuid requireUuid(const std::optional<Uuid> &uuid, const char *what)
{
    // A zero id is refused like a missing one, before anything is written, because the row is
    // found by this id alone.
    if (!uuid || uuid->isZero())
        throw StateError(QStringLiteral("cloud %1 has no uuid").arg(QLatin1String(what)));
    return *uuid;
}

} // namespace

GetDataResponse decryptGetDataResponse(const GetDataResponse &reply, const EncryptionHelper &helper)
{
    return reply.copyWith([&](GetDataResponse &r) { decryptRecordFields(r.data, helper); });
}

void encryptResolveItems(QList<ResolveItem> &items, const EncryptionHelper &helper)
{
    // Items are replaced in place. When a cipher failure raises halfway, the earlier items are
    // encrypted and the later ones are still plain, so the list must not be sent after that.
    for (ResolveItem &item : items)
        item = item.copyWith([&](ResolveItem &i) { encryptRecordFields(i.data, helper); });
}

std::optional<ResolveItemResult> findResolveItemResult(ConflictKind kind, const Uuid &uuid,
                                                       const ResolveResponse &response)
{
    // The lists are keyed by the server's table names, such as planInfos, not by the database's
    // plan_infos.
    const auto list = response.results.constFind(syncTableNameOf(kind));
    if (list == response.results.constEnd())
        return std::nullopt;
    for (const ResolveItemResult &item : *list)
        if (item.uuid == uuid)
            return item;
    return std::nullopt;
}

void applyResolveResults(ConflictKind kind, const ResolveResponse &response, db::AppDatabase &db)
{
    const auto list = response.results.constFind(syncTableNameOf(kind));
    if (list == response.results.constEnd())
        return;
    const ResolveResultWriter write = resolveResultWriterFor(kind);
    // Each item goes to the row of its own uuid, whichever record was sent. Should a uuid come
    // twice, the later item wins.
    for (const ResolveItemResult &item : *list)
        write(db, item);
}

std::optional<ConflictEntity> loadLocalEntity(ConflictKind kind, const Uuid &uuid, db::AppDatabase &db)
{
    // Turns what a repository found into the variant, keeping "no row" as none. It is generic
    // because the repositories return different record types.
    const auto wrap = [](auto found) -> std::optional<ConflictEntity> {
        if (!found)
            return std::nullopt;
        return ConflictEntity(std::move(*found));
    };
    switch (kind) {
    case ConflictKind::task:
        return wrap(db::TaskRepository::of(db).findByUuidWithSeq(uuid));
    case ConflictKind::plan:
        return wrap(db::PlanRepository::of(db).findPlan(uuid));
    case ConflictKind::catg:
        return wrap(db::PlanCategoryRepository::of(db).findByUuid(uuid));
    case ConflictKind::progress:
        return wrap(ProgressRepository(db).findByUuid(uuid));
    case ConflictKind::clipping:
        return wrap(ClippingRepository::of(db).findByUuid(uuid));
    case ConflictKind::planPack:
        return wrap(PlanPackRepository::of(db).findByUuid(uuid));
    }
    return std::nullopt;
}

void applyCloudVersion(const ConflictEntity &cloudCopy, db::AppDatabase &db)
{
    const qint64 now = db::currentTimeMillis();
    switch (kindOf(cloudCopy)) {
    case ConflictKind::task: {
        const Task &task = std::get<Task>(cloudCopy);
        const Uuid uuid = requireUuid(task.uuid, "task");
        db::IndependentTasksCompanion values =
            markApplied(db::taskUpdateCompanion(task), task.sync, millisOr(task.updatedAt, now));
        // The reminder id is this device's: the scheduled reminder must stay cancellable under it.
        const std::optional<Task> local = db::TaskRepository::of(db).findByUuid(uuid);
        // Without a local row the id stays empty; one that came with the cloud copy is not taken
        // over.
        values.notificationId = local ? local->notificationId : std::nullopt;
        writeCloudRow(db, values, uuid, task.createdAt);
        return;
    }
    case ConflictKind::plan: {
        const Plan &plan = std::get<Plan>(cloudCopy);
        // An unreadable definition is written as its text (fromPlanRecord), never as the placeholder.
        db::PlanInfosCompanion values = markApplied(db::fromPlanRecord(plan), plan.sync, millisOr(plan.updatedAt, now));
        // An existing plan keeps its local place in the order; the cloud's number is used for a
        // new row only.
        values.seq = decltype(values.seq)::absent();
        std::optional<DateTime> created;
        // planFromSyncJson fills in this value when the cloud plan has no created_at. It is
        // recognized here so that the placeholder is not stored as a date.
        if (!(plan.createdAt == DateTime::fromCivil(Zone::utc(), 0)))
            created = plan.createdAt;
        // The same update-then-insert as writeCloudRow, written out because a new plan needs more
        // columns than the update may touch.
        db.transaction([&] {
            if (db.update(values, db::uuidIs(plan.uuid)) > 0)
                return;
            // A new row needs its order number and the columns an unreadable definition leaves out.
            values.seq = plan.seq;
            // Only what fromPlanRecord left absent gets a default; a value it did read stands.
            if (!values.tagsJoined.present())
                values.tagsJoined = QString();
            if (!values.off.present())
                values.off = false;
            if (!values.comment.present())
                values.comment = QString();
            if (created)
                values.createdAt = created->epochMillis();
            db.insert(values);
        });
        return;
    }
    case ConflictKind::catg: {
        const PlanCatg &category = std::get<PlanCatg>(cloudCopy);
        // The category carries no update time: it is stamped now.
        PlanCatg asStored = category;
        asStored.sync.syncStatus = SyncStatus::applied;
        writeCloudRow(db, markApplied(db::planCatgUpdateCompanion(asStored), category.sync, now), category.uuid,
                      std::nullopt);
        return;
    }
    case ConflictKind::progress: {
        const ProgressDebtModel &account = std::get<ProgressDebtModel>(cloudCopy);
        const Uuid uuid = requireUuid(account.uuid, "progress");
        // Values built for an insert serve the update too: markApplied takes out the creation time
        // and the row id, writeCloudRow the uuid.
        writeCloudRow(db,
                      markApplied(progressInsertValues(account, uuid), account.sync, millisOr(account.updatedAt, now)),
                      uuid, account.createdAt);
        return;
    }
    case ConflictKind::clipping: {
        const Clipping &clipping = std::get<Clipping>(cloudCopy);
        const Uuid uuid = requireUuid(clipping.uuid, "clipping");
        writeCloudRow(db, markApplied(clippingRowValues(clipping), clipping.sync, millisOr(clipping.updatedAt, now)),
                      uuid, clipping.createdAt);
        return;
    }
    case ConflictKind::planPack: {
        const PlanPack &pack = std::get<PlanPack>(cloudCopy);
        const Uuid uuid = requireUuid(pack.uuid, "plan pack");
        writeCloudRow(db, markApplied(planPackUpdateCompanion(pack), pack.sync, millisOr(pack.updatedAt, now)), uuid,
                      pack.createdAt);
        return;
    }
    }
    // kindOf casts the variant's index, so an index that matches no case ends here with nothing
    // written.
    throw StateError(QStringLiteral("Unsupported entity type: ") + QString::number(cloudCopy.index()));
}

// m_client and m_helper stay empty here. With a repository both are asked of it on each call, so a
// new key there takes effect with the next call.
ConflictResolver::ConflictResolver(db::AppDatabase &db, std::shared_ptr<SyncRepository> repository)
    : m_repository(std::move(repository)), m_db(&db)
{}

ConflictResolver::ConflictResolver(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                                   std::shared_ptr<const EncryptionHelper> helper)
    : m_db(&db), m_client(std::move(client)), m_helper(std::move(helper))
{}

db::AppDatabase &ConflictResolver::database() const
{
    return *m_db;
}

QCoro::Task<std::shared_ptr<SyncApiClient>> ConflictResolver::client()
{
    std::shared_ptr<SyncApiClient> client = m_client;
    // The repository's answer replaces the held client even when it is empty, which then raises
    // below.
    if (m_repository)
        client = co_await m_repository->ready();
    if (!client)
        throw StateError(QStringLiteral("The sync service has no connection to the sync server"));
    co_return client;
}

std::shared_ptr<const EncryptionHelper> ConflictResolver::helper() const
{
    return m_repository ? m_repository->encryptionHelper() : m_helper;
}

QCoro::Task<std::optional<ConflictEntity>> ConflictResolver::fetchCloudEntity(ConflictKind kind, Uuid uuid)
{
    const std::shared_ptr<SyncApiClient> api = co_await client();
    GetDataResponse reply = co_await api->getEntity(syncTableNameOf(kind), uuid);
    if (!reply.success)
        co_return std::nullopt;
    // Decryption has to come before decoding, because the decoders parse some of the texts as JSON
    // and an encrypted text would not parse. Without a helper the data is decoded as it came.
    if (const std::shared_ptr<const EncryptionHelper> key = helper())
        reply = decryptGetDataResponse(reply, *key);
    // The copy gets the uuid that was asked for; a uuid inside the data is not read.
    ConflictEntity copy = entityFromJsonFor(kind, reply.data, uuid);
    // A copy whose data carries no version is the server's base version, so that the next edit is sent with it.
    if (!reply.data.contains("version") || reply.data["version"].is_null())
        std::visit([&](auto &e) { e.sync.version = reply.baseVersion; }, copy);
    co_return copy;
}

QCoro::Task<ResolveResponse> ConflictResolver::resolveEntity(ConflictKind kind, Uuid uuid)
{
    const std::shared_ptr<SyncApiClient> api = co_await client();
    // Read after the wait for the client, so that an edit stored during that wait is part of what
    // is sent.
    const std::optional<ResolveItem> item = loadLocalEntityJson(kind, uuid, *m_db);
    if (!item)
        co_return ResolveResponse::failed(entityNotFoundLocally);
    QList<ResolveItem> items{*item};
    const std::shared_ptr<const EncryptionHelper> key = helper();
    // The local copy would go up in plain text for a user whose key cannot be read.
    if (!key && m_repository && m_repository->keyUnreadable())
        co_return ResolveResponse::failed(unreadableKeyUploadMessage());
    if (key)
        encryptResolveItems(items, *key);
    ResolveResponse response = co_await api->resolve(items);
    // A reply without success writes nothing, and the local rows keep their version and status.
    if (response.success)
        applyResolveResults(kind, response, *m_db);
    co_return response;
}

QCoro::Task<ResolveOutcome> ConflictResolver::resolveWithLocal(ConflictKind kind, Uuid uuid)
{
    // This call stands outside the try: an error it raises reaches the caller, while an error of
    // the later fetch becomes a message.
    const ResolveResponse response = co_await resolveEntity(kind, uuid);
    const std::optional<ResolveItemResult> item = findResolveItemResult(kind, uuid, response);
    // A successful reply is not enough. If it says success but the record's own item has the
    // status conflict, the cloud copy is fetched below.
    if (response.success && item && item->status == SyncStatus::applied)
        co_return ResolveOutcome::success();
    QString fetchError;
    try {
        // This also runs when nothing was sent, for a missing local row or an unreadable key, so
        // even then the outcome is a conflict if the server has a copy.
        std::optional<ConflictEntity> copy = co_await fetchCloudEntity(kind, uuid);
        if (copy)
            co_return ResolveOutcome::conflict(std::move(*copy));
    } catch (const std::exception &) {
        fetchError = describeError(std::current_exception());
    }
    // Reached when the fetch raised or gave no copy. The resolve reply's message goes first; both
    // texts can be empty, as when that reply had none and the server answered the fetch without
    // success.
    co_return ResolveOutcome::failure(response.msg.isEmpty() ? fetchError : response.msg);
}

} // namespace zmk::sync
