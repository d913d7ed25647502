/*
 * Connects the account list, the plans linked to an account and the log clean-up to the app's
 * providers. The filter, the preferences and the settings are watched, so their changes reach what
 * is built from them, while the database is fetched with read.
 */
#include "progress/progress_providers.h"

#include "database/plan_repository.h"
#include "progress/progress_repository.h"
#include "state/list_filter.h"
#include "state/providers.h"
#include "task/day_list.h"

namespace zmk {

const StreamProvider<QList<ProgressDebtModel>> pgrsProvider(QStringLiteral("pgrsProvider"), [](Ref &ref) {
    const bool includeDeleted = ref.watch(filterProvider).includeDeleted;
    // The repository is a temporary that is gone after this line; the stream refers to the
    // database itself, which therefore has to outlive it.
    return ProgressRepository(*ref.read(appDatabaseProvider)).watchAccounts(includeDeleted);
});

const Family<StreamProvider<QList<Plan>>, Uuid> plansOfProgressProvider(
    QStringLiteral("plansOfProgressProvider"),
    [](Ref &ref, const Uuid &progressId) {
        // Sub-plans become the subs of their parent and stay in the list, as in the plan lists.
        return db::PlanRepository::of(*ref.read(appDatabaseProvider))
            .watchPlansOfProgress(progressId)
            .map([](const QList<Plan> &plans) { return nestWrappersUnderParents(plans); });
    },
    Life::autoDispose);

const Provider<std::shared_ptr<ProgressLogCleanupService>> cleanupProgressLogsProvider(
    QStringLiteral("cleanupProgressLogsProvider"),
    [](Ref &ref) {
        // Shared ownership lets a holder go on using the service after the provider has let go of
        // it or made a new one.
        return std::make_shared<ProgressLogCleanupService>(*ref.read(appDatabaseProvider),
                                                           ref.watch(sharedPreferencesProvider),
                                                           ref.watch(settingsProvider).logCleanupDays);
    },
    Life::autoDispose);

} // namespace zmk
