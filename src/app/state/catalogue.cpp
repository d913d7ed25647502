/*
 * Turns the services of an entry point into provider overrides for its scope. Required services
 * are checked first, then the settings repository is filled in, and optional services add an
 * override only when present.
 */
#include "app/state/catalogue.h"

#include "platform/errors.h"

namespace zmk {

std::vector<ProviderOverride> rootOverrides(RootServices services)
{
    if (!services.preferences)
        throw ArgumentError(QStringLiteral("A scope needs its preferences store"));
    if (!services.logger)
        throw ArgumentError(QStringLiteral("A scope needs its logger"));
    // Relies on the check above, since it dereferences the preferences. The shared pointer is
    // passed along with the reference so that the store stays alive as long as the repository.
    if (!services.settingsRepository)
        services.settingsRepository = makeKeeping<SettingsRepository>({services.preferences}, *services.preferences);
    std::vector<ProviderOverride> overrides = {
        sharedPreferencesProvider.overrideWithValue(services.preferences),
        settingsRepositoryProvider.overrideWithValue(services.settingsRepository),
        loggerProvider.overrideWithValue(services.logger),
        appModeProvider.overrideWithValue(services.appMode),
    };
    if (services.secrets)
        overrides.push_back(secretStoreProvider.overrideWithValue(services.secrets));
    if (services.intro)
        overrides.push_back(introStateProvider.overrideWithValue(services.intro));
    if (services.localInferServer)
        overrides.push_back(localInferServerProvider.overrideWithValue(services.localInferServer));
    return overrides;
}

} // namespace zmk
