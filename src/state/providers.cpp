#include "state/providers.h"

#include "model/uuid.h"
#include "platform/system_locale.h"
#include "settings/app_language.h"
#include "settings/synced_prefs.h"
#include "settings/today.h"
#include "state/provider_helpers.h"

namespace zmk {

// ---- Roots ----

const Provider<std::shared_ptr<PreferencesStore>> sharedPreferencesProvider =
    requiredProvider<std::shared_ptr<PreferencesStore>>(QStringLiteral("sharedPreferencesProvider"),
                                                        QStringLiteral("SharedPreferences must be initialized"));

const Provider<std::shared_ptr<SettingsRepository>>
    settingsRepositoryProvider(QStringLiteral("settingsRepositoryProvider"), [](Ref &ref) {
        const std::shared_ptr<PreferencesStore> store = ref.read(sharedPreferencesProvider);
        return makeKeeping<SettingsRepository>({store}, *store);
    });

const Provider<std::shared_ptr<Logger>> loggerProvider = requiredProvider<std::shared_ptr<Logger>>(
    QStringLiteral("loggerProvider"), QStringLiteral("Logger must be initialized"));

const Provider<AppMode> appModeProvider =
    requiredProvider<AppMode>(QStringLiteral("appModeProvider"), QStringLiteral("AppMode must be initialized"));

const Provider<std::shared_ptr<SecretStore>> secretStoreProvider = requiredProvider<std::shared_ptr<SecretStore>>(
    QStringLiteral("secretStoreProvider"), QStringLiteral("SecretStore must be initialized"));

const Provider<db::AppDatabase *> appDatabaseProvider(QStringLiteral("appDatabaseProvider"),
                                                      [](Ref &) { return &db::AppDatabase::instance(); });

// ---- Settings and the day ----

const PlainNotifierProvider<SettingsNotifier> settingsProvider =
    plainNotifierProvider<SettingsNotifier>(QStringLiteral("settingsProvider"), Life::kept, [](const Ref &ref) {
        const std::shared_ptr<SettingsRepository> repository = ref.read(settingsRepositoryProvider);
        return makeKeeping<SettingsNotifier>({repository}, *repository);
    });

const Provider<std::shared_ptr<DayClock>> dayClockProvider(QStringLiteral("dayClockProvider"), [](Ref &ref) {
    return std::make_shared<DayClock>(ref.watch(settingsProvider));
});

const Provider<DateTime> todayProvider(QStringLiteral("todayProvider"), [](Ref &ref) {
    const SettingsModel settings = ref.watch(settingsProvider);
    invalidateOn(ref, ref.watch(dayClockProvider)->calendarDayChanges());
    return calendarToday(settings, DateTime::now(Zone::utc()));
});

const Provider<DateLocaleNames> dateLocaleNamesProvider(QStringLiteral("dateLocaleNamesProvider"), [](Ref &ref) {
    return ref.watch(settingsProvider).dateLocaleNames();
});

const Provider<QString> appLanguageProvider(QStringLiteral("appLanguageProvider"), [](Ref &ref) {
    return resolveAppLanguage(ref.watch(settingsProvider).locale, systemLocale().uiLanguages);
});

// ---- Services ----

ServerConfig loadServerConfig(db::AppDatabase &database)
{
    const QList<sql::SqlValue> identities = {
        sql::SqlValue(QString::fromLatin1(serveridentity::inferServer)),
        sql::SqlValue(QString::fromLatin1(serveridentity::syncServer)),
        sql::SqlValue(QString::fromLatin1(serveridentity::accountServer)),
    };
    QList<ServerRow> rows;
    for (const db::Device &device :
         database.selectRows<db::Device>(db::Where::isIn(QStringLiteral("identity"), identities), QStringLiteral("id")))
        rows.append(ServerRow{device.identity, device.appId, device.name, device.uri});
    return serverConfigFromRows(rows);
}

void storeServerAddresses(db::AppDatabase &database, const ServerAddressChanges &changes)
{
    struct Row
    {
        const char *identity;
        const char *name;
        const std::optional<QString> &uri;
        const std::optional<QString> &appId;
    };
    const std::optional<QString> none;
    const Row rows[] = {
        {serveridentity::inferServer, "Infer Server", changes.inferServerUrl, none},
        {serveridentity::syncServer, "Sync Server", changes.syncServerUrl, changes.syncServerAppId},
        {serveridentity::accountServer, "Account Server", changes.accountServerUrl, none},
    };
    database.transaction([&] {
        for (const Row &row : rows) {
            if (!row.uri && !row.appId)
                continue;
            const QString identity = QString::fromLatin1(row.identity);
            db::DevicesCompanion values;
            if (row.uri)
                values.uri = *row.uri;
            if (row.appId)
                values.appId = *row.appId;
            if (database.update(values, db::Where::equals(QStringLiteral("identity"), identity)) > 0)
                continue;
            values.identity = identity;
            values.name = QString::fromLatin1(row.name);
            if (!row.appId)
                values.appId = Uuid::randomV4().toCanonicalText();
            if (!row.uri)
                values.uri = QString();
            database.insert(values);
        }
    });
}

const FutureProvider<ServerConfig> serverConfigProvider(QStringLiteral("serverConfigProvider"),
                                                        [](Ref ref) -> QCoro::Task<ServerConfig> {
                                                            db::AppDatabase *database = ref.read(appDatabaseProvider);
                                                            co_return loadServerConfig(*database);
                                                        });

namespace {

// The body of tokenRepositoryProvider.
QCoro::Task<std::shared_ptr<TokenRepository>> createTokenRepository(Ref ref)
{
    const std::shared_ptr<PreferencesStore> store = ref.watch(sharedPreferencesProvider);
    const AsyncValue<ServerConfig> config = ref.watch(serverConfigProvider);
    if (!config.hasData())
        co_return std::shared_ptr<TokenRepository>();
    const std::shared_ptr<Logger> logger = ref.read(loggerProvider);
    const std::optional<QUrl> address = accountServerAddress(config.requireValue().accountServerUrl, logger.get());
    if (!address)
        co_return std::shared_ptr<TokenRepository>();
    const std::shared_ptr<SecretStore> secrets = ref.watch(secretStoreProvider);
    auto repository =
        std::make_shared<TokenRepository>(store, secrets, *address, ref.container().scheduler(), logger);
    co_await repository->load();
    co_return repository;
}

} // namespace

const FutureProvider<std::shared_ptr<TokenRepository>> tokenRepositoryProvider(QStringLiteral("tokenRepositoryProvider"),
                                                                               &createTokenRepository);

const Provider<std::shared_ptr<LocalInferServer>> localInferServerProvider(
    QStringLiteral("localInferServerProvider"), [](Ref &) { return std::shared_ptr<LocalInferServer>(); });

const Provider<std::shared_ptr<PlanInferClient>>
    planInferProvider(QStringLiteral("planInferProvider"), [](Ref &ref) -> std::shared_ptr<PlanInferClient> {
        const SettingsModel settings = ref.watch(settingsProvider);
        const AsyncValue<ServerConfig> config = ref.watch(serverConfigProvider);
        const std::shared_ptr<Logger> logger = ref.read(loggerProvider);
        const std::optional<QString> address = inferServerAddress(
            config.hasData() ? std::optional<ServerConfig>(config.requireValue()) : std::nullopt, *logger);
        if (!address)
            return nullptr;
        const AsyncValue<std::shared_ptr<TokenRepository>> tokens = ref.watch(tokenRepositoryProvider);
        InferCredentials credentials;
        if (tokens.hasData() && tokens.requireValue() && inferServerSharesAccountHost(config.requireValue())) {
            const net::BearerTokens bearer = tokens.requireValue()->bearerTokens();
            credentials = InferCredentials{bearer.current, bearer.refresh};
        }
        InferServiceSettings serviceSettings;
        serviceSettings.apiVersion = settings.apiVersion;
        serviceSettings.timezone = settings.timezone.value_or(QString());
        if (settings.latitude && settings.longitude)
            serviceSettings.location = GeoLocation{*settings.latitude, *settings.longitude};
        std::shared_ptr<PlanInferClient> client =
            createPlanInferClient(*address, std::move(serviceSettings), std::move(credentials), logger.get());
        if (client) {
            client->service().setConnectTimeout(planInferConnectLimit);
            client->service().setLogger(logger);
            client->service().setLocalServer(ref.read(localInferServerProvider));
        }
        return client;
    });

const StreamProvider<UserPrefChange> userPrefChangesProvider(QStringLiteral("userPrefChangesProvider"),
                                                             [](Ref &) { return userPrefChanges(); });

} // namespace zmk
