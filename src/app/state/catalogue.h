#pragma once

// The catalogue of shared state: every provider that more than one screen or service reads, each declared once in
// the area that owns it (the roots in state/, the features' own beside their notifiers), listed here for the
// application, and how an entry point composes its scope. Each entry point (the main window, the add-task window, a
// background callback) makes one ProviderContainer with `rootOverrides`; everything else is computed from those
// roots, the database and the clock.

#include "clipping/clipping_providers.h"
#include "pack/pack_providers.h"
#include "plan_edit/plan_edit_providers.h"
#include "plan_edit/plans_providers.h"
#include "progress/progress_providers.h"
#include "service/sync/sync_providers.h"
#include "state/intro_state.h"
#include "state/list_filter.h"
#include "state/plan_tags.h"
#include "state/providers.h"
#include "state/service_providers.h"
#include "task/shortcuts/shortcut_providers.h"
#include "task/task_providers.h"

#include <memory>
#include <vector>

namespace zmk {

// What an entry point supplies to its scope.
struct RootServices
{
    std::shared_ptr<PreferencesStore> preferences;
    // The repository that loaded the settings at start-up; one on `preferences` when none is given.
    std::shared_ptr<SettingsRepository> settingsRepository;
    std::shared_ptr<Logger> logger;
    AppMode appMode = AppMode::normal;
    // Where the account and sync secrets are kept; a scope without one has no token repository.
    std::shared_ptr<SecretStore> secrets;
    // The intro state the router was given; the process-wide one when none is given. Not owned.
    IntroState *intro = nullptr;
    // The inference server that comes with the program, started when the inference address is on loopback and
    // nothing answers there; none: never started.
    std::shared_ptr<LocalInferServer> localInferServer;
};

// The overrides of a scope's roots: the four of every scope, and the secret store, the intro state and the bundled
// inference server when given. A missing
// store or logger is an ArgumentError: every scope has both.
std::vector<ProviderOverride> rootOverrides(RootServices services);

} // namespace zmk
