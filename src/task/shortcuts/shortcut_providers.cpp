/*
 * Wires the shortcut repository to the preferences, logger and database of its scope, and exposes
 * its tasks as a watched list. The list's notifier delegates to a logic object whose callback
 * invalidates the provider, so that a change leads to a new build().
 */
#include "task/shortcuts/shortcut_providers.h"

#include "settings/synced_prefs.h"
#include "state/plain_notifier.h"
#include "state/providers.h"
#include "task/store/task_store.h"

namespace zmk {

namespace {

// The shortcuts mark their key changed for sync through the process's synced-preference store (nothing in a
// context without one).
class SyncedShortcutsMarker final : public SyncedKeyMarker
{
public:
    void markChanged(const QString &key) override { SyncedPreferences::markChanged(key); }
};

// Created on first use and kept until the program ends, so the pointer given to the repository
// doesn't dangle.
SyncedKeyMarker &shortcutsMarker()
{
    static SyncedShortcutsMarker marker;
    return marker;
}

} // namespace

const Provider<std::shared_ptr<TaskShortcutRepository>> taskShortcutRepositoryProvider(
    QStringLiteral("taskShortcutRepositoryProvider"), [](Ref &ref) {
        const std::shared_ptr<PreferencesStore> store = ref.read(sharedPreferencesProvider);
        const std::shared_ptr<Logger> logger = ref.read(loggerProvider);
        auto tasks = std::make_shared<TaskStore>(*ref.read(appDatabaseProvider));
        return makeKeeping<TaskShortcutRepository>({store, logger, tasks}, *store, *tasks,
                                                   SyncedKeySetup{&shortcutsMarker(), logger.get()});
    });

QList<Task> TaskShortcutsListNotifier::build()
{
    // The same logic object serves every build: a change being applied rebuilds the list from inside the logic.
    std::shared_ptr<TaskShortcutRepository> repository = ref().read(taskShortcutRepositoryProvider);
    // The logic works on a reference to the repository, so a different repository needs a new
    // logic object.
    if (!m_logic || repository != m_repository) {
        m_repository = std::move(repository);
        m_logic = std::make_unique<TaskShortcutsNotifier>(*m_repository, [this] {
            // The callback may run after the notifier is disposed, when its ref must not be used.
            if (!isDisposed())
                ref().invalidateSelf();
        });
    }
    return m_logic->build();
}

void TaskShortcutsListNotifier::add(const Uuid &taskUuid)
{
    // Needs an earlier build(), which creates m_logic.
    m_logic->add(taskUuid);
}

void TaskShortcutsListNotifier::remove(const Uuid &taskUuid)
{
    m_logic->remove(taskUuid);
}

const NotifierProvider<TaskShortcutsListNotifier> taskShortcutsProvider(QStringLiteral("taskShortcutsProvider"));

void reloadTaskShortcuts(ProviderContainer &scope)
{
    // The cache goes first; otherwise the rebuilt list could be served from the old entries.
    scope.read(taskShortcutRepositoryProvider)->clearCache();
    scope.invalidate(taskShortcutsProvider);
}

} // namespace zmk
