/*
 * Puts records in conflict into the shell's database and scripts what a fake sync server answers
 * about them, so that the conflict page can be driven from QML. A stored row starts from a default
 * wire row at version 4 and goes in through the sync import; the server's copy is that row read
 * back, changed and raised to version 9. Both sides are joined by table name and id, so a copy has
 * to be served under the same type and id as the stored record. The server and the API client live
 * as long as the process and are shared by the tests in it.
 */
#include "conflict_fixture.h"

#include "database/app_database.h"
#include "database/row_filters.h"
#include "plan/plan.h"
#include "sync_resolve/conflict_resolution.h"
#include "service/sync/sync_api_client.h"
#include "service/sync/wire_rows.h"
#include "support/fake_sync_server.h"

#include <QVariant>

namespace zmk::testing {

namespace {

// Built on first use and then shared, so the address the client reads and the replies queued later
// belong to the same server.
test::FakeSyncServer &server()
{
    static test::FakeSyncServer s;
    // The comma expression lets a static initializer make the call, so the token is registered
    // once. It has to equal the text that the bearer callbacks in conflictFixtureResolver()
    // return.
    static const bool accepted = (s.acceptToken("tok", "ana"), true);
    (void)accepted;
    return s;
}

db::AppDatabase &database()
{
    return db::AppDatabase::instance();
}

// The kind is dereferenced unchecked, so the type must be one that conflictKindOfRouteType()
// knows.
QString tableOf(const QString &type)
{
    return sync::syncTableNameOf(*sync::conflictKindOfRouteType(type));
}

int g_counter = 0;

// Fifteen bytes are constant and the last one counts: the first id ends in 01, the second in 02.
// The constant first byte is what clear() selects rows by, so the two must change together. One
// counting byte gives 256 different ids per process.
Uuid nextId()
{
    QByteArray bytes(16, '\x5c');
    bytes[15] = char(++g_counter);
    return Uuid::fromBytes(bytes);
}

// A full row of each kind, in conflict at version 4, as the wire writes it.
Json baseRow(const QString &type, const Uuid &id)
{
    // The id travels as base64 in rows, while QML holds it as URL text. Version 4 lies below the 9
    // that the served copies carry, which makes the server's side the newer one.
    Json row{{"uuid", id.toBase64().toStdString()},
             {"updated_at", 1700000000000LL},
             {"created_at", 1700000000000LL},
             {"version", 4},
             {"sync_status", "conflict"},
             {"last_modified_by", "dev-a"},
             {"enable_sync", true}};
    if (type == QLatin1String("task")) {
        // Floating with an empty timezone is a consistent pair; addTask() changes the time type
        // when a timezone is given.
        row.update(Json{{"timezone", ""},
                        {"time_type", "floating"},
                        {"start_at_utc", 0},
                        {"local_date", "2026-12-31"},
                        {"local_time", "09:00:00"},
                        {"seq", 1},
                        {"content", "Task"},
                        {"assign", "{}"},
                        {"tags_joined", ""},
                        {"done", false},
                        {"deleted", false},
                        {"pg_reason", "planned"}});
    } else if (type == QLatin1String("plan")) {
        // The definition is kept as JSON text inside the row, so a caller who wants another
        // description has to replace the whole "json" value.
        PlanModel definition = unreadablePlanModel();
        definition.desc = "Water plants";
        row.update(Json{{"timezone", ""},
                        {"seq", 1},
                        {"json", definition.toJsonText().toStdString()},
                        {"tags_joined", ""},
                        {"off", false},
                        {"deleted", false},
                        {"comment", ""},
                        {"pack_plan_path", ""},
                        {"pg_reason", "planned"}});
    } else if (type == QLatin1String("catg")) {
        row.update(Json{{"name", "Work"},
                        {"desc", ""},
                        {"seq", 1},
                        {"closed", false},
                        {"deleted", false},
                        {"variables_json", "{}"}});
    } else if (type == QLatin1String("progress")) {
        row.update(Json{{"name", "Running"},
                        {"desc", ""},
                        {"duration", 0},
                        {"times", 0},
                        {"int_sum", 0},
                        {"float_sum", 0.0},
                        {"duration_sum", 0},
                        {"times_sum", 0},
                        {"mode", "time"},
                        {"direction", "reverse"},
                        {"seq", 1},
                        {"deleted", false}});
    } else if (type == QLatin1String("clipping")) {
        row.update(Json{{"content", "To be"},
                        {"number", 1},
                        {"used", 0},
                        {"processed_status", "unprocessed"},
                        {"info", "{}"},
                        {"seq", 1},
                        {"deleted", false}});
    } else {
        // Whatever matched no branch above gets the package row, so a new kind needs its own
        // branch before this one.
        row.update(Json{{"name", "Garden"},
                        {"description", ""},
                        {"format_version", 1},
                        {"package_version", "1.0.0"},
                        {"author", ""},
                        {"idempotent", true},
                        {"variables_json", "[]"},
                        {"plans_json", "[]"},
                        {"public_tags_json", "[]"},
                        {"seq", 1},
                        {"deleted", false}});
    }
    return row;
}

// Keeps the JSON type of what QML passed, so that true stays a boolean and 3 an integer instead of
// becoming text. Other types go through toString(), so a null value ends as an empty string.
Json jsonOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    default:
        return value.toString().toStdString();
    }
}

void serve(const QString &table, const Uuid &id, Json data)
{
    // The sync status is dropped from the served data, even if a caller put it among its changes.
    // The copy is taken by value, so the caller's row keeps it.
    data.erase("sync_status");
    // The reply is filed under the canonical id text, while the body carries the id as base64.
    // base_version repeats the version 9 that both callers write into the data.
    server().setEntityReply(table.toStdString(), id.toCanonicalText().toStdString(),
                            Json{{"success", true},
                                 {"entity", table.toStdString()},
                                 {"uuid", id.toBase64().toStdString()},
                                 {"data", std::move(data)},
                                 {"base_version", 9}});
}

} // namespace

// Each call makes a new resolver, but they share one client, whose server address is read at the
// first call.
QCoro::Task<std::shared_ptr<sync::ConflictResolver>> conflictFixtureResolver(Ref)
{
    static const std::shared_ptr<sync::SyncApiClient> client = sync::SyncApiClient::create(
        server().url().toString(), QStringLiteral("client-1"), QStringLiteral("zelmarik"),
        net::BearerTokens{[]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok"); },
                          []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok"); }});
    co_return std::make_shared<sync::ConflictResolver>(database(), client, nullptr);
}

// Only rows whose id starts with the fixture's byte go, so other rows in these tables stay. A
// table that a new kind is stored in has to be added to the list.
void ConflictFixture::clear()
{
    // The rows this fixture made: their ids all begin with the same byte.
    for (const char *table : {"independent_tasks", "plan_infos", "plan_categories", "task_progress_situations",
                              "clipping_items", "plan_packages"})
        database().customStatement(
            QStringLiteral("DELETE FROM %1 WHERE substr(uuid, 1, 1) = ?").arg(QLatin1String(table)),
            {sql::SqlValue(QByteArray(1, '\x5c'))}, {{QString::fromLatin1(table), sql::UpdateKind::Delete}});
}

QString ConflictFixture::addTask(const QVariantMap &fields)
{
    const Uuid id = nextId();
    Json row = baseRow(QStringLiteral("task"), id);
    // Maps the short QML names to wire keys: "date" with a day overwrites local_date. A name
    // missing here is skipped silently, so a new field needs an entry.
    const std::map<QString, const char *> keys{
        {"content", "content"},  {"date", "local_date"}, {"time", "local_time"}, {"timezone", "timezone"},
        {"tags", "tags_joined"}, {"done", "done"},       {"style", "style"},     {"deleted", "deleted"},
        {"enableSync", "enable_sync"}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (const auto key = keys.find(it.key()); key != keys.end())
            row[key->second] = jsonOf(it.value());
    // A timezone turns the floating default into an absolute time. This runs after the fields are
    // merged, because it looks at the final timezone.
    if (!jsonToQString(row["timezone"]).isEmpty())
        row["time_type"] = "absolute";
    sync::importRowsOf(database(), *sync::wireTableNamed(tableOf(QStringLiteral("task"))), Json::array({row}));
    return id.toUrlText();
}

QString ConflictFixture::addRecord(const QString &type, const QVariantMap &changes)
{
    const Uuid id = nextId();
    Json row = baseRow(type, id);
    // Keys are taken as wire keys without a filter, unlike the short names of addTask().
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key().toStdString()] = jsonOf(it.value());
    sync::importRowsOf(database(), *sync::wireTableNamed(tableOf(type)), Json::array({row}));
    return id.toUrlText();
}

void ConflictFixture::serveCloudCopy(const QString &type, const QString &id, const QVariantMap &changes)
{
    const Uuid uuid = Uuid::fromUrlText(id);
    const QList<sql::SqlRow> rows =
        database().select(QStringLiteral("SELECT * FROM ") + sync::wireTableNamed(tableOf(type))->table->name +
                              QStringLiteral(" WHERE uuid = ?"),
                          db::storedUuids({uuid}));
    // Starting from the stored row keeps both sides equal except for the changes. Without a stored
    // row the defaults of the kind stand in.
    Json data =
        rows.isEmpty() ? baseRow(type, uuid) : sync::exportRowJson(*sync::wireTableNamed(tableOf(type)), rows.first());
    for (auto it = changes.begin(); it != changes.end(); ++it)
        data[it.key().toStdString()] = jsonOf(it.value());
    // Written after the changes, so a caller cannot override the version or the device.
    data["version"] = 9;
    data["last_modified_by"] = "dev-b";
    serve(tableOf(type), uuid, data);
}

void ConflictFixture::withdrawCloudCopy(const QString &type, const QString &id)
{
    // Filed under the same table and id as serve() uses, so it concerns the same record.
    server().setEntityReply(
        tableOf(type).toStdString(), Uuid::fromUrlText(id).toCanonicalText().toStdString(),
        Json{{"success", false}, {"entity", tableOf(type).toStdString()}, {"data", Json::object()}, {"msg", "gone"}});
}

// Nothing is imported, so the returned id exists on the server's side alone.
QString ConflictFixture::serveCloudTaskOnly(const QString &content)
{
    const Uuid id = nextId();
    Json data = baseRow(QStringLiteral("task"), id);
    data["content"] = content.toStdString();
    data["version"] = 9;
    serve(tableOf(QStringLiteral("task")), id, data);
    return id.toUrlText();
}

void ConflictFixture::answerResolve(const QString &type, const QString &id, const QString &status, int baseVersion)
{
    const Json item{{"uuid", Uuid::fromUrlText(id).toBase64().toStdString()},
                    {"status", status.toStdString()},
                    {"base_version", baseVersion},
                    {"last_modified_by", "dev-b"}};
    // Results are grouped by table name, each with an array of items; here one table with one
    // item.
    server().queueResolveReply(
        Json{{"success", true}, {"results", Json{{tableOf(type).toStdString(), Json::array({item})}}}, {"msg", ""}});
}

void ConflictFixture::failResolve(const QString &msg)
{
    server().queueResolveReply(Json{{"success", false}, {"results", Json::object()}, {"msg", msg.toStdString()}});
}

void ConflictFixture::holdNextResolve()
{
    // The gate is closed before the next resolve is marked as held, so that call cannot find it
    // still open. A test that holds a call has to end the wait with releaseHeld().
    server().closeGate();
    server().failNext("POST", "/v1/sync/resolve", test::FakeSyncServer::Failure{0, {}, true});
}

void ConflictFixture::releaseHeld()
{
    server().openGate();
}

QVariantMap ConflictFixture::row(const QString &type, const QString &id) const
{
    const sync::WireTable &table = *sync::wireTableNamed(tableOf(type));
    const QList<sql::SqlRow> rows =
        database().select(QStringLiteral("SELECT * FROM ") + table.table->name + QStringLiteral(" WHERE uuid = ?"),
                          db::storedUuids({Uuid::fromUrlText(id)}));
    if (rows.isEmpty())
        return {};
    QVariantMap out;
    const Json wire = sync::normalizeWireRow(*table.table, rows.first());
    for (auto it = wire.begin(); it != wire.end(); ++it) {
        const Json &v = it.value();
        // Integers are tested before numbers in general, because is_number() is true for them too
        // and they would turn into doubles. Null, arrays and objects give an invalid QVariant, but
        // their key stays in the map.
        out.insert(QString::fromStdString(it.key()), v.is_boolean()          ? QVariant(v.get<bool>())
                                                     : v.is_number_integer() ? QVariant(qint64(v.get<qint64>()))
                                                     : v.is_number()         ? QVariant(v.get<double>())
                                                     : v.is_string()         ? QVariant(jsonToQString(v))
                                                                             : QVariant());
    }
    return out;
}

// Nothing in this fixture resets the count, so a test should compare the values before and after
// its action.
int ConflictFixture::resolveRequestCount() const
{
    return int(server().resolveRequests().size());
}

} // namespace zmk::testing
