#pragma once

// The catalogue of shared state: every provider that more than one screen or service reads, declared once. Each
// entry point (the main window, the add-task window, a background callback) makes one ProviderContainer with
// `rootOverrides`; everything else is computed from those roots, the database and the clock.
//
// Life: "kept" providers live as long as their container, the selections and the uncompleted count end with their
// last listener. The notifier providers hold the plain notifier classes of the features (plain_notifier.h):
// `container.notifier(filterProvider)->plain().update(filter)`.

#include "app/state/plain_notifier.h"
#include "database/app_database.h"
#include "inference/plan_infer_service.h"
#include "model/date_helpers.h"
#include "model/date_time.h"
#include "model/enums.h"
#include "model/record.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/reactive/provider.h"
#include "settings/day_clock.h"
#include "settings/server_config.h"
#include "settings/settings_repository.h"
#include "task/day_view_state.h"
#include "task/generation/today_generation.h"
#include "task/list_filter.h"
#include "task/selection.h"
#include "task/temp_item.h"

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

// What an entry point supplies to its scope.
struct RootServices
{
    std::shared_ptr<PreferencesStore> preferences;
    // The repository that loaded the settings at start-up; one on `preferences` when none is given.
    std::shared_ptr<SettingsRepository> settingsRepository;
    std::shared_ptr<Logger> logger;
    AppMode appMode = AppMode::normal;
};

// The four overrides of a scope's roots. A missing store or logger is an ArgumentError: every scope has both.
std::vector<ProviderOverride> rootOverrides(RootServices services);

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

// ---- Services ----------------------------------------------------------------------------------------------------

// The server addresses of the devices table's server rows.
extern const FutureProvider<ServerConfig> serverConfigProvider;

// The time limit of every request of the inference client.
inline constexpr std::chrono::milliseconds planInferTimeLimit{1000};

// The inference client, or none: none while the server configuration is loading or failed; none, with the warning
// "Infer Server URL is not configured" (once per computation), while the address is empty. Otherwise a client on
// that address with the settings' API version, zone and location (both coordinates, or none), the time limit
// `planInferTimeLimit`, and no credential operations until the account side supplies them.
extern const Provider<std::shared_ptr<PlanInferClient>> planInferProvider;

// Every synced-preference change of the process (`localChanged`, `applied`) after the provider started listening.
extern const StreamProvider<UserPrefChange> userPrefChangesProvider;

// The server configuration stored in a database: its devices rows of the three server identities, in row order.
ServerConfig loadServerConfig(db::AppDatabase &database);

// ---- The list filter and the search page ----------------------------------------------------------------------------

// The stored list filter ("zmk_filter") on the preferences store.
extern const Provider<std::shared_ptr<FilterRepository>> filterRepositoryProvider;
// The filter of the lists, starting from the stored one; every update is stored.
extern const PlainNotifierProvider<SearchFilterNotifier> filterProvider;
// The query of the search page; not stored.
extern const PlainNotifierProvider<SearchQueryNotifier> searchProvider;

// ---- The day view, the selections and the quick-add drafts --------------------------------------------------------

// The day the day view shows: the shifted today, moving on with it until the user picks a day; built again (and the
// picked day dropped) when the settings change.
extern const PlainNotifierProvider<SelectedDateNotifier> selectedDateProvider;
extern const PlainNotifierProvider<DateIsUnspecifiedNotifier> dateIsUnspecifiedProvider;
extern const PlainNotifierProvider<FirstViewMyDayNotifier> isFirstViewMyDayProvider;
// Ends with its last listener.
extern const PlainNotifierProvider<YesterdayUncompletedCountNotifier> yesterdayUncompletedCountProvider;
// The generate actions of the day list (TodayTaskGenerateNotifier), kept while the application runs; they read the
// inference client and the settings of the moment they run, and log through the scope's logger.
extern const PlainNotifierProvider<TodayTaskGenerateNotifier> todayTaskGenerateProvider;

// The selected day items and plans; each ends with its last listener.
extern const PlainNotifierProvider<SelectedTasksNotifier> selectedTasksProvider;
extern const PlainNotifierProvider<SelectedPlansNotifier> selectedPlansProvider;
// The plan category chosen on the plans page.
extern const PlainNotifierProvider<SelectedCatgNotifier> selectedCatgProvider;

// The unsaved quick-add forms of a plan and of a task.
extern const PlainNotifierProvider<TempItemNotifier> tempPlanProvider;
extern const PlainNotifierProvider<TempItemNotifier> tempTaskProvider;

} // namespace zmk
