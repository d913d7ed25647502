#pragma once

// The roots of every provider scope: what each entry point gives (the preferences store, the settings repository,
// the logger, the app mode, the database) and what every screen computes from them alone (the settings, the day
// clock, today, the date names, the server configuration and the inference client). The features declare their own
// providers beside their notifiers, on top of these; the application lists them all in its catalogue
// (app/state/catalogue.h), where an entry point's scope is composed (`rootOverrides`).
//
// Life: "kept" providers live as long as their container. The notifier providers hold plain notifier classes
// (plain_notifier.h): `container.notifier(settingsProvider)->plain().update(change)`.

#include "credentials/token_repository.h"
#include "database/app_database.h"
#include "inference/plan_infer_service.h"
#include "model/date_helpers.h"
#include "model/date_time.h"
#include "model/enums.h"
#include "model/record.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/reactive/provider.h"
#include "platform/secrets/secret_store.h"
#include "settings/day_clock.h"
#include "settings/server_config.h"
#include "settings/settings_repository.h"
#include "state/plain_notifier.h"

#include <chrono>
#include <memory>
#include <vector>

namespace zmk {

// ---- Roots: given by every entry point ----------------------------------------------------------------------------

// The opened preferences store. Fails with "SharedPreferences must be initialized" unless overridden.
extern const Provider<std::shared_ptr<PreferencesStore>> sharedPreferencesProvider;
// The settings repository: by default one on the preferences store; the entry points give the one that loaded the
// settings at start-up.
extern const Provider<std::shared_ptr<SettingsRepository>> settingsRepositoryProvider;
// The logger of the context. Fails with "Logger must be initialized" unless overridden.
extern const Provider<std::shared_ptr<Logger>> loggerProvider;
// Fails with "AppMode must be initialized" unless overridden.
extern const Provider<AppMode> appModeProvider;
// Where the account and sync secrets are kept (the keyring, or the owner-only file where none answers). Fails with
// "SecretStore must be initialized" unless overridden, so that no scope reaches a user's keyring by chance.
extern const Provider<std::shared_ptr<SecretStore>> secretStoreProvider;

// The database the create steps use: the process's one database file (AppDatabase::instance()). A background
// context, or a test on its own file, overrides it. Not owned.
extern const Provider<db::AppDatabase *> appDatabaseProvider;

// ---- Settings and the day ----------------------------------------------------------------------------------------

// The settings of the scope (SettingsNotifier): first the record loaded by `settingsRepositoryProvider`, then every
// `update`, stored through it.
extern const PlainNotifierProvider<SettingsNotifier> settingsProvider;

// The turnovers of the calendar day (midnight) and of the shifted day (the day start) in the settings' zone, while
// the program runs. Made again when the settings change.
extern const Provider<std::shared_ptr<DayClock>> dayClockProvider;

// Now in the settings' zone (the device's zone when none is set): the calendar today. Computed again when the
// settings change and when the calendar day turns over at midnight.
extern const Provider<DateTime> todayProvider;

// The weekday and month names of the settings' language, or of the platform's when it is empty.
extern const Provider<DateLocaleNames> dateLocaleNamesProvider;

// The language the interface speaks ("en", "es", "ja", "zh"): the settings' locale, else the first supported one of
// the platform's preferred languages, else English (settings/app_language.h).
extern const Provider<QString> appLanguageProvider;

// ---- Services ----------------------------------------------------------------------------------------------------

// The server addresses of the devices table's server rows.
extern const FutureProvider<ServerConfig> serverConfigProvider;

// The limit of the inference client's requests for connecting; the whole request has a limit fitted to its size
// (inferenceTransferLimit).
inline constexpr std::chrono::milliseconds planInferConnectLimit{1000};

// The signed-in user's credentials (TokenRepository), loaded from the preferences and the secret store: none while
// the server configuration is loading or failed, or names no account server, or one on plain HTTP off this
// machine (logged). An address that does not parse, or a scope without a secret store, is the provider's error.
// Made anew when the preferences store, the configuration or the secret store change, and when invalidated (after
// a change of the master key); whatever captured an older one keeps it.
extern const FutureProvider<std::shared_ptr<TokenRepository>> tokenRepositoryProvider;

// The inference server that comes with the program, which the inference client starts when its loopback address
// finds nothing answering (inference/local_infer_server.h): the one the entry point gives (the main window's), none
// otherwise.
extern const Provider<std::shared_ptr<LocalInferServer>> localInferServerProvider;

// The inference client, or none: none while the server configuration is loading or failed; none, with the warning
// "Infer Server URL is not configured" (once per computation), while the address is empty. Otherwise a client on
// that address with the settings' API version, zone and location (both coordinates, or none), 1 s to connect and a
// limit for each request fitted to its size. It carries the signed-in user's sync token (and refreshes it once on a refusal) only when
// the inference server is on the host of the sync or account server; any other server gets no credentials. It
// starts the scope's bundled server (localInferServerProvider) when nothing answers at a loopback address.
extern const Provider<std::shared_ptr<PlanInferClient>> planInferProvider;

// Every synced-preference change of the process (`localChanged`, `applied`) after the provider started listening.
extern const StreamProvider<UserPrefChange> userPrefChangesProvider;

// The server configuration stored in a database: its devices rows of the three server identities, in row order.
ServerConfig loadServerConfig(db::AppDatabase &database);
// Writes given addresses into the server rows of a database, in one transaction (a missing row is made). The sync
// server's application identifier must stay unique among the devices rows: a value another row holds fails the
// whole write, which then changes nothing.
void storeServerAddresses(db::AppDatabase &database, const ServerAddressChanges &changes);

} // namespace zmk
