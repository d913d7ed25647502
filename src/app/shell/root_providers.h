#pragma once

#include "app/shell/shell_settings.h"
#include "model/record.h"
#include "platform/reactive/provider.h"

#include <memory>

namespace zmk {

class Logger;
class PreferencesStore;

ZMK_ENUM(AppMode, normal, widget)

// The roots of every provider scope. Each entry point overrides all four: the preferences store, the
// settings repository on it, the logger made at start-up and the run mode.
inline const Provider<PreferencesStore *> sharedPreferencesProvider = requiredProvider<PreferencesStore *>(
    QStringLiteral("sharedPreferencesProvider"), QStringLiteral("SharedPreferences must be initialized"));

inline const Provider<std::shared_ptr<ShellSettingsRepository>> settingsRepositoryProvider(
    QStringLiteral("settingsRepositoryProvider"),
    [](Ref &ref) { return std::make_shared<ShellSettingsRepository>(*ref.watch(sharedPreferencesProvider)); });

inline const Provider<std::shared_ptr<Logger>> loggerProvider = requiredProvider<std::shared_ptr<Logger>>(
    QStringLiteral("loggerProvider"), QStringLiteral("Logger must be initialized"));

inline const Provider<AppMode> appModeProvider =
    requiredProvider<AppMode>(QStringLiteral("appModeProvider"), QStringLiteral("AppMode must be initialized"));

} // namespace zmk
