/*
 * Watches the synced tables and signals whenever a query over them finds a row that still waits
 * for upload. One list of table names feeds the SQL text, the number of bound values and the set
 * of watched tables, so a table added there reaches all three. The connection source is a provider
 * of its own and the connectivity stream watches it, so whatever source that provider gives is the
 * one the stream reports from.
 */
#include "state/service_providers.h"

namespace zmk {

const QStringList &syncedTableNames()
{
    static const QStringList names = {
        QStringLiteral("plan_infos"),          QStringLiteral("plan_categories"),
        QStringLiteral("independent_tasks"),   QStringLiteral("global_orders"),
        QStringLiteral("events_in_day"),       QStringLiteral("task_progress_situations"),
        QStringLiteral("clipping_categories"), QStringLiteral("clipping_items"),
        QStringLiteral("plan_packages"),
    };
    return names;
}

namespace {

// "SELECT 1 FROM t WHERE enable_sync = 1 AND sync_status = ?" for each synced table, joined by UNION ALL.
QString pendingUploadSql()
{
    // Nine tables give nine SELECTs with one placeholder each. The LIMIT closes the whole union,
    // since a single waiting row is answer enough.
    QStringList selects;
    for (const QString &table : syncedTableNames())
        selects << QStringLiteral("    SELECT 1 FROM %1\n    WHERE enable_sync = 1 AND sync_status = ?").arg(table);
    return selects.join(QStringLiteral("\n    UNION ALL\n")) + QStringLiteral("\n    LIMIT 1");
}

} // namespace

const StreamProvider<std::monostate> syncTriggerProvider(QStringLiteral("syncTriggerProvider"), [](Ref &ref) {
    db::AppDatabase *database = ref.read(appDatabaseProvider);
    // One value for each placeholder of the union, so the count has to follow the table list.
    const QList<sql::SqlValue> pending(syncedTableNames().size(), sql::SqlValue(enumName(SyncStatus::pending)));
    const QStringList tables = syncedTableNames();
    const Stream<QList<sql::SqlRow>> results =
        database->watchSql(pendingUploadSql(), pending, QSet<QString>(tables.cbegin(), tables.cend()));
    return Stream<std::monostate>([results](StreamSink<std::monostate> sink) -> std::function<void()> {
        auto sub = std::make_shared<Subscription>(results.subscribe(
            [sink](const QList<sql::SqlRow> &rows) {
                if (!rows.isEmpty())
                    sink.add(std::monostate());
            },
            [sink](const std::exception_ptr &error) { sink.addError(error); }, [sink] { sink.close(); }));
        // The returned function shares ownership of the subscription, which would otherwise end
        // with this scope.
        return [sub] { sub->cancel(); };
    });
});

const Provider<std::shared_ptr<const ConnectivitySource>>
    connectivitySourceProvider(QStringLiteral("connectivitySourceProvider"), [](Ref &) {
        static const std::shared_ptr<const ConnectivitySource> platform =
            std::make_shared<NetworkInformationConnectivity>();
        return platform;
    });

const StreamProvider<QList<ConnectionKind>> connectivityProvider(QStringLiteral("connectivityProvider"), [](Ref &ref) {
    return watchConnectivity(ref.watch(connectivitySourceProvider));
});

} // namespace zmk
